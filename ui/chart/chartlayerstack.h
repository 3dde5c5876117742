// SPDX-License-Identifier: MIT
#pragma once

#include "ui/chart/chartlayer.h"

#include <vector>

// Several layers on one chart, drawn in the order given (the last on top). What "fit"
// shows takes in every layer's extent; the right-hand axis is labelled by the first layer
// that labels it. The layers are not owned.
class ChartLayerStack : public ChartLayer {
public:
    ChartLayerStack() = default;
    explicit ChartLayerStack(std::vector<const ChartLayer *> layers) : m_layers(std::move(layers)) {}

    void setLayers(std::vector<const ChartLayer *> layers) { m_layers = std::move(layers); }
    const std::vector<const ChartLayer *> &layers() const { return m_layers; }

    void paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const override;
    QRectF extent() const override;
    QString secondaryLabel(double value) const override;

private:
    std::vector<const ChartLayer *> m_layers;
};
