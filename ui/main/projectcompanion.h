// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/progressentry.h"
#include "core/regionalsettings.h"
#include "core/workcalendar.h"
#include "ui/main/chartsettings.h"
#include "ui/main/mainstatusbar.h"
#include "ui/progress/forecastfromprogress.h"
#include "ui/progress/progresschart.h"
#include "ui/progress/progresswindow.h"
#include "ui/progress/projectsection.h"
#include "ui/widgets/errorhandler.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument;
class ProjectSession;
class QWidget;

// The dialogs of the project commands; tests pass their own.
struct ProjectDialogs {
    // New Project: the file to make, a name proposed; empty when cancelled. The dialog has
    // asked before an existing file is replaced.
    std::function<QString(QWidget *owner, const QString &proposed)> chooseNewFile = newProjectDialog;
    // Open Project: the file to open; empty when cancelled.
    std::function<QString(QWidget *owner, const QString &folder)> chooseFileToOpen = openProjectDialog;
    // The crew's start of a new project, confirmed with its direction of laying.
    std::function<std::optional<kestrun::CrewStart>(QWidget *owner, const kestrun::CrewStart &proposed,
                                                    const kestrun::RegionalSettings &settings)>
        confirmStart = confirmStartDialog;
    // The Progress window's CSV and forecast dialogs; none: the standard ones.
    std::function<QString(QWidget *owner, const QString &caption, const QString &filter)> chooseCsvToOpen = {};
    std::function<QString(QWidget *owner, const QString &caption, const QString &proposed, const QString &filter)>
        chooseCsvToSave = {};
    std::function<std::optional<ForecastRate>(QWidget *owner, const ProjectSession &session)> chooseForecast = {};

    static QString newProjectDialog(QWidget *owner, const QString &proposed);
    static QString openProjectDialog(QWidget *owner, const QString &folder);
    static std::optional<kestrun::CrewStart> confirmStartDialog(QWidget *owner, const kestrun::CrewStart &proposed,
                                                               const kestrun::RegionalSettings &settings);
};

// The project beside the main window: the open project file, the Progress window (built
// the first time it is needed: View > Progress, a new or opened project, or a settings
// file that says it was shown at the last close), the project's picture on the chart, and
// the settings file's sections "[Project]" (the project to open at the next start) and
// "[Progress]" (the window's place), each written only once it was used.
class ProjectCompanion : public QObject {
    Q_OBJECT

public:
    // What it needs from the main window.
    struct Wiring {
        QWidget *owner = nullptr; // the main window: dialogs over it, the Progress window beside it
        ErrorHandler errorHandler;
        // The Progress window's errors show over it.
        std::function<ErrorHandler(QWidget *owner)> ownedErrorHandler;
        kestrun::RegionalSettings regionalSettings;
        std::function<kestrun::DateTime()> now;
        ProjectDialogs dialogs;
        // Commands that read the parameters commit a pending edit first; false: refused.
        std::function<bool()> commitPendingEdit;
        // Forecast from Progress: the rows entered through their own edit path.
        std::function<bool(const BaselineForecast &forecast)> applyForecast;
        // F1 in the Progress window: the guide's page on keeping progress.
        std::function<void()> showHelp;
    };

    explicit ProjectCompanion(Wiring wiring, QObject *parent = nullptr);
    ~ProjectCompanion() override;

    ProjectSession &session() const { return *m_session; }
    // The Progress window; null until it is first needed.
    ProgressWindow *window() const { return m_window; }
    bool isProgressVisible() const;
    // What the title bar says of the project: its file name (and that it is read-only);
    // empty without one.
    QString titleText() const;

    // File > New Project: the crew starts at the parameters' baseline, with their linepipe
    // length, laying the way their prediction goes (the user confirms or turns it).
    void newProject(const kestrun::JobParameters &parameters);
    // File > Open Project and File > Close Project.
    void openProject();
    void closeProject();
    // View > Progress: shows the window, raised and active, or hides it.
    void toggleProgress();
    // Shows the window again when it was shown at the last close (once).
    void showProgressAtStart();
    // Report > Add Milestones: the block of the project's milestones. Throws kestrun::Error
    // without a project, or when its figures cannot be computed.
    std::vector<std::string> milestoneBlock(std::string_view title, kestrun::DateTime now) const;

    // The prediction as it stands, and its calendar: the milestones' forecasts follow, and
    // the plans are drawn to its predicted moment.
    void follow(const kestrun::JobParameters &parameters, const kestrun::WorkCalendar &calendar);
    // The project's picture for the chart; empty without a project.
    ProgressPicture picture() const;
    // The rate of the last seven days for the status bar; none without a project.
    std::optional<MainStatusBar::AchievedRate> achievedRate() const;

    // "[Project]" opens the last project (a file gone or refused is reported once);
    // "[Progress]" places the window. Written after the other sections, and only once used.
    void readSettings(const IniDocument &document);
    void writeSettings(IniDocument &document) const;

signals:
    // A project was made, opened or closed.
    void projectChanged();
    // The figures changed (an edit, new parameters, another project): the chart's picture
    // and the status bar follow.
    void figuresChanged();
    // The Progress window has been shown or hidden.
    void progressVisibilityChanged(bool visible);

private:
    ProgressWindow *built();
    void showProgress();
    QString folder() const;

    Wiring m_wiring;
    ProjectSession *m_session;
    QPointer<ProgressWindow> m_window;
    ProjectSection m_section;
    std::optional<WindowSectionPlacement> m_stored; // "[Progress]", until the window is built
    bool m_showAtStart = false;
    kestrun::DateTime m_until = 0; // the prediction's moment: the plans are drawn to it
};
