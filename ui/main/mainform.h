// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "support/workingtimesection.h"
#include "ui/main/mainformenvironment.h"
#include "ui/main/parameterbinding.h"
#include "ui/main/reportpane.h"
#include "ui/main/settingssections.h"

#include <QMainWindow>

#include <memory>

class BarManager;
class ChartCompanion;
class ChartWindow;
class HotZoneSplitter;
class ImageList;
class MainStatusBar;
class ProjectCompanion;
class PropertiesStore;
class QAction;
class QActionGroup;
class QFrame;
class QPlainTextEdit;
class VerticalGrid;
class WindowPlacement;

// The main window: owns the job parameters and every component that lives longer than one
// command, and wires them together. Construction runs FormCreate; the window is not shown
// yet. Its handlers are named after their components and events.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(MainFormEnvironment environment, QWidget *parent = nullptr);
    ~MainForm() override;

    // Computes every result for the current Target and writes the prediction rows.
    // An error leaves the rows as they were and reaches the caller.
    void Recalculate();
    // Shows the target rows of Target, copies Target into the Predict submenu's tag and
    // names the kind in the status bar. Does not recalculate.
    void ApplyPredictTarget();

    const kestrun::JobParameters &jobParameters() const { return m_parameters; }
    kestrun::JobParameters &jobParameters() { return m_parameters; }
    int predictionMenuTag() const;
    // The calendar the prediction counts working time with (off unless the user set one).
    const kestrun::WorkCalendar &workCalendar() const { return m_workingTime.calendar(); }
    QAction *action(const char *name) const;
    BarManager *barManager() const { return m_bars; }
    // The chart window; null until it is first needed.
    ChartWindow *chartWindow() const;
    // The open project and its Progress window (null until first needed).
    ProjectCompanion *project() const { return m_project; }

    // Command handlers, named after their actions.
    void FileExitActionExecute();
    void PredictKPActionExecute();
    void PredictDistanceActionExecute();
    void PredictFJActionExecute();
    void PredictNumFJActionExecute();
    void PredictDateTimeActionExecute();
    void PredictDaysHoursActionExecute();
    void PredictKPActionUpdate();
    void PredictDistanceActionUpdate();
    void PredictFJActionUpdate();
    void PredictNumFJActionUpdate();
    void PredictDateTimeActionUpdate();
    void PredictDaysHoursActionUpdate();
    void ReportAddActionExecute();
    void ReportSaveActionExecute();
    void ReportClipboardActionExecute();
    void ReportClearActionExecute();
    void ViewStatusbarActionExecute();
    void ViewStatusbarActionUpdate();
    void ViewChartActionExecute();
    void ViewChartActionUpdate();
    void HelpContentsActionExecute();
    void FeedbackFeatureRequestActionExecute();
    void FeedbackBugReportActionExecute();
    void HelpRecommendActionExecute();
    void HelpAboutActionExecute();
    void PredictRateActionExecute();
    void PredictWorkingTimeActionExecute();
    void FileNewProjectActionExecute();
    void FileOpenProjectActionExecute();
    void FileCloseProjectActionExecute();
    void FileCloseProjectActionUpdate();
    void ViewProgressActionExecute();
    void ViewProgressActionUpdate();
    void ReportAddMilestonesActionExecute();
    void ReportAddMilestonesActionUpdate();
    // A help request of the platform: opens the default topic (no control has a context).
    bool FormHelp();
    // Appends a block of the current parameters to the report pane.
    void AddReport();

signals:
    // The window has closed and written its settings; the program ends.
    void closed();
    // A recalculation has run to its end and the prediction rows show its results.
    void recalculated();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    using Handler = void (MainForm::*)();

    void FormCreate();
    void FormClose();
    void buildLayout();
    void buildCommands();
    void runUpdateHandlers();
    // The target kind commands: the kind is the one the command's row of the table names.
    void chooseTargetOf(Handler command);
    void checkTargetOf(Handler command);
    // Commands that read the parameters first commit the edit in progress; false when it
    // was refused (its editor stays open with the message) and the command must not run.
    bool commitPendingEdit();
    void showWorkingTime();
    // The open project in the title bar, its achieved rate in the status bar, its picture
    // on the chart.
    void showProject();
    void showProgressFigures();

    MainFormEnvironment m_environment;
    kestrun::JobParameters m_parameters{};
    std::unique_ptr<PropertiesStore> m_store;
    // Read at start-up, written at close; a feature adds its own section here.
    SettingsSections m_settingsSections;
    WindowPlacement *m_placement = nullptr;

    std::unique_ptr<ImageList> m_images;
    QFrame *GridPanelMain = nullptr;
    VerticalGrid *VGridIn = nullptr;
    QFrame *PanelRight = nullptr;
    VerticalGrid *VGridOut = nullptr;
    HotZoneSplitter *Splitter = nullptr;
    QPlainTextEdit *ReportMemo = nullptr;
    MainStatusBar *StatusBar = nullptr;
    WorkingTimeSection m_workingTime;
    std::unique_ptr<ParameterBinding> m_binding;
    QObject *ActionList = nullptr;
    QActionGroup *m_targetKinds = nullptr; // exactly one checked while Target is a kind
    BarManager *m_bars = nullptr;
    std::unique_ptr<ReportPane> m_report;
    ChartCompanion *m_chart = nullptr;
    ProjectCompanion *m_project = nullptr;
};
