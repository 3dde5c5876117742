// SPDX-License-Identifier: MIT
#include "ui/chart/chartview.h"

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "ui/chart/axisticks.h"
#include "ui/chart/chartlayer.h"
#include "ui/widgets/datetimevalue.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLine>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kTickLength = 4;
constexpr double kGap = 4;
constexpr double kFitMargin = 0.06;             // of the extent, on every side
constexpr double kLongestSpan = 3'650'000;      // days: ten thousand years
constexpr double kSampleDate = 69'000.5;        // a date with two-digit day and month

// The centre of the pixel that holds a line, so a one-pixel line stays one pixel wide.
double crisp(double coordinate)
{
    // For example 12.7 and 12.2 both give 12.5, so a grid line and a tick at the same moment fall
    // on one pixel column.
    return std::floor(coordinate) + 0.5;
}

// The colour comes by value, so the caller's colour keeps its own alpha.
QColor faded(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

ChartView::ChartView(QWidget *parent) : QWidget(parent)
{
    // Home fits the picture: a click or a turn of the wheel on the plot gives it the keys.
    setFocusPolicy(Qt::WheelFocus);
    // Without tracking, mouseMoveEvent arrives only while a button is held, and hovered would not
    // be emitted for a mouse that merely moves over the plot.
    setMouseTracking(true);
    // paint() fills its whole rectangle with the Base colour first, so Qt need not erase the
    // background before each paint event.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(240, 160);
    // m_font must be set before the first paint, since plotRect and the tick spacing measure with
    // it.
    updateFont();
}

// Only the pointer is stored and the view repainted; the visible range stays as it was until
// layerChanged or fitToContent runs.
void ChartView::setLayer(const ChartLayer *layer)
{
    m_layer = layer;
    update();
}

void ChartView::setRegionalSettings(const kestrun::RegionalSettings &settings)
{
    // The settings shape the tick labels and the sample date's width, so the spacing of the ticks
    // can change on the next paint.
    m_settings = settings;
    update();
}

void ChartView::setValueAxisTitle(const QString &title)
{
    m_valueAxisTitle = title;
    update();
}

void ChartView::setSecondaryAxisTitle(const QString &title)
{
    m_secondaryAxisTitle = title;
    update();
}

QDateTime ChartView::toDateTime(double days)
{
    // As the core reads its moments (and the axes label them): before day 0 the whole days
    // count toward zero and the time of day is the fraction's size.
    try {
        return qDateTimeOf(days, Qt::UTC);
    } catch (const kestrun::Error &) {
        return {}; // outside the calendar's years
    }
}

double ChartView::toDays(const QDateTime &dateTime)
{
    try {
        return dateTimeOf(dateTime);
    } catch (const kestrun::Error &) {
        return std::numeric_limits<double>::quiet_NaN(); // no moment: the range stays
    }
}

QDateTime ChartView::visibleFrom() const
{
    return toDateTime(m_timeFrom);
}

QDateTime ChartView::visibleTo() const
{
    return toDateTime(m_timeTo);
}

void ChartView::setVisibleFrom(const QDateTime &from)
{
    // A NaN from toDays makes setVisibleRange return at once, so a date outside the calendar
    // leaves the range as it was.
    setVisibleRange(toDays(from), m_timeTo, m_valueLow, m_valueHigh);
}

void ChartView::setVisibleTo(const QDateTime &to)
{
    setVisibleRange(m_timeFrom, toDays(to), m_valueLow, m_valueHigh);
}

void ChartView::setVisibleRange(double timeFrom, double timeTo, double valueLow, double valueHigh)
{
    // Any non-finite bound rejects the whole request; nothing is stored and no signal is emitted.
    if (!std::isfinite(timeFrom) || !std::isfinite(timeTo) || !std::isfinite(valueLow) || !std::isfinite(valueHigh))
        return;
    if (timeTo < timeFrom)
        std::swap(timeFrom, timeTo);
    if (valueHigh < valueLow)
        std::swap(valueLow, valueHigh);
    const double middle = (timeFrom + timeTo) / 2;
    // The time span is clamped around its middle, so a too-wide request keeps its centre. For
    // example 0 to 4,000,000 gives middle 2,000,000 and span 3,650,000, so 175,000 to 3,825,000.
    // The value range is only put in order, never widened.
    const double span = std::clamp(timeTo - timeFrom, ChartMapping::kShortestTimeSpan, kLongestSpan);
    timeFrom = middle - span / 2;
    timeTo = middle + span / 2;
    // Compared after the clamping, so a request that changes nothing emits no signal and reports
    // no hover.
    if (timeFrom == m_timeFrom && timeTo == m_timeTo && valueLow == m_valueLow && valueHigh == m_valueHigh)
        return;
    m_timeFrom = timeFrom;
    m_timeTo = timeTo;
    m_valueLow = valueLow;
    m_valueHigh = valueHigh;
    update();
    // Emitted after all four members are stored, so a listener reading visibleFrom or timeTo
    // already sees the new range.
    emit visibleRangeChanged();
    // What lies under a mouse that stands still changes with the range (Home, a zoom by
    // the wheel, a new prediction followed).
    reportHoverUnderMouse();
}

void ChartView::layerChanged()
{
    // A snapshot of the range, to tell afterwards whether fitting moved it and so already reported
    // the hover.
    const std::array range{m_timeFrom, m_timeTo, m_valueLow, m_valueHigh};
    if (m_followsContent)
        fitToContent();
    update();
    // A new range has reported what is under the mouse already.
    if (range == std::array{m_timeFrom, m_timeTo, m_valueLow, m_valueHigh})
        reportHoverUnderMouse();
}

void ChartView::fitToContent()
{
    if (m_layer == nullptr)
        return;
    // Set before the extent is checked, so a layer with no finite extent yet is still followed and
    // gets fitted by a later layerChanged.
    m_followsContent = true;
    const QRectF extent = m_layer->extent();
    if (!std::isfinite(extent.left()) || !std::isfinite(extent.right()) || !std::isfinite(extent.top()) ||
        !std::isfinite(extent.bottom()))
        return;
    double timeFrom = extent.left(), timeTo = extent.right();
    // The extent is in data units: its top is the lowest value and its bottom the highest.
    double low = extent.top(), high = extent.bottom();
    // A single moment gets half a day around it, and a flat line one unit of value, before the
    // margin is added; setVisibleRange may widen the time further to its shortest span.
    if (timeTo - timeFrom < ChartMapping::kShortestTimeSpan) {
        timeFrom -= 0.25;
        timeTo += 0.25;
    }
    if (high - low < ChartMapping::kShortestValueSpan) {
        low -= 0.5;
        high += 0.5;
    }
    // For example days 100 to 110 give a margin of 0.6, so 99.4 to 110.6; values 0 to 50 give 3,
    // so -3 to 53.
    const double timeMargin = (timeTo - timeFrom) * kFitMargin;
    const double valueMargin = (high - low) * kFitMargin;
    setVisibleRange(timeFrom - timeMargin, timeTo + timeMargin, low - valueMargin, high + valueMargin);
}

QRectF ChartView::plotRect(const QRectF &rect) const
{
    const QFontMetricsF metrics(m_font);
    // The margins come from the font: room for a wide value label on the left, a secondary label
    // on the right, a title line on top and two label lines under the plot, each with its tick and
    // gaps. A font change therefore moves the plot.
    const double left = metrics.horizontalAdvance(QStringLiteral("-0000.000")) + kTickLength + 2 * kGap;
    const double right = metrics.horizontalAdvance(QStringLiteral("0000000")) + kTickLength + 2 * kGap;
    const double top = metrics.lineSpacing() + 2 * kGap;
    const double bottom = 2 * metrics.lineSpacing() + kTickLength + 2 * kGap;
    return rect.adjusted(left, top, -right, -bottom);
}

ChartMapping ChartView::mapping(const QRectF &rect) const
{
    // Painting, hover, zoom and pan all go through this mapping, so what is drawn and what the
    // mouse hits agree for the same rectangle.
    return {plotRect(rect), m_timeFrom, m_timeTo, m_valueLow, m_valueHigh};
}

void ChartView::paint(QPainter &painter, const QRectF &rect, const QPalette &palette) const
{
    // Paired with the restore at the end, so a painter shared with export or print comes back in
    // the state it was given.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(m_font);
    painter.fillRect(rect, palette.color(QPalette::Base));

    const ChartMapping map = mapping(rect);
    const QRectF plot = map.plot();
    const QFontMetricsF metrics(m_font);
    const QColor text = palette.color(QPalette::Text);
    const QColor grid = faded(palette.color(QPalette::Text), 40);

    // The width of a formatted date plus three gaps is the room per time label handed to
    // timeTicks, so a longer date format gives fewer ticks.
    const double sampleWidth =
        metrics.horizontalAdvance(QString::fromStdString(kestrun::formatShortDate(kSampleDate, m_settings)));
    const std::vector<AxisTick> times =
        timeTicks(map.timeFrom(), map.timeTo(), plot.width(), sampleWidth + 3 * kGap, m_settings);
    const std::vector<AxisTick> values =
        valueTicks(map.valueLow(), map.valueHigh(), plot.height(), 2.5 * metrics.lineSpacing(), m_settings);

    // Grid, then the frame of the plot.
    std::vector<QLineF> gridLines;
    // One line for each tick of either axis.
    gridLines.reserve(times.size() + values.size());
    for (const AxisTick &tick : times) {
        const double x = crisp(map.x(tick.value));
        gridLines.emplace_back(x, plot.top(), x, plot.bottom());
    }
    for (const AxisTick &tick : values) {
        const double y = crisp(map.y(tick.value));
        gridLines.emplace_back(plot.left(), y, plot.right(), y);
    }
    painter.setPen(QPen(grid, 1));
    // All grid lines go out in one call, in the faded pen, before the frame so the frame is drawn
    // over them.
    painter.drawLines(gridLines.data(), int(gridLines.size()));

    painter.setPen(QPen(text, 1));
    // The left and top sit on pixel centres and the size is whole pixels, so the right and bottom
    // edges land on pixel centres as well.
    const QRectF frame(crisp(plot.left()), crisp(plot.top()), std::round(plot.width()), std::round(plot.height()));
    painter.drawRect(frame);

    // Time labels under the plot: the time (or date), and the date on a second line.
    const double lineHeight = metrics.lineSpacing();
    for (const AxisTick &tick : times) {
        const double x = crisp(map.x(tick.value));
        painter.drawLine(QLineF(x, frame.bottom(), x, frame.bottom() + kTickLength));
        const double top = frame.bottom() + kTickLength + kGap / 2;
        // A 200-pixel box centred on the tick, so centring the text in it centres the label on the
        // tick.
        painter.drawText(QRectF(x - 100, top, 200, lineHeight), Qt::AlignHCenter | Qt::AlignTop, tick.label);
        if (!tick.secondLabel.isEmpty())
            painter.drawText(QRectF(x - 100, top + lineHeight, 200, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                             tick.secondLabel);
    }
    // Values on the left, the secondary axis on the right.
    bool secondaryShown = false;
    for (const AxisTick &tick : values) {
        const double y = crisp(map.y(tick.value));
        painter.drawLine(QLineF(frame.left() - kTickLength, y, frame.left(), y));
        // The box runs from the view's left edge to a gap before the tick, and right alignment
        // ends every label at that gap.
        painter.drawText(QRectF(rect.left(), y - lineHeight / 2, frame.left() - kTickLength - kGap - rect.left(),
                                lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, tick.label);
        // The layer is asked for each value tick; an empty label gives that tick no mark on the
        // right.
        const QString secondary = m_layer ? m_layer->secondaryLabel(tick.value) : QString();
        if (secondary.isEmpty())
            continue;
        secondaryShown = true;
        painter.drawLine(QLineF(frame.right(), y, frame.right() + kTickLength, y));
        painter.drawText(QRectF(frame.right() + kTickLength + kGap, y - lineHeight / 2,
                                rect.right() - frame.right() - kTickLength - kGap, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, secondary);
    }
    if (!m_valueAxisTitle.isEmpty())
        painter.drawText(QRectF(rect.left() + kGap, rect.top() + kGap, plot.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignTop, m_valueAxisTitle);
    // The secondary title appears only when at least one tick had a secondary label.
    if (secondaryShown && !m_secondaryAxisTitle.isEmpty())
        painter.drawText(QRectF(frame.right() - plot.width(), rect.top() + kGap, plot.width() + kTickLength + kGap,
                                lineHeight),
                         Qt::AlignRight | Qt::AlignTop, m_secondaryAxisTitle);

    if (m_layer) {
        painter.save();
        // The clip is confined to the layer's drawing by its own save and restore.
        painter.setClipRect(plot);
        m_layer->paint(painter, map, palette);
        painter.restore();
    }
    painter.restore();
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), palette());
}

void ChartView::applyMapping(const ChartMapping &mapping)
{
    // Goes through setVisibleRange, so a zoomed or panned range is clamped and announced like any
    // other.
    setVisibleRange(mapping.timeFrom(), mapping.timeTo(), mapping.valueLow(), mapping.valueHigh());
}

void ChartView::wheelEvent(QWheelEvent *event)
{
    // Qt reports 120 units for one notch of a common wheel; finer wheels give fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        // A purely horizontal scroll has no vertical part and is left for the parent to handle.
        event->ignore();
        return;
    }
    // The wheel turns over a window that need not be active (as X11 and Windows 10 send
    // it): the window is activated too, or Home would go to another window.
    if (!isActiveWindow())
        activateWindow();
    setFocus(Qt::MouseFocusReason);
    // Zooming stops the view from following the layer, until fitToContent or Home.
    m_followsContent = false;
    // One notch gives a factor of 1.25, two notches 1.5625, and one notch the other way 0.8, about
    // the cursor's horizontal position.
    applyMapping(mapping(QRectF(rect())).zoomedTime(std::pow(1.25, steps), event->position().x()));
    event->accept();
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    // Stored during a drag as well, so the hover reported after each range change uses the latest
    // position.
    m_mouse = event->position();
    if (m_dragging) {
        // What is under the mouse stays under it; the new range reports it.
        const QPointF delta = event->position() - m_dragFrom;
        // The start moves on with every event, so each move pans only by the distance since the
        // previous event.
        m_dragFrom = event->position();
        m_followsContent = false;
        applyMapping(mapping(QRectF(rect())).panned(delta.x(), delta.y()));
        return;
    }
    reportHover(event->position());
}

void ChartView::reportHover(QPointF position)
{
    const ChartMapping map = mapping(QRectF(rect()));
    // Each move emits one of the two signals, so hoverLeft repeats while the mouse moves over the
    // margins.
    if (map.plot().contains(position))
        emit hovered(map.timeAt(position.x()), map.valueAt(position.y()));
    else
        emit hoverLeft();
}

void ChartView::reportHoverUnderMouse()
{
    // m_mouse is empty before the first move and after the mouse leaves, so a range change then
    // reports nothing.
    if (m_mouse && underMouse())
        reportHover(*m_mouse);
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    unsetCursor();
}

void ChartView::keyPressEvent(QKeyEvent *event)
{
    // Only the bare key fits the view; Home with any modifier goes to the base class.
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        fitToContent();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChartView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Cleared so range changes made while the mouse is away report no hover.
    m_mouse.reset();
    emit hoverLeft();
}

void ChartView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // m_font is derived from the widget's font, so it is rebuilt first; a palette change needs
    // only a repaint.
    if (event->type() == QEvent::FontChange)
        updateFont();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        update();
}

void ChartView::updateFont()
{
    // Pixels at 96 dots per inch: a painter scaled for a printer keeps the proportions.
    m_font = font();
    // pointSizeF is -1 for a font set in pixels, and 9 points are taken then.
    const double points = m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 9;
    // For example 9 points give 12 pixels and 10 points give 13.33, rounded to 13; the minimum
    // keeps the size positive.
    m_font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
}
