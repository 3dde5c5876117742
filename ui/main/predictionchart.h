// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/regionalsettings.h"
#include "ui/chart/chartlayer.h"
#include "ui/main/predictionsketch.h"

#include <QPolygonF>

#include <functional>
#include <vector>

// Where a label of the given size stands beside a point, `gap` away from it: the first of
// its corners above right, above left, below right and below left that lies inside `plot`
// and is `clear` (of the lines drawn there), else the first inside the plot, else above
// right pulled into the plot.
QRectF labelBox(QPointF point, double gap, QSizeF size, const QRectF &plot,
                const std::function<bool(const QRectF &)> &clear);

// Whether a line through the points passes through the rectangle.
bool polylineCrosses(const QPolygonF &line, const QRectF &rect);

// The Kestrun picture on the time-distance chart: the current prediction (baseline,
// laying line, hatched delay segment, labelled predicted point), the target as a
// reference line, the earlier predictions faded behind, and a line at the current
// moment. The field joint numbers are the right-hand axis.
//
// Colours come from the palette: lines in Text, the three points in Highlight (nothing
// else uses it, so the points can be found in a picture), the target in Link.
class PredictionChart : public ChartLayer {
public:
    PredictionChart(kestrun::RegionalSettings settings, std::function<kestrun::DateTime()> now);

    void setParameters(const kestrun::JobParameters &parameters);
    const kestrun::JobParameters &parameters() const { return m_parameters; }
    // With a calendar on, the laying line steps flat over non-working time, which is
    // shaded. Takes effect with the next setParameters.
    void setCalendar(const kestrun::WorkCalendar &calendar) { m_calendar = calendar; }
    const kestrun::WorkCalendar &calendar() const { return m_calendar; }
    const PredictionSketch &current() const { return m_current; }
    // Each Report > Add keeps the prediction of its block; Report > Clear forgets them.
    void addEarlier(const PredictionSketch &sketch) { m_earlier.push_back(sketch); }
    void clearEarlier() { m_earlier.clear(); }
    const std::vector<PredictionSketch> &earlier() const { return m_earlier; }

    void paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const override;
    QRectF extent() const override;
    QString secondaryLabel(double kp) const override;

    // The predicted point's label: its date, time and KP.
    QString predictedLabel() const;

private:
    void paintOffShift(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintEarlier(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintTarget(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintNow(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintCurrent(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;

    kestrun::RegionalSettings m_settings;
    std::function<kestrun::DateTime()> m_now;
    kestrun::JobParameters m_parameters{};
    kestrun::WorkCalendar m_calendar;
    PredictionSketch m_current;
    std::vector<PredictionSketch> m_earlier;
};
