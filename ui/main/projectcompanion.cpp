// SPDX-License-Identifier: MIT
#include "ui/main/projectcompanion.h"

#include "core/error.h"
#include "core/milestoneblock.h"
#include "core/progressentries.h"
#include "ui/dialogs/savefiledialog.h"
#include "ui/progress/crewstartdialog.h"
#include "ui/progress/progresswindow.h"
#include "ui/progress/projectsession.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The settings section that holds the Progress window's visibility and geometry.
constexpr const char *kProgressSection = "Progress";
// The same filter serves both the New Project and the Open Project dialog.
const QString kProjectFilter = QStringLiteral("Kestrun Projects (*.kestrun);;All Files (*)");

} // namespace

QString ProjectDialogs::newProjectDialog(QWidget *owner, const QString &proposed)
{
    return SaveFileDialog::getSaveFileName(owner, QStringLiteral("New Project"), proposed, kProjectFilter);
}

QString ProjectDialogs::openProjectDialog(QWidget *owner, const QString &folder)
{
    return QFileDialog::getOpenFileName(owner, QStringLiteral("Open Project"), folder, kProjectFilter);
}

std::optional<kestrun::CrewStart> ProjectDialogs::confirmStartDialog(QWidget *owner,
                                                                    const kestrun::CrewStart &proposed,
                                                                    const kestrun::RegionalSettings &settings)
{
    return confirmCrewStart(owner, proposed, settings);
}

ProjectCompanion::ProjectCompanion(Wiring wiring, QObject *parent)
    : QObject(parent), m_wiring(std::move(wiring)), m_session(new ProjectSession(this))
{
    // The session's signals are forwarded unchanged, so listeners connect only to the companion.
    connect(m_session, &ProjectSession::projectChanged, this, &ProjectCompanion::projectChanged);
    connect(m_session, &ProjectSession::figuresChanged, this, &ProjectCompanion::figuresChanged);
}

ProjectCompanion::~ProjectCompanion()
{
    // The Progress window is the owner's child and would outlive the session its tables
    // read (a child of this object): it goes first.
    delete m_window.data();
}

bool ProjectCompanion::isProgressVisible() const
{
    // The QPointer is null until built() runs, and again once the window is destroyed elsewhere.
    return m_window && m_window->isVisible();
}

QString ProjectCompanion::titleText() const
{
    if (!m_session->isOpen())
        return {};
    return m_session->isReadOnly() ? tr("%1 (read-only)").arg(m_session->displayName()) : m_session->displayName();
}

QString ProjectCompanion::folder() const
{
    // The folder of the open project, else of the project remembered in the section, else the home
    // folder. For "/work/A/Job.kestrun" this gives "/work/A".
    const QString last = m_session->isOpen() ? m_session->path() : m_section.path();
    return last.isEmpty() ? QDir::homePath() : QFileInfo(last).absolutePath();
}

void ProjectCompanion::newProject(const kestrun::JobParameters &parameters)
{
    QString path = m_wiring.dialogs.chooseNewFile(m_wiring.owner, folder() + QStringLiteral("/Project.kestrun"));
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets ".kestrun", so "Job" becomes "Job.kestrun"; the existence
    // check below tests this final path.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".kestrun");
    // The proposed start comes from the parameters, with the direction of laying derived from
    // PredictDistance.
    const kestrun::CrewStart proposed =
        kestrun::crewStartFrom(parameters, directionOfParameters(parameters.PredictDistance));
    const auto start = m_wiring.dialogs.confirmStart(m_wiring.owner, proposed, m_wiring.regionalSettings);
    // Cancelling the confirmation drops the command before the session is touched.
    if (!start)
        return;
    // The save dialog has asked before an existing file is replaced.
    m_session->create(path, *start, QFileInfo::exists(path));
    // The section records the session's own path, not the chosen one, so "[Project]" names what
    // the session holds.
    m_section.setPath(m_session->path());
    showProgress();
}

void ProjectCompanion::openProject()
{
    const QString path = m_wiring.dialogs.chooseFileToOpen(m_wiring.owner, folder());
    if (path.isEmpty())
        return;
    m_session->open(path);
    m_section.setPath(m_session->path());
    // A new or opened project always brings the Progress window forward, building it if needed.
    showProgress();
}

void ProjectCompanion::closeProject()
{
    if (!m_session->isOpen())
        return;
    m_session->close();
    // Clearing the path means the next start opens no project.
    m_section.setPath(QString());
}

ProgressWindow *ProjectCompanion::built()
{
    // The window is built once and then reused; if it was destroyed, the QPointer is null and a
    // new one is built.
    if (m_window)
        return m_window;
    m_window = new ProgressWindow(
        *m_session,
        ProgressEnvironment{
            .errorHandler = [this](const QString &message) { m_wiring.ownedErrorHandler(m_window)(message); },
            .regionalSettings = m_wiring.regionalSettings,
            .now = m_wiring.now,
            .chooseOpenFile = m_wiring.dialogs.chooseCsvToOpen,
            .chooseSaveFile = m_wiring.dialogs.chooseCsvToSave,
            .chooseForecast = m_wiring.dialogs.chooseForecast,
            .commitPendingEdit = m_wiring.commitPendingEdit,
            .applyForecast = m_wiring.applyForecast,
            .showHelp = m_wiring.showHelp,
        },
        m_wiring.owner);
    // The placement read from "[Progress]" is applied once, when the window is built, and then
    // dropped; from here on writeSettings reads the window itself.
    if (m_stored && m_stored->geometry.isValid())
        m_window->restoreGeometry(m_stored->geometry);
    m_stored.reset();
    connect(m_window, &ProgressWindow::visibilityChanged, this, &ProjectCompanion::progressVisibilityChanged);
    return m_window;
}

void ProjectCompanion::showProgress()
{
    ProgressWindow *window = built();
    window->show();
    // raise and activateWindow bring forward a window that is already shown but lies behind
    // others.
    window->raise();
    window->activateWindow();
}

void ProjectCompanion::toggleProgress()
{
    if (isProgressVisible())
        m_window->hide();
    else
        showProgress();
}

// Unlike showProgress, the window is only shown, not raised or activated, and m_showAtStart is
// cleared so a second call does nothing.
void ProjectCompanion::showProgressAtStart()
{
    if (!m_showAtStart)
        return;
    m_showAtStart = false;
    built()->show();
}

std::vector<std::string> ProjectCompanion::milestoneBlock(std::string_view title, kestrun::DateTime now) const
{
    if (!m_session->isOpen())
        throw kestrun::Error("No project is open: choose File > New Project or File > Open Project first");
    const kestrun::ProgressFigures *figures = m_session->figures();
    // Figures are null when they cannot be computed; the session's error text then becomes the
    // thrown message.
    if (!figures)
        throw kestrun::Error(m_session->figuresError().toStdString());
    return kestrun::RenderMilestoneBlock(m_session->milestones(), figures->milestones, title, now,
                                         m_wiring.regionalSettings);
}

void ProjectCompanion::follow(const kestrun::JobParameters &parameters, const kestrun::WorkCalendar &calendar)
{
    // The predicted moment is kept for picture(), which draws the plans up to it.
    m_until = parameters.PredictDateTime;
    m_session->setParameters(parameters, calendar);
}

ProgressPicture ProjectCompanion::picture() const
{
    return progressPictureOf(*m_session, m_until, m_wiring.regionalSettings);
}

std::optional<MainStatusBar::AchievedRate> ProjectCompanion::achievedRate() const
{
    if (!m_session->isOpen())
        return std::nullopt;
    const kestrun::ProgressFigures *figures = m_session->figures();
    // Missing figures give no seven-day rate, but the crew's pipe length is still passed.
    return MainStatusBar::AchievedRate{.lastSevenDays = figures ? figures->rates.lastSevenDays : std::nullopt,
                                       .pipeLength = m_session->crew()->crew.start.pipeLength};
}

void ProjectCompanion::readSettings(const IniDocument &document)
{
    m_section = ProjectSection::read(document);
    std::optional<WindowSectionPlacement> stored = readWindowSection(document, kProgressSection);
    // Show at start only when the section exists and records the window as visible.
    m_showAtStart = stored && stored->visible;
    // If the window already exists its geometry is restored now; otherwise the placement waits in
    // m_stored for built().
    if (m_window && stored && stored->geometry.isValid())
        m_window->restoreGeometry(stored->geometry);
    else
        m_stored = std::move(stored);
    // The last project is reopened only after the section has been read, because it supplies the
    // path.
    reopenLastProject(*m_session, m_section, m_wiring.errorHandler);
}

void ProjectCompanion::writeSettings(IniDocument &document) const
{
    m_section.writeTo(document);
    if (m_window) {
        // The window decides through isPlacementKept whether its section is written at all; either
        // way the stored placement is not used here.
        if (m_window->isPlacementKept())
            writeWindowSection(document, kProgressSection,
                               {.visible = m_window->isVisible(), .geometry = m_window->geometry()});
        return;
    }
    // Never shown in this run: the section as the window would write it, hidden.
    if (m_stored)
        writeWindowSection(document, kProgressSection,
                           {.visible = false,
                            .geometry = m_stored->geometry.isValid() ? m_stored->geometry
                                                                     : QRect(QPoint(), ProgressWindow::kDesignSize)});
}
