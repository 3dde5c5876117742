// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/regionalsettings.h"
#include "ui/main/parameterbinding.h"
#include "ui/main/reportpane.h"
#include "ui/main/settingssections.h"
#include "support/sendmail.h"
#include "support/wholefile.h"
#include "support/workingtimesection.h"
#include "ui/widgets/errorhandler.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class BarManager;
class ChartWindow;
class HelpSystem;
class HotZoneSplitter;
class QAction;
class PropertiesStore;
class ImageList;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class VerticalGrid;

// What the main window needs from outside; the program passes the real ones, tests their
// own (a recorder for errors, fixed regional settings, a settings file in a temporary folder).
struct MainFormEnvironment {
    ErrorHandler errorHandler;
    kestrun::RegionalSettings regionalSettings;
    QString settingsFile;                   // the path of kestrun.ini, read at start-up, written at close
    std::function<kestrun::DateTime()> now; // local date-time, for report blocks
    HelpSystem *help = nullptr;             // the help calls; none: help commands do nothing
    AddressOpener mailOpener = desktopAddressOpener();
    // The save dialog: proposes a name, returns the chosen path or an empty text when cancelled.
    std::function<QString(QWidget *owner, const QString &proposed)> chooseReportFile = {};
    // The chart's export dialog, the same way; none: the standard "Export Chart" dialog.
    std::function<QString(QWidget *owner, const QString &proposed)> chooseChartFile = {};
    // The same handler with its box owned by the given window (the chart's errors show over
    // the chart and hand the focus back to it); none: errorHandler.
    std::function<ErrorHandler(QWidget *owner)> ownedErrorHandler = {};
    // The system calls that put the settings file and saved reports on disk.
    WholeFileCalls fileCalls = {};
};

// The main window: owns the job parameters and every component that lives longer than one
// command. Construction runs FormCreate; the window is not shown yet.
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
    ChartWindow *chartWindow() const { return m_chart; }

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
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void buildLayout();
    void buildStatusBar();
    void buildRatePanel();
    void showProductionRate();
    void buildCommands();
    void runUpdateHandlers();
    void choosePredictTarget(kestrun::PredictTarget target);
    void checkPredictTarget(kestrun::PredictTarget target);
    void LoadBarLayout(const IniDocument &document);
    void SaveBarLayout(IniDocument &document) const;
    void buildChart();
    // Shows the chart: beside the main window the first time, else where it stood, within
    // the screen.
    void showChart();
    // The chart shown at the last close, shown again (once).
    void showChartAtStart();
    // The chart window's section "[Chart]" of the settings file, after the toolbar layout;
    // written only once the chart has been used or the file had it.
    void LoadChartPlacement(const IniDocument &document);
    void SaveChartPlacement(IniDocument &document) const;
    void buildWorkingTimePanel();
    void LoadWorkingTime(const IniDocument &document);
    void showWorkingTime();

    void applyRestoredSize();
    // Takes the window manager's frame from the shown window; false while there is none.
    bool learnFrame();
    // Once the first frame is known: applies the restored outer size again and centres.
    void takeFirstFrame();
    // Places the client area so that the frame stands centred in the screen's available area.
    void placeCentred();
    // For a moment after the first frame: back to the restored size and the centre if the
    // window manager framed or placed the window differently.
    void keepFirstPlace();
    static constexpr int kSettleTicks = 50; // ten-millisecond looks after the first frame
    // The outer bounds that the settings file keeps.
    QRect outerBounds() const;

    MainFormEnvironment m_environment;
    std::unique_ptr<PropertiesStore> m_store;
    // Read at start-up, written at close; a feature adds its own section here.
    SettingsSections m_settingsSections;
    QPoint m_storedTopLeft;
    QSize m_restoredOuterSize{-1, -1};
    bool m_shown = false;
    QMargins m_frameMargins;      // the last frame the window manager put around the window
    bool m_awaitingFrame = false; // shown, restored size applied before the frame was known
    QSize m_appliedOuterSize;     // what applyRestoredSize() aimed at, and the client size it gave
    QSize m_appliedClientSize;
    QRect m_centredClient; // where placeCentred() put the client area
    kestrun::JobParameters m_parameters{};

    std::unique_ptr<ImageList> m_images;
    QFrame *GridPanelMain = nullptr;
    VerticalGrid *VGridIn = nullptr;
    QFrame *PanelRight = nullptr;
    VerticalGrid *VGridOut = nullptr;
    HotZoneSplitter *Splitter = nullptr;
    QPlainTextEdit *ReportMemo = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *m_statusFirstPanel = nullptr;
    QLabel *m_statusSecondPanel = nullptr;
    QLabel *m_statusRatePanel = nullptr;
    QLabel *m_statusWorkingTime = nullptr;
    WorkingTimeSection m_workingTime;
    std::unique_ptr<ParameterBinding> m_binding;
    QObject *ActionList = nullptr;
    BarManager *m_bars = nullptr;
    std::unique_ptr<ReportPane> m_report;
    ChartWindow *m_chart = nullptr;
    bool m_chartShownAtStart = false;
    bool m_chartPlaced = false;
    bool m_chartPlacementKept = false;
};
