// SPDX-License-Identifier: MIT
#include "ui/chart/chartmapping.h"

namespace {

void widen(double &low, double &high, double minimum)
{
    // A reversed range (high below low) also fails this test, so it becomes the shortest span
    // around its middle. For example, 5 to 5 with a minimum of 0.001 becomes 4.9995 to 5.0005.
    if (high - low >= minimum)
        return;
    const double middle = (low + high) / 2;
    low = middle - minimum / 2;
    high = middle + minimum / 2;
}

} // namespace

ChartMapping::ChartMapping(const QRectF &plot, double timeFrom, double timeTo, double valueLow, double valueHigh)
    : m_plot(plot.normalized()), m_timeFrom(timeFrom), m_timeTo(timeTo), m_valueLow(valueLow), m_valueHigh(valueHigh)
{
    // A plot at least one pixel wide and high keeps every division by the plot's width and height
    // defined.
    if (m_plot.width() <= 0)
        m_plot.setWidth(1);
    if (m_plot.height() <= 0)
        m_plot.setHeight(1);
    widen(m_timeFrom, m_timeTo, kShortestTimeSpan);
    widen(m_valueLow, m_valueHigh, kShortestValueSpan);
}

ChartMapping ChartMapping::withPlot(const QRectF &plot) const
{
    return {plot, m_timeFrom, m_timeTo, m_valueLow, m_valueHigh};
}

ChartMapping ChartMapping::zoomedTime(double factor, double aroundX) const
{
    const double anchor = timeAt(aroundX);
    // For example, with time 0 to 20, an anchor at 10 and a factor of 2, the range becomes 5 to
    // 15.
    return {m_plot, anchor - (anchor - m_timeFrom) / factor, anchor + (m_timeTo - anchor) / factor, m_valueLow,
            m_valueHigh};
}

ChartMapping ChartMapping::panned(double dx, double dy) const
{
    // A drag to the right (dx > 0) moves the time range earlier, and a drag down raises the value
    // range, so the picture moves with the pointer.
    const double dt = dx * (m_timeTo - m_timeFrom) / m_plot.width();
    const double dv = dy * (m_valueHigh - m_valueLow) / m_plot.height();
    return {m_plot, m_timeFrom - dt, m_timeTo - dt, m_valueLow + dv, m_valueHigh + dv};
}
