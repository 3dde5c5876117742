// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/predictionsketch.h"
#include "core/regionalsettings.h"
#include "ui/chart/chartlayer.h"

#include <QPolygonF>

#include <functional>
#include <optional>
#include <vector>

class QColor;

// The Kestrun picture on the time-distance chart: the current prediction (baseline,
// laying line, hatched delay segment, labelled predicted point), the target as a
// reference line, the earlier predictions faded behind with a mark at each predicted
// point (drawn over every line and the hatching), and a line at the current moment. The
// field joint numbers are the right-hand axis. A prediction that failed shows its
// baseline and the error, no lines.
//
// Colours come from the palette: lines in Text, the three points in Highlight (nothing
// else uses it, so the points can be found in a picture); the target line in an orange,
// the earlier marks in a purple (a green where Highlight is purple), each made light or
// dark enough to stand out from Base. Every line is cut to the plot (or
// its band) before it is drawn, so an SVG file shows what the screen shows.
class PredictionChart : public ChartLayer {
public:
    PredictionChart(kestrun::RegionalSettings settings, std::function<kestrun::DateTime()> now);

    // The results of a computation as they stand, and the target kind. Checks them with
    // the engine: when the computation of these inputs stops at an error, the picture is
    // the failed one (see failure()).
    void setParameters(const kestrun::JobParameters &parameters);
    // A new target kind, the results kept (a choice of kind does not recalculate): the
    // target line follows; a failed prediction stays failed.
    void setTargetKind(kestrun::PredictTarget target);
    const kestrun::JobParameters &parameters() const { return m_parameters; }
    // With a calendar on, the laying line steps flat over non-working time, which is
    // shaded. Takes effect with the next setParameters.
    void setCalendar(const kestrun::WorkCalendar &calendar) { m_calendar = calendar; }
    const kestrun::WorkCalendar &calendar() const { return m_calendar; }
    const kestrun::PredictionSketch &current() const { return m_current; }
    // The error the computation of the current parameters stops at; nothing when it runs.
    const std::optional<QString> &failure() const { return m_failure; }
    // Each Report > Add keeps the prediction of its block (a failed one is not kept);
    // Report > Clear forgets them.
    void addEarlier(const kestrun::PredictionSketch &sketch) { m_earlier.push_back(sketch); }
    void clearEarlier() { m_earlier.clear(); }
    const std::vector<kestrun::PredictionSketch> &earlier() const { return m_earlier; }

    void paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const override;
    QRectF extent() const override;
    QString secondaryLabel(double kp) const override;

    // The predicted point's label: its date, time and KP.
    QString predictedLabel() const;
    // A moment as the read-out and the label write it: the regional short date and the time
    // of day without seconds, the forms of the time axis, in the region's direction; empty
    // outside the years the calendar writes.
    QString momentText(kestrun::DateTime time) const;
    // The earlier prediction whose predicted point lies within `radius` pixels of `position`
    // (the nearest), if any.
    const kestrun::PredictionSketch *earlierNear(QPointF position, const ChartMapping &mapping, double radius) const;

    // The target line's colour on a background.
    static QColor targetColour(const QColor &background);
    // The earlier predictions' marks' colour on a background, a hue apart from the current
    // points' colour.
    static QColor earlierColour(const QColor &background, const QColor &current);

private:
    // What the current prediction's lines took, which its label keeps clear of.
    struct CurrentLines {
        QPolygonF layingLine;
        QRectF delayBand;
    };

    void paintOffShift(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintEarlier(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintEarlierMarks(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintTarget(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintNow(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    CurrentLines paintCurrentLines(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintCurrentPoints(QPainter &painter, const ChartMapping &mapping, const QPalette &palette,
                            const CurrentLines &lines) const;
    void paintFailure(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;

    kestrun::RegionalSettings m_settings;
    std::function<kestrun::DateTime()> m_now;
    kestrun::JobParameters m_parameters{};
    kestrun::WorkCalendar m_calendar;
    kestrun::PredictionSketch m_current;
    kestrun::TargetReference m_target;
    std::optional<QString> m_failure;
    std::vector<kestrun::PredictionSketch> m_earlier;
};
