// SPDX-License-Identifier: MIT
#include "ui/progress/progresschart.h"

#include "core/planpath.h"
#include "ui/chart/chartmapping.h"
#include "ui/chart/clipping.h"
#include "ui/chart/contrast.h"
#include "ui/progress/progressforms.h"
#include "ui/progress/projectsession.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Radius in pixels of an entry's marker, on the chart and in the legend; paintAsBuilt also insets
// the plot by it so a marker is drawn only when the whole disc fits.
constexpr double kMarkerRadius = 3;
// Pixel spacing between a label and its line, around the ahead or behind box and inside the
// legend.
constexpr double kGap = 6;
// Shared by paintPlans and legendItems, so the legend's sample of earlier plans fades exactly as
// their lines do.
constexpr int kEarlierPlanAlpha = 90;
constexpr int kPassedMilestoneAlpha = 130;
// A longer name is cut to 31 characters and an ellipsis, so a label never runs past 32 characters.
constexpr int kMostNameCharacters = 32;

// Lines and text stand out from the background by at least this contrast ratio.
constexpr double kContrast = 4.5;

// Each fixed chart colour goes through this, so its final shade depends on the palette's Base
// colour and changes between light and dark themes.
QColor onBase(const QColor &colour, const QPalette &palette)
{
    return withContrast(colour, palette.color(QPalette::Base), kContrast);
}

// Points stay in data units here (x the moment, y the KP); mapped turns them into pixels later.
QPolygonF polygonOf(const std::vector<std::pair<kestrun::DateTime, double>> &path)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(path.size()));
    for (const auto &[time, kp] : path)
        polygon << QPointF(time, kp);
    return polygon;
}

// Maps point by point with no clipping; clipping to the plot is left to the caller.
QPolygonF mapped(const QPolygonF &line, const ChartMapping &mapping)
{
    QPolygonF points;
    points.reserve(line.size());
    for (const QPointF &p : line)
        points << mapping.map(p.x(), p.y());
    return points;
}

// A line cut to the plot before it is drawn: an SVG file shows what the screen shows.
void drawInPlot(QPainter &painter, const QPolygonF &line, const ChartMapping &mapping)
{
    // The clipped line can come back as several runs where it leaves and re-enters the plot; each
    // run is drawn on its own, so no segment joins across a gap.
    for (const QPolygonF &run : clippedPolyline(mapped(line, mapping), mapping.plot()))
        painter.drawPolyline(run);
}

// `any` tells whether extent holds a point yet, so the first point seeds it instead of being
// merged with an empty rectangle.
void takeIn(QRectF &extent, bool &any, const QPolygonF &line)
{
    for (const QPointF &p : line) {
        if (!any) {
            extent = QRectF(p, p);
            any = true;
            continue;
        }
        // Top is kept as the smallest y and bottom as the largest. Example: points (2,10) then
        // (5,4) give left 2, right 5, top 4, bottom 10.
        extent.setLeft(std::min(extent.left(), p.x()));
        extent.setRight(std::max(extent.right(), p.x()));
        extent.setTop(std::min(extent.top(), p.y()));
        extent.setBottom(std::max(extent.bottom(), p.y()));
    }
}

} // namespace

ProgressPicture progressPictureOf(const ProjectSession &session, kestrun::DateTime until,
                                  const kestrun::RegionalSettings &settings)
{
    ProgressPicture picture;
    const auto *crew = session.crew();
    // Without a crew the picture stays default, and isEmpty makes paint draw nothing.
    if (!crew)
        return picture;
    const kestrun::CrewStart &start = crew->crew.start;
    picture.direction = start.direction;
    // The as-built line always begins at the crew's start, so it has at least one point even with
    // no entries.
    picture.asBuilt << QPointF(start.moment(), start.kp);
    const kestrun::ProgressFigures *figures = session.figures();
    if (figures) {
        for (const kestrun::ResolvedEntry &entry : figures->entries)
            picture.asBuilt << QPointF(entry.moment, entry.kp);
        if (!figures->entries.empty())
            until = std::max(until, figures->entries.back().moment);
        // Only with entries, so the figure's point is the latest entry and not the crew's start.
        if (figures->aheadBehind && !figures->entries.empty())
            picture.aheadBehind = ProgressPicture::Figure{
                .at = picture.asBuilt.back(),
                .text = progressforms::aheadBehindText(*figures->aheadBehind, settings),
                // Figures that disagree take the colour of the km: the line drawn is the KP.
                .ahead = progressforms::aheadTogether(*figures->aheadBehind).value_or(figures->aheadBehind->km >= 0)};
    }
    for (std::size_t i = 0; i < crew->plans.size(); ++i) {
        const kestrun::ProgressPlan &plan = crew->plans[i].plan;
        // The last plan in the list becomes the current one; every earlier plan goes to
        // earlierPlans in list order.
        QPolygonF line = polygonOf(kestrun::planPath(plan, start.direction, until));
        if (i + 1 == crew->plans.size())
            picture.plan = std::move(line);
        else
            picture.earlierPlans.push_back(std::move(line));
    }
    const auto &milestones = session.milestones();
    // Milestone i is matched by position with figures->milestones[i]; without figures, or with
    // fewer arrivals than milestones, it counts as not passed.
    for (std::size_t i = 0; i < milestones.size(); ++i)
        picture.milestones.push_back({.name = QString::fromStdString(milestones[i].name),
                                      .kp = milestones[i].kp,
                                      .passed = figures && i < figures->milestones.size()
                                                && figures->milestones[i].passedAt.has_value()});
    return picture;
}

QColor ProgressChart::asBuiltColour(const QPalette &palette)
{
    return onBase(QColor(0, 128, 60), palette);
}

QColor ProgressChart::planColour(const QPalette &palette)
{
    return onBase(QColor(30, 90, 210), palette);
}

QColor ProgressChart::milestoneColour(const QPalette &palette)
{
    return onBase(QColor(140, 50, 150), palette);
}

QColor ProgressChart::behindColour(const QPalette &palette)
{
    return onBase(QColor(190, 30, 30), palette);
}

// Earlier plans stay out of the extent as well; with no as-built or plan point it returns an empty
// rectangle.
QRectF ProgressChart::extent() const
{
    // The milestones stay out of it: a line of them along the whole section would shrink
    // the work of the week to a dot.
    QRectF extent;
    bool any = false;
    takeIn(extent, any, m_picture.asBuilt);
    takeIn(extent, any, m_picture.plan);
    return any ? extent : QRectF();
}

// Order matters: each later layer is painted over the earlier ones, so the legend ends up on top
// of everything.
void ProgressChart::paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (m_picture.isEmpty())
        return;
    paintPlans(painter, mapping, palette);
    paintMilestones(painter, mapping, palette);
    paintAsBuilt(painter, mapping, palette);
    paintAheadBehind(painter, mapping, palette);
    paintLegend(painter, mapping, palette);
}

void ProgressChart::paintPlans(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    const QColor colour = planColour(palette);
    painter.setBrush(Qt::NoBrush);
    // Earlier plans are 1 px and faded; the current plan is 1.5 px at full colour.
    painter.setPen(QPen(withAlpha(colour, kEarlierPlanAlpha), 1, Qt::DashLine));
    for (const QPolygonF &plan : m_picture.earlierPlans)
        drawInPlot(painter, plan, mapping);
    painter.setPen(QPen(colour, 1.5, Qt::DashLine));
    drawInPlot(painter, m_picture.plan, mapping);
}

void ProgressChart::paintMilestones(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    const QRectF plot = mapping.plot();
    const QColor colour = milestoneColour(palette);
    const QFontMetricsF metrics(painter.font());
    const double lineHeight = metrics.lineSpacing();
    // From the top of the plot down, so a label that would cover the one above is left
    // out (its line stays).
    std::vector<const ProgressPicture::MilestoneLine *> shown;
    // A milestone outside the mapping's KP range draws neither line nor label.
    for (const auto &milestone : m_picture.milestones)
        if (milestone.kp >= mapping.valueLow() && milestone.kp <= mapping.valueHigh())
            shown.push_back(&milestone);
    // Sorted by KP from highest to lowest, so labels are placed in that order and an earlier label
    // wins over a later one.
    std::ranges::sort(shown, [](auto *a, auto *b) { return a->kp > b->kp; });
    // Starts far away so the first label is always drawn.
    double lastLabelY = -1e9;
    for (const auto *milestone : shown) {
        // On a pixel's middle, as the grid's lines: a thin dotted line stays sharp.
        const double y = std::floor(mapping.y(milestone->kp)) + 0.5;
        const QColor ink = milestone->passed ? withAlpha(colour, kPassedMilestoneAlpha) : colour;
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawLine(QLineF(plot.left(), y, plot.right(), y));
        // A label is dropped when its line lies less than one line spacing past the last drawn
        // label. Example: line spacing 16, last label at 100.5, next line at 110.5: 10 < 16, so
        // only the line is drawn.
        if (y - lastLabelY < lineHeight)
            continue;
        lastLabelY = y;
        QString name = milestone->name;
        if (name.size() > kMostNameCharacters)
            name = name.left(kMostNameCharacters - 1) + QChar(0x2026);
        // The box is right-aligned kGap inside the plot's right edge, and its bottom sits one
        // pixel above the line.
        const QRectF box(plot.right() - kGap - metrics.horizontalAdvance(name), y - lineHeight - 1,
                         metrics.horizontalAdvance(name), lineHeight);
        painter.setPen(ink);
        painter.drawText(box, Qt::AlignRight | Qt::AlignBottom, name);
    }
}

void ProgressChart::paintAsBuilt(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (m_picture.asBuilt.isEmpty())
        return;
    const QColor colour = asBuiltColour(palette);
    // Mapped once and used both for the line and for the markers.
    const QPolygonF points = mapped(m_picture.asBuilt, mapping);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF &run : clippedPolyline(points, mapping.plot()))
        painter.drawPolyline(run);
    // A marker at each entry (the crew's start has none), only those wholly in the plot. Years
    // of entries put many on one pixel: one marker stands for all that fall within a
    // pixel of it, which looks the same and keeps a repaint short.
    painter.setPen(QPen(palette.color(QPalette::Base), 1));
    painter.setBrush(colour);
    // A marker centred inside this inset rectangle lies wholly within the plot.
    const QRectF visible = mapping.plot().adjusted(kMarkerRadius, kMarkerRadius, -kMarkerRadius, -kMarkerRadius);
    std::optional<QPointF> last;
    // Starts at 1 to skip the crew's start point.
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF &p = points[i];
        // The distance is measured from the last marker drawn, not from the previous point.
        // Example: last marker at (200.2, 50.0), point at (200.9, 50.6): skipped. A slow drift
        // still gets a new marker once it reaches 1 px.
        if (!visible.contains(p) || (last && std::fabs(p.x() - last->x()) < 1 && std::fabs(p.y() - last->y()) < 1))
            continue;
        painter.drawEllipse(p, kMarkerRadius, kMarkerRadius);
        last = p;
    }
}

void ProgressChart::paintAheadBehind(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    if (!m_picture.aheadBehind)
        return;
    const ProgressPicture::Figure &figure = *m_picture.aheadBehind;
    const QRectF plot = mapping.plot();
    const QPointF at = mapping.map(figure.at.x(), figure.at.y());
    // With the latest entry outside the plot, no figure is drawn at all.
    if (!plot.contains(at))
        return;
    const QFontMetricsF metrics(painter.font());
    const QSizeF size(metrics.horizontalAdvance(figure.text) + kGap, metrics.lineSpacing() + 2);
    // Left of the latest entry, on the side the as-built line does not come from.
    const bool rising = m_picture.direction == kestrun::LayingDirection::Increasing;
    // The box goes left of the point: above it when the KP increases, below it otherwise.
    QRectF box(QPointF(at.x() - kGap - size.width(), rising ? at.y() - kGap - size.height() : at.y() + kGap), size);
    // Clamping keeps the box inside the plot. The std::max keeps clamp's upper bound from falling
    // below its lower bound when the box is wider or taller than the plot.
    box.moveLeft(std::clamp(box.left(), plot.left(), std::max(plot.left(), plot.right() - box.width())));
    box.moveTop(std::clamp(box.top(), plot.top(), std::max(plot.top(), plot.bottom() - box.height())));
    painter.setPen(Qt::NoPen);
    // A mostly opaque fill of the Base colour keeps the text readable over lines drawn below it.
    painter.setBrush(withAlpha(palette.color(QPalette::Base), 220));
    painter.drawRect(box);
    // Ahead uses the as-built green; behind uses the red.
    painter.setPen(figure.ahead ? asBuiltColour(palette) : behindColour(palette));
    painter.drawText(box, Qt::AlignCenter, figure.text);
}

std::vector<ProgressChart::LegendItem> ProgressChart::legendItems(const QPalette &palette) const
{
    std::vector<LegendItem> items;
    // Listed only when there is more than the crew's start point.
    if (m_picture.asBuilt.size() > 1)
        items.push_back({QObject::tr("As built"), asBuiltColour(palette), Qt::SolidLine, true});
    if (!m_picture.plan.isEmpty())
        items.push_back({QObject::tr("Plan"), planColour(palette), Qt::DashLine, false});
    if (!m_picture.earlierPlans.empty())
        items.push_back(
            {QObject::tr("Earlier plans"), withAlpha(planColour(palette), kEarlierPlanAlpha), Qt::DashLine, false});
    // Always listed, in the Text colour, because the forecast line is drawn by the prediction, not
    // by this layer.
    items.push_back({QObject::tr("Forecast"), palette.color(QPalette::Text), Qt::SolidLine, false});
    if (!m_picture.milestones.empty())
        items.push_back({QObject::tr("Milestones"), milestoneColour(palette), Qt::DotLine, false});
    return items;
}

QRectF ProgressChart::legendRect(const QRectF &plot, const QFontMetricsF &metrics) const
{
    // A default palette is enough here: which items appear and their texts do not depend on the
    // palette, so the size matches what paintLegend draws.
    const std::vector<LegendItem> items = legendItems(QPalette());
    double textWidth = 0;
    for (const LegendItem &item : items)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(item.text));
    const double sample = 3 * metrics.height();
    // Width is gap, sample, gap, widest text, gap; height is one line per item plus two gaps.
    // Example: font height 14, widest text 80: 6+42+6+80+6 = 140.
    const QSizeF size(kGap + sample + kGap + textWidth + kGap,
                      kGap + static_cast<double>(items.size()) * metrics.lineSpacing() + kGap);
    const bool rising = m_picture.direction == kestrun::LayingDirection::Increasing;
    // Top left when the KP increases, bottom left otherwise, as the header describes.
    return QRectF(QPointF(plot.left() + kGap, rising ? plot.top() + kGap : plot.bottom() - kGap - size.height()),
                  size);
}

void ProgressChart::paintLegend(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const
{
    const QFontMetricsF metrics(painter.font());
    const QRectF box = legendRect(mapping.plot(), metrics);
    painter.setPen(QPen(withAlpha(palette.color(QPalette::Text), 120), 1));
    painter.setBrush(withAlpha(palette.color(QPalette::Base), 230));
    painter.drawRect(box);
    const double sample = 3 * metrics.height();
    double top = box.top() + kGap;
    // Rows run down one line spacing each, the same spacing legendRect counted, so they fill the
    // box exactly.
    for (const LegendItem &item : legendItems(palette)) {
        const double y = top + metrics.lineSpacing() / 2;
        const QLineF line(box.left() + kGap, y, box.left() + kGap + sample, y);
        // Solid lines are 2 px like the as-built line; dashed and dotted ones are 1.5 px.
        painter.setPen(QPen(item.colour, item.style == Qt::SolidLine ? 2 : 1.5, item.style));
        painter.drawLine(line);
        // Only the as-built item carries a marker, matching the markers on its entries.
        if (item.marker) {
            painter.setPen(QPen(palette.color(QPalette::Base), 1));
            painter.setBrush(item.colour);
            painter.drawEllipse(line.center(), kMarkerRadius, kMarkerRadius);
        }
        painter.setPen(palette.color(QPalette::Text));
        painter.drawText(QRectF(line.x2() + kGap, top, box.right() - line.x2() - kGap, metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, item.text);
        top += metrics.lineSpacing();
    }
}
