// SPDX-License-Identifier: MIT
#pragma once

#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>

#include <optional>

// Lines cut to a rectangle before they are drawn. A painter's clip is not enough: Qt's
// SVG generator writes no clip path, so a picture that must look the same in every file
// keeps its geometry inside the plot itself. The edges of the rectangle count as inside.

// The part of the segment inside rect; nothing when none of it is.
std::optional<QLineF> clippedLine(const QLineF &line, const QRectF &rect);

// The runs of the polyline inside rect, each a polyline of its own, in order.
QList<QPolygonF> clippedPolyline(const QPolygonF &line, const QRectF &rect);
