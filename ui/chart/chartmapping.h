// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QRectF>

// Where a moment and a value land in a plot rectangle, and back. Moments are days since
// 30 December 1899 (the program's date-time); time runs left to right, values bottom to
// top. A value type: every view change returns a new mapping.
class ChartMapping {
public:
    // The narrowest ranges a mapping shows: a minute of time, 0.001 in value.
    static constexpr double kShortestTimeSpan = 1.0 / 1440.0;
    static constexpr double kShortestValueSpan = 0.001;

    ChartMapping() = default;
    // A narrower range is widened around its middle to the shortest span, so the mapping
    // is always defined.
    ChartMapping(const QRectF &plot, double timeFrom, double timeTo, double valueLow, double valueHigh);

    const QRectF &plot() const { return m_plot; }
    double timeFrom() const { return m_timeFrom; }
    double timeTo() const { return m_timeTo; }
    double valueLow() const { return m_valueLow; }
    double valueHigh() const { return m_valueHigh; }

    double x(double time) const { return m_plot.left() + (time - m_timeFrom) * m_plot.width() / (m_timeTo - m_timeFrom); }
    double y(double value) const
    {
        return m_plot.bottom() - (value - m_valueLow) * m_plot.height() / (m_valueHigh - m_valueLow);
    }
    QPointF map(double time, double value) const { return {x(time), y(value)}; }
    double timeAt(double x) const { return m_timeFrom + (x - m_plot.left()) * (m_timeTo - m_timeFrom) / m_plot.width(); }
    double valueAt(double y) const
    {
        return m_valueLow + (m_plot.bottom() - y) * (m_valueHigh - m_valueLow) / m_plot.height();
    }

    // The same ranges in another plot rectangle (a page instead of the screen).
    ChartMapping withPlot(const QRectF &plot) const;
    // factor > 1 zooms in: the time range shrinks by factor, the moment under aroundX
    // stays under it. The value range is kept.
    ChartMapping zoomedTime(double factor, double aroundX) const;
    // The picture follows a drag of (dx, dy) pixels.
    ChartMapping panned(double dx, double dy) const;

private:
    QRectF m_plot{0, 0, 1, 1};
    double m_timeFrom = 0, m_timeTo = 1, m_valueLow = 0, m_valueHigh = 1;
};
