// SPDX-License-Identifier: MIT
#include "ui/main/predictionchart.h"

#include "core/engine.h"
#include "core/error.h"
#include "core/regionalformat.h"
#include "core/regionaltime.h"
#include "core/valueforms.h"
#include "ui/chart/chartmapping.h"
#include "ui/chart/clipping.h"
#include "ui/chart/contrast.h"
#include "ui/chart/labelplacement.h"
#include "ui/widgets/regionaldirection.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kPointRadius = 4;
// An earlier prediction's mark: a filled diamond 11 pixels across, on a plate of the
// background a pixel wider all round, so that it stands out of the lines and hatching
// under it.
constexpr double kEarlierMarkRadius = 5.5;
constexpr double kEarlierMarkPlate = 1.5;
// Contrast of the marks with the background: that of a graphical object.
constexpr double kEarlierContrast = 3;
// Hues of the earlier marks, the first that stands apart from the current points' colour.
const QColor kEarlierHues[] = {QColor(170, 51, 153), QColor(40, 140, 60)};
constexpr int kDistinctHue = 60; // degrees
constexpr double kHatchHalfHeight = 5;
constexpr double kHatchSpacing = 6;
// Contrast of the target line with the background: a thin dashed line needs that of text.
constexpr double kTargetContrast = 4.5;

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

} // namespace

namespace {

// The laying line of a sketch: its path through the working windows, or a straight line.
QPolygonF layingLine(const kestrun::PredictionSketch &s, const ChartMapping &mapping)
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

// Whether a sketch has the finite positions a picture needs.
bool isDrawable(const kestrun::PredictionSketch &s)
{
    return finite(s.baselineTime, s.baselineKp) && finite(s.predictTime, s.predictKp) &&
           finite(s.layingEndTime, s.layingEndKp);
}

// Widens a range to take in a value.
void takeIn(double &low, double &high, double value)
{
    if (!std::isfinite(value))
        return;
    low = std::min(low, value);
    high = std::max(high, value);
}

// Appends the part of a segment inside the rectangle.
void addClipped(std::vector<QLineF> &lines, const QLineF &line, const QRectF &rect)
{
    if (const std::optional<QLineF> part = clippedLine(line, rect))
        lines.push_back(*part);
}

// A prediction that failed: its baseline, nothing predicted.
kestrun::PredictionSketch baselineOnly(kestrun::DateTime baselineTime, double baselineKp)
{
    kestrun::PredictionSketch s;
    s.baselineTime = s.layingEndTime = s.predictTime = baselineTime;
    s.baselineKp = s.layingEndKp = s.predictKp = baselineKp;
    return s;
}

} // namespace

PredictionChart::PredictionChart(kestrun::RegionalSettings settings, std::function<kestrun::DateTime()> now)
    : m_settings(std::move(settings)), m_now(std::move(now))
{
}

void PredictionChart::setParameters(const kestrun::JobParameters &parameters)
{
    m_parameters = parameters;
    m_failure.reset();
    // The engine says whether these inputs have a prediction; the results drawn are those
    // given, which a change of kind leaves as they were.
    kestrun::JobParameters check = parameters;
    try {
        kestrun::computePrediction(check, m_calendar);
    } catch (const kestrun::Error &error) {
        m_failure = QString::fromUtf8(error.what());
    }
    if (m_failure) {
        m_current = baselineOnly(check.BaselineDateTime, check.BaselineKp);
        m_target = {};
        return;
    }
    m_current = kestrun::sketchOf(parameters, m_calendar);
    m_target = kestrun::targetReferenceOf(parameters);
}

void PredictionChart::setTargetKind(kestrun::PredictTarget target)
{
    m_parameters.Target = target;
    if (!m_failure)
        m_target = kestrun::targetReferenceOf(m_parameters);
}

QString PredictionChart::momentText(kestrun::DateTime time) const
{
    try {
        return inRegionalDirection(QString::fromUtf8(kestrun::formatByPattern(
                                       time, kestrun::shortDateTimeFormatWithoutSeconds(m_settings), m_settings)),
                                   m_settings);
    } catch (const kestrun::Error &) {
        return {};
    }
}

QString PredictionChart::predictedLabel() const
{
    const QString kp = QStringLiteral("KP ") + QString::fromUtf8(kestrun::formatFixed(m_current.predictKp, 3, m_settings));
    const QString moment = momentText(m_current.predictTime);
    // A moment the calendar cannot write: the KP alone.
    return moment.isEmpty() ? kp : moment + QStringLiteral("  ") + kp;
}

QString PredictionChart::secondaryLabel(double kp) const
{
    if (m_failure)
        return {};
    const std::optional<double> joint = kestrun::fieldJointAt(m_parameters, kp);
    return joint && std::isfinite(*joint) ? QString::fromUtf8(kestrun::formatFixed(*joint, 0, m_settings)) : QString();
}

const kestrun::PredictionSketch *PredictionChart::earlierNear(QPointF position, const ChartMapping &mapping,
                                                              double radius) const
{
    const kestrun::PredictionSketch *nearest = nullptr;
    double best = radius;
    for (const kestrun::PredictionSketch &s : m_earlier) {
        const double distance = QLineF(position, mapping.map(s.predictTime, s.predictKp)).length();
        if (distance <= best) {
            best = distance;
            nearest = &s;
        }
    }
    return nearest;
}

QColor PredictionChart::targetColour(const QColor &background)
{
    return withContrast(QColor(230, 97, 0), background, kTargetContrast);
}

QColor PredictionChart::earlierColour(const QColor &background, const QColor &current)
{
    const auto hueDistance = [](const QColor &a, const QColor &b) {
        const int d = std::abs(a.hslHue() - b.hslHue()) % 360;
        return std::min(d, 360 - d);
    };
    // A grey current colour has no hue to clash with.
    const bool grey = current.hslSaturation() < 40 || current.hslHue() < 0;
    for (const QColor &hue : kEarlierHues)
        if (grey || hueDistance(hue, current) >= kDistinctHue)
            return withContrast(hue, background, kEarlierContrast);
    return withContrast(kEarlierHues[0], background, kEarlierContrast);
}

QRectF PredictionChart::extent() const
{
    double timeLow = m_current.baselineTime, timeHigh = m_current.baselineTime;
    double kpLow = m_current.baselineKp, kpHigh = m_current.baselineKp;
    const auto takeSketch = [&](const kestrun::PredictionSketch &s) {
        for (const double t : {s.baselineTime, s.layingEndTime, s.predictTime})
            takeIn(timeLow, timeHigh, t);
        for (const double kp : {s.baselineKp, s.layingEndKp, s.predictKp})
            takeIn(kpLow, kpHigh, kp);
    };
    takeSketch(m_current);
    for (const kestrun::PredictionSketch &s : m_earlier)
        takeSketch(s);
    if (m_target.kp)
        takeIn(kpLow, kpHigh, *m_target.kp);
    if (m_target.time)
        takeIn(timeLow, timeHigh, *m_target.time);
    return QRectF(QPointF(timeLow, kpLow), QPointF(timeHigh, kpHigh));
}

void PredictionChart::paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    paintOffShift(painter, mapping, palette);
    paintEarlier(painter, mapping, palette);
    paintTarget(painter, mapping, palette);
    paintNow(painter, mapping, palette);
    // The earlier predictions' marks above every line and the hatching, under the current
    // points and their label.
    const CurrentLines lines = paintCurrentLines(painter, mapping, palette);
    paintEarlierMarks(painter, mapping, palette);
    paintCurrentPoints(painter, mapping, palette, lines);
    if (m_failure)
        paintFailure(painter, mapping, palette);
}

// Non-working time as a light band over the plot's height, the gaps between working windows.
// When the view holds more windows than a picture can show, nothing is shaded.
void PredictionChart::paintOffShift(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (!m_calendar.enabled || !std::isfinite(mapping.timeFrom()) || !std::isfinite(mapping.timeTo()))
        return;
    const auto windows =
        kestrun::workingWindows(m_calendar, mapping.timeFrom(), mapping.timeTo(), kestrun::kMostWindowsDrawn + 1);
    if (windows.size() > kestrun::kMostWindowsDrawn)
        return;
    const QRectF plot = mapping.plot();
    // A veil of the text colour: darker than a light background, lighter than a dark one.
    const QBrush shade(withAlpha(palette.color(QPalette::Text), 28));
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

// The earlier predictions' lines, faint behind everything else.
void PredictionChart::paintEarlier(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (m_earlier.empty())
        return;
    const QRectF plot = mapping.plot();
    std::vector<QLineF> lines;
    lines.reserve(2 * m_earlier.size());
    for (const kestrun::PredictionSketch &s : m_earlier) {
        if (s.laying) {
            const QPolygonF line = layingLine(s, mapping);
            for (qsizetype i = 1; i < line.size(); ++i)
                addClipped(lines, QLineF(line[i - 1], line[i]), plot);
        }
        addClipped(lines, QLineF(mapping.map(s.layingEndTime, s.layingEndKp), mapping.map(s.predictTime, s.layingEndKp)),
                   plot);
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

// A filled diamond at each earlier predicted point, on a plate of the background, in a
// colour of its own. Whole pixels without antialiasing keep the diamond's shape and the
// rasterizer's fast path: a thousand marks cost about a millisecond. Every device (PDF,
// SVG, print) scales them as shapes.
void PredictionChart::paintEarlierMarks(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (m_earlier.empty())
        return;
    const double reach = kEarlierMarkRadius + kEarlierMarkPlate;
    const QRectF inside = mapping.plot().adjusted(reach, reach, -reach, -reach);
    std::vector<QPointF> centres;
    centres.reserve(m_earlier.size());
    for (const kestrun::PredictionSketch &s : m_earlier) {
        const QPointF p = mapping.map(s.predictTime, s.predictKp);
        if (inside.contains(p))
            centres.emplace_back(std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5);
    }
    if (centres.empty())
        return;
    const auto diamond = [](QPointF c, double r) {
        return std::array<QPointF, 4>{QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y()), QPointF(c.x(), c.y() + r),
                                      QPointF(c.x() - r, c.y())};
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // The plates first, then the marks: where marks crowd, none hides another's colour.
    painter.setBrush(palette.color(QPalette::Base));
    for (const QPointF &c : centres)
        painter.drawPolygon(diamond(c, reach).data(), 4);
    painter.setBrush(earlierColour(palette.color(QPalette::Base), palette.color(QPalette::Highlight)));
    for (const QPointF &c : centres)
        painter.drawPolygon(diamond(c, kEarlierMarkRadius).data(), 4);
    painter.restore();
}

void PredictionChart::paintTarget(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    painter.setPen(QPen(targetColour(palette.color(QPalette::Base)), 1.5, Qt::DashLine));
    const QRectF plot = mapping.plot();
    std::vector<QLineF> lines;
    if (m_target.kp && std::isfinite(*m_target.kp)) {
        const double y = mapping.y(*m_target.kp);
        addClipped(lines, QLineF(plot.left(), y, plot.right(), y), plot);
    }
    if (m_target.time && std::isfinite(*m_target.time)) {
        const double x = mapping.x(*m_target.time);
        addClipped(lines, QLineF(x, plot.top(), x, plot.bottom()), plot);
    }
    painter.drawLines(lines.data(), int(lines.size()));
}

void PredictionChart::paintNow(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (!m_now)
        return;
    const double now = m_now();
    if (!std::isfinite(now) || now < mapping.timeFrom() || now > mapping.timeTo())
        return;
    const double x = std::floor(mapping.x(now)) + 0.5;
    const std::optional<QLineF> line = clippedLine(QLineF(x, mapping.plot().top(), x, mapping.plot().bottom()), mapping.plot());
    if (!line)
        return;
    painter.setPen(QPen(withAlpha(palette.color(QPalette::Text), 150), 1, Qt::DotLine));
    painter.drawLine(*line);
}

PredictionChart::CurrentLines PredictionChart::paintCurrentLines(QPainter &painter, const ChartMapping &mapping,
                                                                  const QPalette &palette) const
{
    const kestrun::PredictionSketch &s = m_current;
    if (!isDrawable(s))
        return {};
    const QRectF plot = mapping.plot();
    const QColor ink = palette.color(QPalette::Text);
    const QPointF layingEnd = mapping.map(s.layingEndTime, s.layingEndKp);
    const QPointF delayEnd = mapping.map(s.predictTime, s.layingEndKp);

    const QPolygonF line = s.laying ? layingLine(s, mapping) : QPolygonF();
    if (s.laying) {
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF &run : clippedPolyline(line, plot))
            painter.drawPolyline(run);
    }

    // The delay allowance: a flat band, hatched, with its line through the middle.
    const double left = std::min(layingEnd.x(), delayEnd.x());
    const double right = std::max(layingEnd.x(), delayEnd.x());
    const QRectF band = right - left > 0.5
                            ? QRectF(left, layingEnd.y() - kHatchHalfHeight, right - left, 2 * kHatchHalfHeight)
                            : QRectF();
    const QRectF hatched = band.intersected(plot);
    if (!hatched.isEmpty()) {
        // Only the part inside the plot is hatched, each stroke cut to it; the strokes keep
        // their phase from the band's left end, so panning does not make them crawl.
        const double first = left + std::floor((hatched.left() - 2 * kHatchHalfHeight - left) / kHatchSpacing) * kHatchSpacing;
        std::vector<QLineF> hatch;
        for (double x = first; x < hatched.right(); x += kHatchSpacing)
            addClipped(hatch, QLineF(x, band.bottom(), x + 2 * kHatchHalfHeight, band.top()), hatched);
        painter.setPen(QPen(withAlpha(ink, 150), 1));
        painter.drawLines(hatch.data(), int(hatch.size()));
    }
    if (!band.isNull()) {
        if (const std::optional<QLineF> delay = clippedLine(QLineF(layingEnd, delayEnd), plot)) {
            painter.setPen(QPen(ink, 1.5));
            painter.drawLine(*delay);
        }
    }
    return {line, band};
}

void PredictionChart::paintCurrentPoints(QPainter &painter, const ChartMapping &mapping, const QPalette &palette,
                                         const CurrentLines &lines) const
{
    const kestrun::PredictionSketch &s = m_current;
    if (!isDrawable(s))
        return;
    const QRectF plot = mapping.plot();
    const QColor ink = palette.color(QPalette::Text);
    const QPointF baseline = mapping.map(s.baselineTime, s.baselineKp);
    const QPointF layingEnd = mapping.map(s.layingEndTime, s.layingEndKp);
    const QPointF predicted = mapping.map(s.predictTime, s.predictKp);
    const QPolygonF &line = lines.layingLine;
    const QRectF &band = lines.delayBand;

    // The points, in the one colour nothing else uses; a point outside the plot is not drawn.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Highlight));
    if (plot.contains(baseline))
        painter.drawEllipse(baseline, kPointRadius, kPointRadius);
    if (m_failure) {
        painter.setBrush(Qt::NoBrush);
        return;
    }
    if (s.laying && plot.contains(layingEnd))
        painter.drawRect(QRectF(layingEnd.x() - kPointRadius + 1, layingEnd.y() - kPointRadius + 1,
                                2 * kPointRadius - 2, 2 * kPointRadius - 2));
    const bool predictedShown = plot.contains(predicted);
    if (predictedShown)
        painter.drawEllipse(predicted, kPointRadius + 1, kPointRadius + 1);
    painter.setBrush(Qt::NoBrush);
    if (!predictedShown)
        return;

    // The label beside the predicted point: the first corner around it that lies inside the
    // plot and clear of the laying line and the delay band, else the first inside the plot.
    // A plate of the background keeps it readable wherever it stands.
    const QString label = predictedLabel();
    const QFontMetricsF metrics(painter.font());
    const QSizeF size(metrics.horizontalAdvance(label) + 4, metrics.height());
    const QRectF box = labelBox(predicted, kPointRadius + 3, size, plot, [&](const QRectF &r) {
        return !r.intersects(band) && !polylineCrosses(line, r);
    });
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRect(box);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
}

// A prediction that stops at an error: the error across the top of the plot, on a plate.
void PredictionChart::paintFailure(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    const QString message = QStringLiteral("No prediction: ") + *m_failure;
    const QRectF plot = mapping.plot();
    const QFontMetricsF metrics(painter.font());
    const double width = std::min(metrics.horizontalAdvance(message) + 12, plot.width());
    const QRectF box(plot.center().x() - width / 2, plot.top() + metrics.height(), width, metrics.height() + 6);
    painter.setPen(QPen(palette.color(QPalette::Text), 1));
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRect(box);
    painter.setBrush(Qt::NoBrush);
    painter.drawText(box, Qt::AlignCenter, message);
}
