// SPDX-License-Identifier: MIT
#include "ui/chart/clipping.h"

#include <cmath>

std::optional<QLineF> clippedLine(const QLineF &line, const QRectF &rect)
{
    // Liang and Barsky: the segment is p1 + t (p2 - p1), t from 0 to 1; each edge of the
    // rectangle narrows the range of t that lies on its inner side.
    const QRectF r = rect.normalized();
    const double dx = line.dx(), dy = line.dy();
    const double x = line.x1(), y = line.y1();
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    double from = 0, to = 1;
    const auto keep = [&](double towardOutside, double roomInside) {
        if (towardOutside == 0)
            return roomInside >= 0; // parallel to the edge: wholly on one side of it
        const double t = roomInside / towardOutside;
        if (towardOutside > 0)
            to = std::min(to, t);
        else
            from = std::max(from, t);
        return from <= to;
    };
    if (!keep(-dx, x - r.left()) || !keep(dx, r.right() - x) || !keep(-dy, y - r.top()) || !keep(dy, r.bottom() - y))
        return std::nullopt;
    // Ends inside keep their exact coordinates, so runs of a polyline join up.
    const QPointF start = from == 0 ? line.p1() : QPointF(x + from * dx, y + from * dy);
    const QPointF end = to == 1 ? line.p2() : QPointF(x + to * dx, y + to * dy);
    return QLineF(start, end);
}

QList<QPolygonF> clippedPolyline(const QPolygonF &line, const QRectF &rect)
{
    QList<QPolygonF> runs;
    if (line.size() == 1 && rect.normalized().contains(line.front()))
        return {line};
    bool open = false; // the last run goes on with the next segment
    for (qsizetype i = 1; i < line.size(); ++i) {
        const std::optional<QLineF> part = clippedLine(QLineF(line[i - 1], line[i]), rect);
        if (!part) {
            open = false;
            continue;
        }
        if (!open || part->p1() != line[i - 1])
            runs.append(QPolygonF{part->p1()});
        runs.back() << part->p2();
        // A segment that runs on past the rectangle ends its run.
        open = part->p2() == line[i];
    }
    return runs;
}
