// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/regionalsettings.h"
#include "ui/main/chartsettings.h"
#include "ui/chart/chartlayerstack.h"
#include "ui/main/predictionchart.h"
#include "ui/progress/progresschart.h"
#include "ui/widgets/errorhandler.h"

#include <QWidget>

#include <functional>

class ChartView;
class QAction;
class QLabel;
class WindowPlacement;

// What the export dialog answers: the path, empty when cancelled, and the type chosen
// (one of ChartWindow::exportFilters(); empty: the name alone decides).
struct ExportChoice {
    ExportChoice(QString chosenPath = {}, QString chosenFilter = {})
        : path(std::move(chosenPath)), filter(std::move(chosenFilter))
    {
    }
    QString path;
    QString filter;
};

// The standard export dialog "Export Chart", with the types of ChartWindow::exportFilters().
ExportChoice chartExportDialog(QWidget *owner, const QString &proposed);
// The question whether to replace an existing file; true for Yes.
bool askToReplace(QWidget *owner, const QString &path);

// What the chart window needs from outside.
struct ChartEnvironment {
    ErrorHandler errorHandler;
    kestrun::RegionalSettings regionalSettings;
    std::function<kestrun::DateTime()> now;
    // The export dialog: proposes a name, returns the choice.
    std::function<ExportChoice(QWidget *owner, const QString &proposed)> chooseExportFile = chartExportDialog;
    // Whether an existing file may be replaced (the export dialog asks for the name typed;
    // this is asked when the chosen type adds an extension to it).
    std::function<bool(QWidget *owner, const QString &path)> confirmReplace = askToReplace;
    // Export and Print read the parameters: a pending edit of them is committed first. False
    // when it was refused; the command then does not run.
    std::function<bool()> commitPendingEdit = [] { return true; };
};

// The time-distance chart in its own non-modal window, titled "Kestrun Chart": the
// prediction of the main window drawn live, the open project's progress over it, a read-out of the moment, KP and field joint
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

    // The results of a computation as they stand and the current target kind; redraws at
    // once. When the computation of these parameters stops at an error, the chart shows
    // the baseline and the error. Until the user zooms or pans, the view follows the
    // prediction.
    void setParameters(const kestrun::JobParameters &parameters);
    // Another target kind, chosen without recalculating: the target line follows.
    void setTargetKind(kestrun::PredictTarget target);
    // The working-time calendar the prediction was made with; applies with the next
    // setParameters.
    void setCalendar(const kestrun::WorkCalendar &calendar) { m_picture.setCalendar(calendar); }
    // Keeps the current prediction to draw it faded behind later ones (Report > Add); a
    // failed one is not kept.
    void addEarlier();
    // Forgets the kept predictions (Report > Clear).
    void clearEarlier();
    // The open project's progress, drawn over the prediction; an empty picture without
    // a project, which leaves the chart the prediction's alone.
    void setProgress(ProgressPicture picture);

    ChartView *view() const { return m_view; }
    const PredictionChart &picture() const { return m_picture; }
    const ProgressChart &progress() const { return m_progress; }

    // The export dialog's types, PDF first.
    static QString exportFilters();
    // The name an export writes for a path typed with a type chosen (empty: the first):
    // the chosen type's extension is added to a name that has none of the types'.
    static QString exportPath(const QString &path, const QString &filter);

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
    ProgressChart m_progress;
    ChartLayerStack m_layers; // the prediction, then the progress over it
    ChartView *m_view = nullptr;
    QLabel *m_readout = nullptr;
    QString m_lastExport;
};
