// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QString>

class ChartMapping;
class QPainter;
class QPalette;

// The picture a ChartView shows on its axes. The view draws the frame, the grid and the
// axes, then asks the layer to draw inside the plot (clipped to it).
class ChartLayer {
public:
    virtual ~ChartLayer() = default;

    // Draws with the palette's colours; pens and fonts in the view's pixels (the painter
    // may be scaled for a printer).
    virtual void paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const = 0;
    // What "fit" shows: x from and to in days, y low and high in values. An empty
    // optional-like rectangle (not valid) means nothing to fit.
    virtual QRectF extent() const = 0;
    // The label of the right-hand axis at a value; empty: no label there.
    virtual QString secondaryLabel(double value) const
    {
        Q_UNUSED(value);
        return {};
    }
};
