// SPDX-License-Identifier: MIT
// The main window's commands: building the action list and the bars, and the handlers
// named after the actions.
#include "ui/main/mainform.h"

#include "core/reportblock.h"
#include "support/helpsystem.h"
#include "ui/dialogs/helpaboutform.h"
#include "ui/dialogs/savefiledialog.h"
#include "support/sendmail.h"
#include "support/settingsfile.h"
#include "ui/main/chartsettings.h"
#include "ui/main/chartwindow.h"
#include "ui/main/commands.h"
#include "ui/main/mainbars.h"
#include "ui/main/targetcommands.h"
#include "ui/bars/barmanager.h"
#include "ui/widgets/imagelist.h"
#include "ui/widgets/windowplacement.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

using kestrun::PredictTarget;

void MainForm::buildCommands()
{
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    QList<BarCommand> barCommands;
    for (const CommandSpec &command : commands()) {
        auto *action = new QAction(ActionList);
        action->setObjectName(QLatin1String(command.action));
        action->setText(QLatin1String(command.caption));
        action->setToolTip(QLatin1String(command.hint));
        if (command.picture >= 0)
            action->setIcon(m_images->icon(command.picture));
        action->setCheckable(command.checkable);
        if (*command.shortcut) {
            action->setShortcut(QKeySequence(QLatin1String(command.shortcut)));
            // Also while an editor of the grid has the focus.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        const auto execute = command.execute;
        connect(action, &QAction::triggered, this, [this, execute] {
            guarded(m_environment.errorHandler, [this, execute] { (this->*execute)(); });
            // A checked-style command shows the state its update rule derives, not a toggle.
            runUpdateHandlers();
        });
        barCommands.push_back({QLatin1String(command.item), action, QLatin1String(command.category),
                               command.newerThanStoredLayouts});
    }
    m_bars = buildMainBars(this, barCommands, m_environment.errorHandler);
    m_bars->setUpdateHandler([this] { runUpdateHandlers(); });
}

void MainForm::runUpdateHandlers()
{
    for (const CommandSpec &command : commands())
        if (command.update)
            (this->*command.update)();
}

QAction *MainForm::action(const char *name) const
{
    return ActionList->findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

int MainForm::predictionMenuTag() const
{
    return m_bars->item(QStringLiteral("PredictionMenu"))->tag();
}

void MainForm::LoadBarLayout(const IniDocument &document)
{
    m_bars->loadLayout(document, QLatin1String(kBarLayoutPrefix));
}

void MainForm::SaveBarLayout(IniDocument &document) const
{
    m_bars->saveLayout(document, QLatin1String(kBarLayoutPrefix));
}

// Target kinds: set Target and show its rows; the prediction stays until the next edit.
void MainForm::choosePredictTarget(PredictTarget target)
{
    m_parameters.Target = target;
    ApplyPredictTarget();
}

void MainForm::checkPredictTarget(PredictTarget target)
{
    action(targetCommand(target).action)->setChecked(m_parameters.Target == target);
}

void MainForm::PredictKPActionExecute() { choosePredictTarget(PredictTarget::ptKP); }
void MainForm::PredictDistanceActionExecute() { choosePredictTarget(PredictTarget::ptDistance); }
void MainForm::PredictFJActionExecute() { choosePredictTarget(PredictTarget::ptFJ); }
void MainForm::PredictNumFJActionExecute() { choosePredictTarget(PredictTarget::ptNumFJ); }
void MainForm::PredictDateTimeActionExecute() { choosePredictTarget(PredictTarget::ptDateTime); }
void MainForm::PredictDaysHoursActionExecute() { choosePredictTarget(PredictTarget::ptDaysHours); }
void MainForm::PredictKPActionUpdate() { checkPredictTarget(PredictTarget::ptKP); }
void MainForm::PredictDistanceActionUpdate() { checkPredictTarget(PredictTarget::ptDistance); }
void MainForm::PredictFJActionUpdate() { checkPredictTarget(PredictTarget::ptFJ); }
void MainForm::PredictNumFJActionUpdate() { checkPredictTarget(PredictTarget::ptNumFJ); }
void MainForm::PredictDateTimeActionUpdate() { checkPredictTarget(PredictTarget::ptDateTime); }
void MainForm::PredictDaysHoursActionUpdate() { checkPredictTarget(PredictTarget::ptDaysHours); }

void MainForm::FileExitActionExecute()
{
    close();
}

void MainForm::AddReport()
{
    const kestrun::DateTime now = m_environment.now ? m_environment.now() : 0.0;
    m_report->appendLines(kestrun::RenderReportBlock(m_parameters,
                                                     QGuiApplication::applicationDisplayName().toStdString(), now,
                                                     m_environment.regionalSettings, m_workingTime.calendar()));
}

void MainForm::ReportAddActionExecute()
{
    AddReport();
    m_chart->addEarlier();
}

void MainForm::ReportSaveActionExecute()
{
    const QString path = m_environment.chooseReportFile
                             ? m_environment.chooseReportFile(this, m_report->lastFileName())
                             : SaveFileDialog::getSaveFileName(this, QStringLiteral("Save Report"),
                                                               m_report->lastFileName(),
                                                               QStringLiteral("Text Files (*.txt)"));
    if (path.isEmpty())
        return;
    m_report->setLastFileName(path);
    m_report->save(path);
}

void MainForm::ReportClipboardActionExecute()
{
    m_report->copyToClipboard();
}

void MainForm::ReportClearActionExecute()
{
    m_report->clear();
    m_chart->clearEarlier();
}

void MainForm::ViewStatusbarActionExecute()
{
    StatusBar->setHidden(!StatusBar->isHidden());
}

void MainForm::ViewStatusbarActionUpdate()
{
    action("ViewStatusbarAction")->setChecked(!StatusBar->isHidden());
}

void MainForm::buildChart()
{
    m_chart = new ChartWindow(
        {
            .errorHandler =
                [this](const QString &message) {
                    if (m_environment.ownedErrorHandler)
                        m_environment.ownedErrorHandler(m_chart)(message);
                    else if (m_environment.errorHandler)
                        m_environment.errorHandler(message);
                },
            .regionalSettings = m_environment.regionalSettings,
            .now = m_environment.now,
            .chooseExportFile = m_environment.chooseChartFile,
        },
        this);
    m_chart->setWindowIcon(action("ViewChartAction")->icon());
    // Once shown, the chart's place is kept in the settings file.
    connect(m_chart, &ChartWindow::visibilityChanged, this, [this](bool visible) {
        m_chartPlacementKept = m_chartPlacementKept || visible;
        runUpdateHandlers();
    });
}

void MainForm::ViewChartActionExecute()
{
    if (m_chart->isVisible()) {
        m_chart->hide();
        return;
    }
    showChart();
    m_chart->raise();
    m_chart->activateWindow();
}

void MainForm::showChart()
{
    if (m_chartPlaced)
        keepWindowOnScreen(m_chart);
    else
        placeWindowBeside(m_chart, this);
    m_chartPlaced = true;
    m_chart->show();
}

void MainForm::ViewChartActionUpdate()
{
    action("ViewChartAction")->setChecked(m_chart->isVisible());
}

void MainForm::LoadChartPlacement(const IniDocument &document)
{
    const std::optional<ChartPlacement> placement = readChartPlacement(document);
    if (!placement)
        return;
    m_chartPlacementKept = true;
    m_chartShownAtStart = placement->visible;
    if (placement->geometry.isValid()) {
        m_chart->setGeometry(placement->geometry);
        m_chartPlaced = true;
    }
}

void MainForm::SaveChartPlacement(IniDocument &document) const
{
    if (m_chartPlacementKept)
        writeChartPlacement(document, {.visible = m_chart->isVisible(), .geometry = m_chart->geometry()});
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
    return true;
}

void MainForm::FeedbackFeatureRequestActionExecute()
{
    sendMailMessage(this, featureRequestMail(), m_environment.mailOpener);
}

void MainForm::FeedbackBugReportActionExecute()
{
    sendMailMessage(this, bugReportMail(), m_environment.mailOpener);
}

void MainForm::HelpRecommendActionExecute()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                    QStringLiteral("Would you like to recommend 'Kestrun 2007' to a friend or colleague?"),
                    QMessageBox::NoButton, this);
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.setObjectName(QStringLiteral("RecommendConfirmation"));
    // Centred on the screen rather than over the window.
    box.adjustSize();
    centreWindow(&box);
    box.exec();
    if (box.clickedButton() != yes)
        return;
    sendMailMessage(this, recommendMail(), m_environment.mailOpener);
}

void MainForm::HelpAboutActionExecute()
{
    HelpAboutForm::showAboutBox(this);
}
