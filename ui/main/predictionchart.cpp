// SPDX-License-Identifier: MIT
#include "ui/main/predictionchart.h"

#include "core/valueforms.h"
#include "ui/chart/chartmapping.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPointRadius = 4;
constexpr double kHatchHalfHeight = 5;
constexpr double kHatchSpacing = 6;

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// Whether the segment from a to b passes through the rectangle r.
bool segmentCrosses(QPointF a, QPointF b, const QRectF &r)
{
    if (r.contains(a) || r.contains(b))
        return true;
    if (std::max(a.x(), b.x()) < r.left() || std::min(a.x(), b.x()) > r.right() ||
        std::max(a.y(), b.y()) < r.top() || std::min(a.y(), b.y()) > r.bottom())
        return false;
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
    const QRectF *inside = nullptr;
    for (const QRectF &corner : corners) {
        if (!plot.contains(corner))
            continue;
        if (clear(corner))
            return corner;
        if (!inside)
            inside = &corner;
    }
    if (inside)
        return *inside;
    // No corner fits: above right, pulled into the plot as far as it goes.
    QRectF box = corners[0];
    box.moveLeft(std::max(std::min(box.left(), plot.right() - size.width()), plot.left()));
    box.moveTop(std::max(std::min(box.top(), plot.bottom() - size.height()), plot.top()));
    return box;
}

namespace {

// The laying line of a sketch: its path through the working windows, or a straight line.
QPolygonF layingLine(const PredictionSketch &s, const ChartMapping &mapping)
{
    QPolygonF line;
    if (s.layingPath.empty()) {
        line << mapping.map(s.baselineTime, s.baselineKp) << mapping.map(s.layingEndTime, s.layingEndKp);
        return line;
    }
    for (const auto &[time, kp] : s.layingPath)
        line << mapping.map(time, kp);
    return line;
}

// Widens a range to take in a value.
void takeIn(double &low, double &high, double value)
{
    if (!std::isfinite(value))
        return;
    low = std::min(low, value);
    high = std::max(high, value);
}

} // namespace

PredictionChart::PredictionChart(kestrun::RegionalSettings settings, std::function<kestrun::DateTime()> now)
    : m_settings(std::move(settings)), m_now(std::move(now))
{
}

void PredictionChart::setParameters(const kestrun::JobParameters &parameters)
{
    m_parameters = parameters;
    m_current = sketchOf(parameters, m_calendar);
}

QString PredictionChart::predictedLabel() const
{
    try {
        return text(kestrun::formatDateTime(m_current.predictTime, "dd mmm yyyy hh:mm", m_settings)) +
               QStringLiteral("  KP ") + text(kestrun::formatFixed(m_current.predictKp, 3, m_settings));
    } catch (...) {
        // A moment the calendar cannot write: the KP alone.
        return QStringLiteral("KP ") + text(kestrun::formatFixed(m_current.predictKp, 3, m_settings));
    }
}

QString PredictionChart::secondaryLabel(double kp) const
{
    const std::optional<double> joint = fieldJointAt(m_parameters, kp);
    return joint && std::isfinite(*joint) ? text(kestrun::formatFixed(*joint, 0, m_settings)) : QString();
}

QRectF PredictionChart::extent() const
{
    double timeLow = m_current.baselineTime, timeHigh = m_current.baselineTime;
    double kpLow = m_current.baselineKp, kpHigh = m_current.baselineKp;
    const auto takeSketch = [&](const PredictionSketch &s) {
        for (const double t : {s.baselineTime, s.layingEndTime, s.predictTime})
            takeIn(timeLow, timeHigh, t);
        for (const double kp : {s.baselineKp, s.layingEndKp, s.predictKp})
            takeIn(kpLow, kpHigh, kp);
    };
    takeSketch(m_current);
    for (const PredictionSketch &s : m_earlier)
        takeSketch(s);
    const TargetReference target = targetReferenceOf(m_parameters);
    if (target.kp)
        takeIn(kpLow, kpHigh, *target.kp);
    if (target.time)
        takeIn(timeLow, timeHigh, *target.time);
    return QRectF(QPointF(timeLow, kpLow), QPointF(timeHigh, kpHigh));
}

void PredictionChart::paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    paintOffShift(painter, mapping, palette);
    paintEarlier(painter, mapping, palette);
    paintTarget(painter, mapping, palette);
    paintNow(painter, mapping, palette);
    paintCurrent(painter, mapping, palette);
}

// Non-working time as a light band over the plot's height, the gaps between working windows.
// When the view holds more windows than a picture can show, nothing is shaded.
void PredictionChart::paintOffShift(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (!m_calendar.enabled || !std::isfinite(mapping.timeFrom()) || !std::isfinite(mapping.timeTo()))
        return;
    const auto windows =
        kestrun::workingWindows(m_calendar, mapping.timeFrom(), mapping.timeTo(), kMostWindowsDrawn + 1);
    if (windows.size() > kMostWindowsDrawn)
        return;
    const QRectF plot = mapping.plot();
    const QBrush shade(withAlpha(palette.color(QPalette::Mid), 60));
    double offFrom = mapping.timeFrom();
    const auto shadeUntil = [&](double offTo) {
        const double left = std::max(plot.left(), mapping.x(offFrom));
        const double right = std::min(plot.right(), mapping.x(offTo));
        if (right > left)
            painter.fillRect(QRectF(left, plot.top(), right - left, plot.height()), shade);
    };
    for (const kestrun::WorkingWindow &w : windows) {
        shadeUntil(w.start);
        offFrom = std::max(offFrom, w.end);
    }
    shadeUntil(mapping.timeTo());
}

void PredictionChart::paintEarlier(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (m_earlier.empty())
        return;
    std::vector<QLineF> lines;
    lines.reserve(2 * m_earlier.size());
    for (const PredictionSketch &s : m_earlier) {
        if (s.laying) {
            const QPolygonF line = layingLine(s, mapping);
            for (qsizetype i = 1; i < line.size(); ++i)
                lines.emplace_back(line[i - 1], line[i]);
        }
        lines.emplace_back(mapping.map(s.layingEndTime, s.layingEndKp), mapping.map(s.predictTime, s.layingEndKp));
    }
    // Thin cosmetic lines without antialiasing: the rasterizer's fast path, so a thousand
    // kept predictions cost a few milliseconds. They are faded background anyway.
    QPen pen(withAlpha(palette.color(QPalette::Text), 70), 1);
    pen.setCosmetic(true);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.drawLines(lines.data(), int(lines.size()));
    painter.restore();
}

void PredictionChart::paintTarget(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    const TargetReference target = targetReferenceOf(m_parameters);
    QPen pen(palette.color(QPalette::Link), 1.5, Qt::DashLine);
    painter.setPen(pen);
    const QRectF plot = mapping.plot();
    if (target.kp && std::isfinite(*target.kp)) {
        const double y = mapping.y(*target.kp);
        painter.drawLine(QLineF(plot.left(), y, plot.right(), y));
    }
    if (target.time && std::isfinite(*target.time)) {
        const double x = mapping.x(*target.time);
        painter.drawLine(QLineF(x, plot.top(), x, plot.bottom()));
    }
}

void PredictionChart::paintNow(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (!m_now)
        return;
    const double now = m_now();
    if (!std::isfinite(now) || now < mapping.timeFrom() || now > mapping.timeTo())
        return;
    const double x = std::floor(mapping.x(now)) + 0.5;
    painter.setPen(QPen(withAlpha(palette.color(QPalette::Text), 150), 1, Qt::DotLine));
    painter.drawLine(QLineF(x, mapping.plot().top(), x, mapping.plot().bottom()));
}

void PredictionChart::paintCurrent(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    const PredictionSketch &s = m_current;
    if (!finite(s.baselineTime, s.baselineKp) || !finite(s.predictTime, s.predictKp) ||
        !finite(s.layingEndTime, s.layingEndKp))
        return;
    const QColor ink = palette.color(QPalette::Text);
    const QPointF baseline = mapping.map(s.baselineTime, s.baselineKp);
    const QPointF layingEnd = mapping.map(s.layingEndTime, s.layingEndKp);
    const QPointF delayEnd = mapping.map(s.predictTime, s.layingEndKp);
    const QPointF predicted = mapping.map(s.predictTime, s.predictKp);

    const QPolygonF line = s.laying ? layingLine(s, mapping) : QPolygonF();
    if (s.laying) {
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    }

    // The delay allowance: a flat band, hatched, with its line through the middle.
    const double left = std::min(layingEnd.x(), delayEnd.x());
    const double right = std::max(layingEnd.x(), delayEnd.x());
    const QRectF band = right - left > 0.5
                            ? QRectF(left, layingEnd.y() - kHatchHalfHeight, right - left, 2 * kHatchHalfHeight)
                            : QRectF();
    if (!band.isNull()) {
        // Only the part inside the plot is hatched; the strokes keep their phase from the
        // band's left end, so panning does not make them crawl.
        const double from = std::max(left, mapping.plot().left() - 2 * kHatchHalfHeight);
        const double first = left + std::floor((from - left) / kHatchSpacing) * kHatchSpacing;
        const double last = std::min(right, mapping.plot().right());
        std::vector<QLineF> hatch;
        for (double x = first - 2 * kHatchHalfHeight; x < last; x += kHatchSpacing)
            hatch.emplace_back(x, band.bottom(), x + 2 * kHatchHalfHeight, band.top());
        painter.save();
        painter.setClipRect(band, Qt::IntersectClip);
        painter.setPen(QPen(withAlpha(ink, 150), 1));
        painter.drawLines(hatch.data(), int(hatch.size()));
        painter.restore();
        painter.setPen(QPen(ink, 1.5));
        painter.drawLine(layingEnd, delayEnd);
    }

    // The points, in the one colour nothing else uses.
    const QColor mark = palette.color(QPalette::Highlight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(baseline, kPointRadius, kPointRadius);
    if (s.laying)
        painter.drawRect(QRectF(layingEnd.x() - kPointRadius + 1, layingEnd.y() - kPointRadius + 1,
                                2 * kPointRadius - 2, 2 * kPointRadius - 2));
    painter.drawEllipse(predicted, kPointRadius + 1, kPointRadius + 1);
    painter.setBrush(Qt::NoBrush);

    // The label beside the predicted point: the first corner around it that lies inside the
    // plot and clear of the laying line and the delay band, else the first inside the plot.
    // A plate of the background keeps it readable wherever it stands.
    const QString label = predictedLabel();
    const QFontMetricsF metrics(painter.font());
    const QSizeF size(metrics.horizontalAdvance(label) + 4, metrics.height());
    const QRectF box = labelBox(predicted, kPointRadius + 3, size, mapping.plot(), [&](const QRectF &r) {
        return !r.intersects(band) && !polylineCrosses(line, r);
    });
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRect(box);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
}
