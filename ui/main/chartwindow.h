// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/regionalsettings.h"
#include "ui/main/chartsettings.h"
#include "ui/main/predictionchart.h"
#include "ui/widgets/errorhandler.h"

#include <QWidget>

#include <functional>

class ChartView;
class QAction;
class QLabel;
class WindowPlacement;

// What the chart window needs from outside.
struct ChartEnvironment {
    ErrorHandler errorHandler;
    kestrun::RegionalSettings regionalSettings;
    std::function<kestrun::DateTime()> now;
    // The export dialog: proposes a name, returns the chosen path or an empty text.
    std::function<QString(QWidget *owner, const QString &proposed)> chooseExportFile;
    // Export and Print read the parameters: a pending edit of them is committed first. False
    // when it was refused; the command then does not run.
    std::function<bool()> commitPendingEdit = [] { return true; };
};

// The time-distance chart in its own non-modal window, titled "Kestrun Chart": the
// prediction of the main window drawn live, a read-out of the moment, KP and field joint
// under the mouse, Export (Ctrl+E) and Print (Ctrl+P). It opens beside its parent window the
// first time, and later where it stood, within the screen.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kDesignSize{720, 480};

    explicit ChartWindow(ChartEnvironment environment, QWidget *parent = nullptr);

    // The place and visibility kept in the settings file. Once restored from a file or
    // shown, the place is kept at every close.
    void restorePlacement(const ChartPlacement &placement);
    ChartPlacement placement() const { return {.visible = isVisible(), .geometry = geometry()}; }
    bool isPlacementKept() const { return m_placementKept; }

    // The results as they stand and the current target kind; redraws at once. Until the
    // user zooms or pans, the view follows the prediction.
    void setParameters(const kestrun::JobParameters &parameters);
    // The working-time calendar the prediction was made with; applies with the next
    // setParameters.
    void setCalendar(const kestrun::WorkCalendar &calendar) { m_picture.setCalendar(calendar); }
    // Keeps the current prediction to draw it faded behind later ones (Report > Add).
    void addEarlier();
    // Forgets the kept predictions (Report > Clear).
    void clearEarlier();

    ChartView *view() const { return m_view; }
    const PredictionChart &picture() const { return m_picture; }

    // Writes the chart to path, the format chosen by its extension (.svg, .png, .pdf);
    // any other name gets ".pdf" added. Written whole or not at all: throws
    // kestrun::Error "Cannot create file ..." and leaves an existing file as it was.
    // Returns the path written.
    QString exportTo(const QString &path) const;
    // The lines of the report block of the current parameters, as the PDF prints them, with
    // the "Working time" section when the prediction was made with the calendar on.
    QStringList reportLines() const;

    // Ctrl+E and Ctrl+P.
    void exportChart();
    void printChart();

signals:
    // Shown or hidden (the View > Chart command's check mark follows it).
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showReadout(double time, double kp);
    QSize exportSize() const;

    ChartEnvironment m_environment;
    WindowPlacement *m_placement = nullptr;
    bool m_placementKept = false;
    PredictionChart m_picture;
    ChartView *m_view = nullptr;
    QLabel *m_readout = nullptr;
    QString m_lastExport;
};
