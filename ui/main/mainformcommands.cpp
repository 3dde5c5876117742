// SPDX-License-Identifier: MIT
// The main window's commands: the action list and the bars built from the command table,
// and the handlers named after the actions.
#include "ui/main/mainform.h"

#include "core/reportblock.h"
#include "support/helpsystem.h"
#include "support/sendmail.h"
#include "ui/bars/barmanager.h"
#include "ui/dialogs/helpaboutform.h"
#include "ui/dialogs/productionratedialog.h"
#include "ui/dialogs/recommendconfirmation.h"
#include "ui/dialogs/workcalendardialog.h"
#include "ui/grid/verticalgrid.h"
#include "ui/main/chartcompanion.h"
#include "ui/main/commands.h"
#include "ui/main/mainbars.h"
#include "ui/main/mainstatusbar.h"
#include "ui/main/targetcommands.h"
#include "ui/progress/projectsession.h"
#include "ui/widgets/imagelist.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>

// Makes one QAction per row of the command table, parented to ActionList, then builds the bars
// from them. It must run before anything calls action() or m_bars: the constructor takes the
// chart's icon from ViewChartAction right after this, and FormCreate reads the Predict submenu's
// tag.
void MainForm::buildCommands()
{
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    // A QActionGroup is exclusive by default, so checking one target kind's action unchecks
    // whichever kind was checked before.
    m_targetKinds = new QActionGroup(ActionList);
    QList<BarCommand> barCommands;
    for (const CommandSpec &command : commands()) {
        auto *action = new QAction(ActionList);
        action->setObjectName(QLatin1String(command.action));
        action->setText(QLatin1String(command.caption));
        action->setToolTip(QLatin1String(command.hint));
        // Rows with Picture::None get no icon. For the rest, the enumeration value is the index
        // into the image list, which is built in the same order.
        if (command.picture != Picture::None)
            action->setIcon(m_images->icon(static_cast<int>(command.picture)));
        action->setCheckable(command.checkable);
        if (command.targetKind)
            m_targetKinds->addAction(action);
        // Only the first character is tested: a row that leaves the shortcut at its default empty
        // string gets no key sequence.
        if (*command.shortcut) {
            action->setShortcut(QKeySequence(QLatin1String(command.shortcut)));
            // Also while an editor of the grid has the focus.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        // The handler pointer is captured by value for each action. guarded hands any error to the
        // error handler. Every update handler then runs, so check marks and enabled states follow
        // what the command changed.
        connect(action, &QAction::triggered, this, [this, execute = command.execute] {
            guarded(m_environment.errorHandler, [this, execute] { (this->*execute)(); });
            // A checked-style command shows the state its update rule derives, not a toggle.
            runUpdateHandlers();
        });
        // The bar item gets the table's item name, the name stored layouts use, not the action's
        // object name.
        barCommands.push_back({QLatin1String(command.item), action, QLatin1String(command.category),
                               command.newerThanStoredLayouts});
    }
    // All actions exist before this call, because buildMainBars links every menu and toolbar to
    // items by name. It throws kestrun::Error for a link that names no item.
    m_bars = buildMainBars(this, barCommands, m_environment.errorHandler);
    connect(m_bars, &BarManager::updateRequested, this, &MainForm::runUpdateHandlers);
}

// Walks the table in order and calls each row's update handler; rows without one are skipped.
void MainForm::runUpdateHandlers()
{
    for (const CommandSpec &command : commands())
        if (command.update)
            (this->*command.update)();
}

QAction *MainForm::action(const char *name) const
{
    // Direct children only: the target-kind QActionGroup is also a child of ActionList. Returns
    // null when no action has that name.
    return ActionList->findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

int MainForm::predictionMenuTag() const
{
    // ApplyPredictTarget writes the tag as the Target's int value. FormCreate reads it back after
    // the settings are restored and keeps only the low byte.
    return m_bars->item(QStringLiteral("PredictionMenu"))->tag();
}

bool MainForm::commitPendingEdit()
{
    return VGridIn->commitEditing();
}

// Target kinds: set Target and show its rows; the prediction stays until the next edit.
// A value still being typed goes in first: the kind may hide the row it is typed in.
void MainForm::chooseTargetOf(Handler command)
{
    // When the grid refuses the pending edit, its editor stays open with the message and the
    // target kind is left unchanged.
    if (!commitPendingEdit())
        return;
    // The handler's own address picks its row of the target kinds. No recalculation runs here; the
    // prediction stays until the next edit.
    m_parameters.Target = targetCommandOf(command).target;
    ApplyPredictTarget();
}

void MainForm::checkTargetOf(Handler command)
{
    const TargetCommand &kind = targetCommandOf(command);
    // Runs for each kind on every update. Only the kind equal to Target is checked, and the
    // exclusive group keeps the others clear.
    action(kind.action)->setChecked(m_parameters.Target == kind.target);
}

// Each of these handlers passes its own address, so renaming one means renaming its table
// reference as well.
void MainForm::PredictKPActionExecute() { chooseTargetOf(&MainForm::PredictKPActionExecute); }
void MainForm::PredictDistanceActionExecute() { chooseTargetOf(&MainForm::PredictDistanceActionExecute); }
void MainForm::PredictFJActionExecute() { chooseTargetOf(&MainForm::PredictFJActionExecute); }
void MainForm::PredictNumFJActionExecute() { chooseTargetOf(&MainForm::PredictNumFJActionExecute); }
void MainForm::PredictDateTimeActionExecute() { chooseTargetOf(&MainForm::PredictDateTimeActionExecute); }
void MainForm::PredictDaysHoursActionExecute() { chooseTargetOf(&MainForm::PredictDaysHoursActionExecute); }
void MainForm::PredictKPActionUpdate() { checkTargetOf(&MainForm::PredictKPActionUpdate); }
void MainForm::PredictDistanceActionUpdate() { checkTargetOf(&MainForm::PredictDistanceActionUpdate); }
void MainForm::PredictFJActionUpdate() { checkTargetOf(&MainForm::PredictFJActionUpdate); }
void MainForm::PredictNumFJActionUpdate() { checkTargetOf(&MainForm::PredictNumFJActionUpdate); }
void MainForm::PredictDateTimeActionUpdate() { checkTargetOf(&MainForm::PredictDateTimeActionUpdate); }
void MainForm::PredictDaysHoursActionUpdate() { checkTargetOf(&MainForm::PredictDaysHoursActionUpdate); }

void MainForm::PredictWorkingTimeActionExecute()
{
    if (!commitPendingEdit())
        return;
    // The dialog edits a draft together with values the settings file held but could not read. An
    // empty result means it was cancelled, and the calendar stays as it was.
    const auto chosen = editWorkCalendar(this, m_workingTime.draft(), m_environment.regionalSettings,
                                         m_parameters.BaselineDate, m_workingTime.unreadValues());
    if (!chosen)
        return;
    m_workingTime.setCalendar(*chosen);
    showWorkingTime();
    // The new calendar is stored and shown before recalculating, so an error thrown by Recalculate
    // still leaves the calendar in place.
    Recalculate();
}

void MainForm::PredictRateActionExecute()
{
    if (!commitPendingEdit())
        return;
    // An empty result means the dialog was cancelled and nothing is entered.
    const std::optional<double> beadingTime = editProductionRate(
        this, {m_parameters, workCalendar(), m_environment.regionalSettings, m_environment.errorHandler});
    // The value goes in as an edit of the beading time row, so it is validated, stored,
    // recalculated and committed exactly as a typed one.
    if (beadingTime)
        m_binding->enterValue(&kestrun::JobParameters::BeadingTime, *beadingTime);
}

void MainForm::FileExitActionExecute()
{
    close();
}

void MainForm::FileNewProjectActionExecute()
{
    // The crew starts at the Baseline rows: a pending edit of them counts.
    if (commitPendingEdit())
        m_project->newProject(m_parameters);
}

void MainForm::FileOpenProjectActionExecute() { m_project->openProject(); }
void MainForm::FileCloseProjectActionExecute() { m_project->closeProject(); }
void MainForm::FileCloseProjectActionUpdate()
{
    // Enabled only while a project session is open.
    action("FileCloseProjectAction")->setEnabled(m_project->session().isOpen());
}
void MainForm::ViewProgressActionExecute() { m_project->toggleProgress(); }
void MainForm::ViewProgressActionUpdate() { action("ViewProgressAction")->setChecked(m_project->isProgressVisible()); }

void MainForm::ReportAddMilestonesActionUpdate()
{
    action("ReportAddMilestonesAction")->setEnabled(m_project->session().isOpen());
}

void MainForm::ReportAddMilestonesActionExecute()
{
    // The forecasts run from the parameters: a pending edit of them counts.
    if (!commitPendingEdit())
        return;
    // The block carries the program's display name and the current time from the environment's
    // clock.
    m_report->appendLines(
        m_project->milestoneBlock(QGuiApplication::applicationDisplayName().toStdString(), m_environment.now()));
}

void MainForm::AddReport()
{
    // Renders the current parameters with the regional settings and the working calendar, so the
    // block matches what the prediction used.
    m_report->appendLines(kestrun::RenderReportBlock(m_parameters, QGuiApplication::applicationDisplayName().toStdString(),
                                                     m_environment.now(), m_environment.regionalSettings,
                                                     workCalendar()));
}

void MainForm::ReportAddActionExecute()
{
    if (!commitPendingEdit())
        return;
    AddReport();
    // Paired with clearKept in ReportClearActionExecute: clearing the report also clears what the
    // chart kept.
    m_chart->keepCurrent();
}

void MainForm::ReportSaveActionExecute()
{
    const QString path = m_environment.chooseReportFile(this, m_report->lastFileName());
    // An empty path means no file was chosen, and the last file name stays as it was.
    if (path.isEmpty())
        return;
    // The name is remembered before saving, so the next dialog offers it even if this save fails.
    m_report->setLastFileName(path);
    m_report->save(path);
}

void MainForm::ReportClipboardActionExecute() { m_report->copyToClipboard(); }

void MainForm::ReportClearActionExecute()
{
    m_report->clear();
    m_chart->clearKept();
}

// ViewStatusbarActionUpdate derives its check mark from isHidden, so the menu follows this toggle.
void MainForm::ViewStatusbarActionExecute() { StatusBar->setHidden(!StatusBar->isHidden()); }
void MainForm::ViewStatusbarActionUpdate() { action("ViewStatusbarAction")->setChecked(!StatusBar->isHidden()); }
void MainForm::ViewChartActionExecute() { m_chart->toggle(); }
void MainForm::ViewChartActionUpdate() { action("ViewChartAction")->setChecked(m_chart->isVisible()); }

ChartWindow *MainForm::chartWindow() const
{
    return m_chart->window();
}

void MainForm::HelpContentsActionExecute()
{
    if (m_environment.help)
        m_environment.help->showContents();
}

bool MainForm::FormHelp()
{
    if (m_environment.help)
        m_environment.help->showDefaultTopic();
    // Returns true whether or not a help system is configured.
    return true;
}

void MainForm::FeedbackFeatureRequestActionExecute() { sendMailMessage(this, featureRequestMail(), m_environment.mailOpener); }
void MainForm::FeedbackBugReportActionExecute() { sendMailMessage(this, bugReportMail(), m_environment.mailOpener); }

void MainForm::HelpRecommendActionExecute()
{
    // Nothing is sent unless the user confirms.
    if (confirmRecommendation(this))
        sendMailMessage(this, recommendMail(), m_environment.mailOpener);
}

void MainForm::HelpAboutActionExecute()
{
    HelpAboutForm::showAboutBox(this);
}
