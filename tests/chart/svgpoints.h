// SPDX-License-Identifier: MIT
#pragma once

// The points an SVG picture names, for tests that check where a chart's geometry lands in
// an exported file (Qt's SVG generator writes no clip path).

#include <QList>
#include <QPointF>
#include <QRegularExpression>
#include <QString>

#include <optional>

// Every point an SVG picture names, with the style of the group it stands in: polyline
// and polygon points, line ends, path points, the corners of rectangles, the centres of
// ellipses and where texts begin.
struct SvgPoint {
    QPointF point;
    QString element;
    double strokeOpacity = 1; // of the group
};

inline QList<SvgPoint> svgPoints(const QString &svg)
{
    QList<SvgPoint> points;
    double opacity = 1;
    const QRegularExpression tag(QStringLiteral("<(/?)(\\w+)([^>]*)>"));
    const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?(?:e-?\\d+)?"));
    const auto attribute = [](const QString &attributes, const QString &name) -> std::optional<double> {
        const QRegularExpression re(QStringLiteral("\\b%1=\"(-?[\\d.e-]+)\"").arg(name));
        const auto m = re.match(attributes);
        return m.hasMatch() ? std::optional<double>(m.captured(1).toDouble()) : std::nullopt;
    };
    for (auto it = tag.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2), attributes = m.captured(3);
        if (!m.captured(1).isEmpty()) // a closing tag names no point
            continue;
        if (name == QLatin1String("g")) {
            opacity = attribute(attributes, QStringLiteral("stroke-opacity")).value_or(1);
            continue;
        }
        const auto add = [&](double x, double y) { points.append({QPointF(x, y), name, opacity}); };
        if (name == QLatin1String("polyline") || name == QLatin1String("polygon") || name == QLatin1String("path")) {
            const QRegularExpression list(name == QLatin1String("path") ? QStringLiteral("\\bd=\"([^\"]*)\"")
                                                                         : QStringLiteral("points=\"([^\"]*)\""));
            QList<double> values;
            for (auto n = number.globalMatch(list.match(attributes).captured(1)); n.hasNext();)
                values << n.next().captured(0).toDouble();
            for (qsizetype i = 0; i + 1 < values.size(); i += 2)
                add(values[i], values[i + 1]);
        } else if (name == QLatin1String("line")) {
            add(*attribute(attributes, QStringLiteral("x1")), *attribute(attributes, QStringLiteral("y1")));
            add(*attribute(attributes, QStringLiteral("x2")), *attribute(attributes, QStringLiteral("y2")));
        } else if (name == QLatin1String("rect")) {
            const double x = attribute(attributes, QStringLiteral("x")).value_or(0);
            const double y = attribute(attributes, QStringLiteral("y")).value_or(0);
            add(x, y);
            add(x + attribute(attributes, QStringLiteral("width")).value_or(0),
                y + attribute(attributes, QStringLiteral("height")).value_or(0));
        } else if (name == QLatin1String("ellipse") || name == QLatin1String("circle")) {
            add(*attribute(attributes, QStringLiteral("cx")), *attribute(attributes, QStringLiteral("cy")));
        } else if (name == QLatin1String("text")) {
            add(attribute(attributes, QStringLiteral("x")).value_or(0), attribute(attributes, QStringLiteral("y")).value_or(0));
        }
    }
    return points;
}

