// SPDX-License-Identifier: MIT
#include "ui/chart/chartlayerstack.h"

#include <QPainter>

#include <algorithm>

void ChartLayerStack::paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    for (const ChartLayer *layer : m_layers) {
        // Each layer starts from the painter as the view handed it.
        painter.save();
        layer->paint(painter, mapping, palette);
        painter.restore();
    }
}

QRectF ChartLayerStack::extent() const
{
    // An extent is (time from, value low) to (time to, value high); a layer with nothing
    // to fit gives the empty QRectF(). A single moment or value (no width or height) still
    // counts.
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const ChartLayer *layer : m_layers) {
        const QRectF e = layer->extent();
        if (e == QRectF())
            continue;
        if (!any) {
            left = e.left(), top = e.top(), right = e.right(), bottom = e.bottom();
            any = true;
        } else {
            left = std::min(left, e.left()), top = std::min(top, e.top());
            right = std::max(right, e.right()), bottom = std::max(bottom, e.bottom());
        }
    }
    return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

QString ChartLayerStack::secondaryLabel(double value) const
{
    for (const ChartLayer *layer : m_layers) {
        QString label = layer->secondaryLabel(value);
        if (!label.isEmpty())
            return label;
    }
    return {};
}
