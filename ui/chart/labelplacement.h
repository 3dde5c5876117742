// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <functional>

// Where a label of the given size stands beside a point, `gap` away from it: the first of
// its corners above right, above left, below right and below left that lies inside `plot`
// and is `clear` (of the lines drawn there), else the first inside the plot, else above
// right pulled into the plot.
QRectF labelBox(QPointF point, double gap, QSizeF size, const QRectF &plot,
                const std::function<bool(const QRectF &)> &clear);

// Whether a line through the points passes through the rectangle.
bool polylineCrosses(const QPolygonF &line, const QRectF &rect);
