// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/progressentry.h"
#include "core/regionalsettings.h"
#include "ui/chart/chartlayer.h"

#include <QColor>
#include <QPolygonF>
#include <QString>

#include <optional>
#include <vector>

class ProjectSession;
class QFontMetricsF;

// What the time-distance chart shows of a project, in moments (days) and KPs.
struct ProgressPicture {
    // The as-built line: the crew's start, then each entry at the end of its shift.
    QPolygonF asBuilt;
    // The plan now, and the earlier versions, each from its baseline on.
    QPolygonF plan;
    std::vector<QPolygonF> earlierPlans;
    struct MilestoneLine {
        QString name;
        double kp = 0;
        bool passed = false;
    };
    std::vector<MilestoneLine> milestones;
    // The latest entry against the plan: "1.250 km, 100 joints, 2.5 days ahead".
    struct Figure {
        QPointF at;
        QString text;
        bool ahead = true;
    };
    std::optional<Figure> aheadBehind;
    kestrun::LayingDirection direction = kestrun::LayingDirection::Increasing;

    bool isEmpty() const { return asBuilt.isEmpty() && plan.isEmpty() && milestones.empty(); }
};

// The picture of the session's project: its plans drawn to the later of the latest entry
// and `until` (the current prediction's moment). Empty without a project.
ProgressPicture progressPictureOf(const ProjectSession &session, kestrun::DateTime until,
                                  const kestrun::RegionalSettings &settings);

// The progress layer of the time-distance chart, over the prediction: the as-built line
// with a marker at each entry, the plan dashed (earlier versions faded), the milestones
// as labelled horizontal lines across the plot, the ahead or behind figure at the latest
// entry, and a legend that names them and the forecast (the prediction's line). Without
// a project it draws nothing and fits nothing, so the chart is the prediction's alone.
class ProgressChart : public ChartLayer {
public:
    void setPicture(ProgressPicture picture) { m_picture = std::move(picture); }
    const ProgressPicture &picture() const { return m_picture; }

    void paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const override;
    QRectF extent() const override;

    // Where the legend stands in a plot: a corner the lines leave free (top left when
    // the KP rises, bottom left when it falls).
    QRectF legendRect(const QRectF &plot, const QFontMetricsF &metrics) const;

    // The colours, made for the palette's background (light or dark).
    static QColor asBuiltColour(const QPalette &palette);
    static QColor planColour(const QPalette &palette);
    static QColor milestoneColour(const QPalette &palette);
    static QColor behindColour(const QPalette &palette);

private:
    struct LegendItem {
        QString text;
        QColor colour;
        Qt::PenStyle style;
        bool marker;
    };
    std::vector<LegendItem> legendItems(const QPalette &palette) const;
    void paintPlans(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintMilestones(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintAsBuilt(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintAheadBehind(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;
    void paintLegend(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const;

    ProgressPicture m_picture;
};
