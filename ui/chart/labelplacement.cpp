// SPDX-License-Identifier: MIT
#include "ui/chart/labelplacement.h"

#include <QLineF>

#include <algorithm>
#include <iterator>

namespace {

// Whether the segment from a to b passes through the rectangle r.
bool segmentCrosses(QPointF a, QPointF b, const QRectF &r)
{
    // An end inside the rectangle settles it without any edge test.
    if (r.contains(a) || r.contains(b))
        return true;
    // A segment whose bounding box misses the rectangle cannot cross it.
    if (std::max(a.x(), b.x()) < r.left() || std::min(a.x(), b.x()) > r.right() ||
        std::max(a.y(), b.y()) < r.top() || std::min(a.y(), b.y()) > r.bottom())
        return false;
    // Both ends are outside here, so the segment crosses only if it meets an edge within both
    // segments' lengths.
    const QLineF segment(a, b);
    const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF &edge) {
        return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

} // namespace

bool polylineCrosses(const QPolygonF &line, const QRectF &rect)
{
    for (qsizetype i = 1; i < line.size(); ++i)
        if (segmentCrosses(line[i - 1], line[i], rect))
            return true;
    return false;
}

QRectF labelBox(QPointF point, double gap, QSizeF size, const QRectF &plot,
                const std::function<bool(const QRectF &)> &clear)
{
    const QRectF corners[] = {
        {QPointF(point.x() + gap, point.y() - gap - size.height()), size}, // above right
        {QPointF(point.x() - gap - size.width(), point.y() - gap - size.height()), size}, // above left
        {QPointF(point.x() + gap, point.y() + gap), size}, // below right
        {QPointF(point.x() - gap - size.width(), point.y() + gap), size}, // below left
    };
    // Points into the local array, which lives until the box is returned by value.
    const QRectF *inside = nullptr;
    for (const QRectF &corner : corners) {
        if (!plot.contains(corner))
            continue;
        // The first corner inside the plot that the caller finds clear wins at once, in the order
        // above right, above left, below right, below left.
        if (clear(corner))
            return corner;
        // Remembered as the fallback when no corner is clear.
        if (!inside)
            inside = &corner;
    }
    if (inside)
        return *inside;
    // No corner fits: above right, pulled into the plot as far as it goes.
    QRectF box = corners[0];
    // For example a plot from 0 to 100 and a 30-wide box at 85 moves to 70; a box wider than the
    // plot keeps its left edge on the plot's left.
    box.moveLeft(std::max(std::min(box.left(), plot.right() - size.width()), plot.left()));
    box.moveTop(std::max(std::min(box.top(), plot.bottom() - size.height()), plot.top()));
    return box;
}
