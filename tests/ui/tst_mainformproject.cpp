// SPDX-License-Identifier: MIT
// The project in the main window: the File, View and Report commands in their places (in
// old toolbar layouts too), a new project from the Baseline rows, the project of the last
// session opened again (or reported once), the title and the status bar, Forecast from
// Progress through the rows' own edit path with one recalculation, pending edits
// committed before the commands read the parameters, and Report > Add Milestones.

#include "mainformfixture.h"

#include "core/milestoneblock.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"
#include "ui/main/chartwindow.h"
#include "ui/main/projectcompanion.h"
#include "ui/progress/progresswindow.h"
#include "ui/progress/projectsession.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>

namespace {

QStringList linkNames(const BarLinkList *links)
{
    QStringList result;
    for (const BarLink &link : links->links())
        result << (link.beginGroup ? QStringLiteral("|") : QString()) + link.item->name();
    return result;
}

kestrun::DateTime day(int d, unsigned hour = 0)
{
    return kestrun::encodeDate(2006, 1, unsigned(d)) + kestrun::encodeTime(hour, 0, 0);
}

// An entry at the end of a shift, of the joints given.
kestrun::ProgressEntry shift(int d, double joints)
{
    kestrun::ProgressEntry entry;
    entry.date = day(d);
    entry.time = kestrun::encodeTime(18, 0, 0);
    entry.joints = joints;
    return entry;
}

} // namespace

class TestMainFormProject : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsInTheirPlaces();
    void oldLayoutShowsTheProjectCommands();
    void newProjectFromTheBaselineRows();
    void lastProjectOpensAgain();
    void lastProjectGoneIsReportedOnce();
    void closedProjectLeavesNoTrace();
    void forecastEntersTheRowsOnce();
    void forecastRefusedByARowChangesNone();
    void commandsCommitThePendingEdit();
    void milestonesAddedToTheReport();

private:
    QStringList menu(const char *name) const
    {
        return linkNames(f->form->barManager()->item(QLatin1String(name))->links());
    }
    QString projectPath() const { return f->dir.filePath(QStringLiteral("Section 4.kestrun")); }
    // New Project answered with the project path and the start as proposed.
    void answerNewProject(std::vector<kestrun::CrewStart> *proposals = nullptr)
    {
        f->projectDialogs.chooseNewFile = [this](QWidget *, const QString &) {
            return f->dir.filePath(QStringLiteral("Section 4"));
        };
        f->projectDialogs.confirmStart = [proposals](QWidget *, const kestrun::CrewStart &proposed,
                                                     const kestrun::RegionalSettings &) {
            if (proposals)
                proposals->push_back(proposed);
            return std::optional<kestrun::CrewStart>(proposed);
        };
    }
    ProjectSession &session() const { return f->form->project()->session(); }
    QLabel *ratePanel() const { return f->form->findChild<QLabel *>(QStringLiteral("StatusPanelRate")); }

    std::unique_ptr<MainFormFixture> f;
};

void TestMainFormProject::init()
{
    f = std::make_unique<MainFormFixture>();
}

void TestMainFormProject::cleanup()
{
    if (f->form)
        f->close();
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestMainFormProject::commandsInTheirPlaces()
{
    QVERIFY(f->start());
    QCOMPARE(menu("FileMenu"), (QStringList{"FileExit", "|FileNewProject", "FileOpenProject", "FileCloseProject"}));
    QCOMPARE(menu("ViewMenu"), (QStringList{"ViewToolbars", "|ViewStatusbar", "|ViewChart", "ViewProgress"}));
    QCOMPARE(menu("ReportMenu"),
             (QStringList{"ReportAdd", "|ReportSave", "ReportClipboard", "|ReportClear", "|ReportAddMilestones"}));
    // The Report toolbar keeps the designed four.
    QCOMPARE(linkNames(f->form->barManager()->bar(QStringLiteral("ReportToolBar"))->links()),
             (QStringList{"ReportAdd", "|ReportSave", "ReportClipboard", "|ReportClear"}));
    QCOMPARE(f->form->action("FileNewProjectAction")->text(), QStringLiteral("New &Project..."));
    QCOMPARE(f->form->action("FileOpenProjectAction")->text(), QStringLiteral("&Open Project..."));
    QCOMPARE(f->form->action("FileCloseProjectAction")->text(), QStringLiteral("&Close Project"));
    QCOMPARE(f->form->action("ViewProgressAction")->text(), QStringLiteral("&Progress"));
    QVERIFY(f->form->action("ViewProgressAction")->isCheckable());
    QCOMPARE(f->form->action("ReportAddMilestonesAction")->text(), QStringLiteral("Add &Milestones"));
    // No project: the title and the status bar as ever.
    QCOMPARE(f->form->windowTitle(), QStringLiteral("Kestrun"));
    QCOMPARE(ratePanel()->text(), QStringLiteral("288 joints/day \u00B7 3.600 km/day"));
    // View > Progress without a project: the window says how to get one.
    f->form->action("ViewProgressAction")->trigger();
    ProgressWindow *window = f->form->project()->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(f->form->action("ViewProgressAction")->isChecked());
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("ProgressNotice"))->text().startsWith(QStringLiteral("No project is open")));
    // F1 there: the guide's page on keeping progress.
    QCOMPARE(window->action("ProgressHelpAction")->shortcut(), QKeySequence(QKeySequence::HelpContents));
    window->action("ProgressHelpAction")->trigger();
    QCOMPARE(f->help.calls, QStringList{QStringLiteral("context 1110")});
    window->close();
    QVERIFY(!f->form->action("ViewProgressAction")->isChecked());
}

void TestMainFormProject::oldLayoutShowsTheProjectCommands()
{
    const QByteArray before = fileBytes(QStringLiteral(KESTRUN_GOLDEN_DIR "/defaults-store.ini")) +
                              fileBytes(QStringLiteral(KESTRUN_GOLDEN_DIR "/bars-without-chart.ini"));
    QVERIFY(!before.contains("Project") && !before.contains("ViewProgress") && !before.contains("Milestones"));
    QVERIFY(writeFileBytes(f->settingsPath(), before));
    QVERIFY(f->start());
    QCOMPARE(menu("FileMenu"), (QStringList{"FileExit", "|FileNewProject", "FileOpenProject", "FileCloseProject"}));
    QCOMPARE(menu("ViewMenu"), (QStringList{"ViewToolbars", "|ViewStatusbar", "|ViewChart", "ViewProgress"}));
    QCOMPARE(menu("ReportMenu").last(), QStringLiteral("|ReportAddMilestones"));
    f->close();
    // Taken out by the user, a command stays out; the next file knows the others.
    const QByteArray after = fileBytes(f->settingsPath());
    QVERIFY(after.contains("[MainForm.BarManager.SubItem_FileMenu.ItemLink1]\r\nItemName=FileNewProject\r\n"));
    QVERIFY(!after.contains("[Project]") && !after.contains("[Progress]"));
    QVERIFY(f->start());
    BarLinkList *links = f->form->barManager()->item(QStringLiteral("ReportMenu"))->links();
    links->remove(links->count() - 1);
    f->close();
    QVERIFY(f->start());
    QCOMPARE(menu("ReportMenu").last(), QStringLiteral("|ReportClear"));
}

void TestMainFormProject::newProjectFromTheBaselineRows()
{
    std::vector<kestrun::CrewStart> proposals;
    answerNewProject(&proposals);
    QVERIFY(f->start());
    // A prediction that lays towards falling KPs: the start proposes that direction.
    f->retype("EditorRowBaselineKp", QStringLiteral("12"));
    f->press(Qt::Key_Return);
    f->form->action("FileNewProjectAction")->trigger();
    QCOMPARE(proposals.size(), 1u);
    QCOMPARE(proposals[0], (kestrun::CrewStart{.date = day(1), .time = 0.375, .kp = 12, .fieldJoint = 0,
                                               .pipeLength = 12.5, .direction = kestrun::LayingDirection::Decreasing}));
    QVERIFY(session().isOpen());
    // The name typed without an extension gets ".kestrun".
    QCOMPARE(session().path(), projectPath());
    QCOMPARE(f->form->windowTitle(), QStringLiteral("Kestrun - Section 4.kestrun"));
    // The Progress window opens with it. The rate panel keeps the beading time's rate
    // until the entries give one of their own, then shows that instead, the beading
    // time's in its tool tip.
    ProgressWindow *window = f->form->project()->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(f->form->action("ViewProgressAction")->isChecked());
    QCOMPARE(ratePanel()->text(), QStringLiteral("288 joints/day \u00B7 3.600 km/day"));
    session().addEntry(shift(2, 40));
    QCOMPARE(ratePanel()->text(), QStringLiteral("288 joints/day \u00B7 3.600 km/day"));
    session().addEntry(shift(3, 60));
    QCOMPARE(ratePanel()->text(), QStringLiteral("7 days: 60 joints/day \u00B7 0.750 km/day"));
    QVERIFY(ratePanel()->toolTip().endsWith(QStringLiteral("the beading time gives 288 joints/day \u00B7 3.600 km/day")));
    f->close();
    const QByteArray written = fileBytes(f->settingsPath());
    const qsizetype project = written.indexOf("[Project]\r\nPath=");
    QVERIFY(project > written.indexOf("[MainForm.BarManager."));
    QVERIFY(written.mid(project).startsWith(
        "[Project]\r\nPath=" + projectPath().toUtf8() + "\r\n\r\n[Progress]\r\nVisible=1\r\n"));
}

void TestMainFormProject::lastProjectOpensAgain()
{
    answerNewProject();
    QVERIFY(f->start());
    f->form->action("FileNewProjectAction")->trigger();
    session().addEntry(shift(2, 40));
    f->close();

    QVERIFY(f->start());
    QVERIFY(session().isOpen());
    QCOMPARE(session().entries().size(), 1u);
    QCOMPARE(f->form->windowTitle(), QStringLiteral("Kestrun - Section 4.kestrun"));
    // Shown at the close: shown again once the main window stands, where it stood.
    QTRY_VERIFY(f->form->project()->window() && f->form->project()->window()->isVisible());
    const QRect place(120, 90, 700, 420);
    f->form->project()->window()->setGeometry(place);
    f->close();
    QVERIFY(fileBytes(f->settingsPath())
                .endsWith("[Progress]\r\nVisible=1\r\nLeft=120\r\nTop=90\r\nWidth=700\r\nHeight=420\r\n\r\n"));
    QVERIFY(f->start());
    QTRY_VERIFY(f->form->project()->window() && f->form->project()->window()->isVisible());
    QCOMPARE(f->form->project()->window()->geometry().size(), place.size());
}

void TestMainFormProject::lastProjectGoneIsReportedOnce()
{
    QVERIFY(writeFileBytes(f->settingsPath(), "[Project]\r\nPath=" + projectPath().toUtf8() + "\r\n\r\n"));
    QVERIFY(f->start());
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].startsWith(QStringLiteral("The project of the last session was not opened. Cannot open the project \"")
                                     + projectPath()),
             qPrintable(f->errors[0]));
    f->errors.clear();
    QVERIFY(!session().isOpen());
    QCOMPARE(f->form->windowTitle(), QStringLiteral("Kestrun"));
    f->close();
    QVERIFY(fileBytes(f->settingsPath()).endsWith("[Project]\r\nPath=\r\n\r\n"));
    QVERIFY(f->start());
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormProject::closedProjectLeavesNoTrace()
{
    answerNewProject();
    QVERIFY(f->start());
    f->form->action("FileNewProjectAction")->trigger();
    QVERIFY(f->form->chartWindow() == nullptr);
    f->form->action("ViewChartAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(f->form->chartWindow()));
    session().addEntry(shift(2, 40));
    session().addEntry(shift(3, 60));
    QCOMPARE(f->form->chartWindow()->progress().picture().asBuilt.size(), 3);
    QVERIFY(ratePanel()->text().startsWith(QStringLiteral("7 days: ")));

    f->form->barManager()->requestUpdate();
    QVERIFY(f->form->action("FileCloseProjectAction")->isEnabled());
    QVERIFY(f->form->action("ReportAddMilestonesAction")->isEnabled());
    f->form->action("FileCloseProjectAction")->trigger();
    QVERIFY(!session().isOpen());
    // Without a project its commands are greyed.
    f->form->barManager()->requestUpdate();
    QVERIFY(!f->form->action("FileCloseProjectAction")->isEnabled());
    QVERIFY(!f->form->action("ReportAddMilestonesAction")->isEnabled());
    QCOMPARE(f->form->windowTitle(), QStringLiteral("Kestrun"));
    QCOMPARE(ratePanel()->text(), QStringLiteral("288 joints/day \u00B7 3.600 km/day"));
    QVERIFY(f->form->chartWindow()->progress().picture().isEmpty());
    QVERIFY(f->form->project()->window()->findChild<QLabel *>(QStringLiteral("ProgressNotice"))->isVisible());
    // Closing again does nothing.
    f->form->action("FileCloseProjectAction")->trigger();
    f->close();
    QVERIFY(fileBytes(f->settingsPath()).contains("[Project]\r\nPath=\r\n\r\n"));
    QVERIFY(f->start());
    QVERIFY(!session().isOpen());
}

void TestMainFormProject::forecastEntersTheRowsOnce()
{
    answerNewProject();
    f->projectDialogs.chooseForecast = [](QWidget *, const ProjectSession &) {
        return std::optional<ForecastRate>(ForecastRate::LastSevenDays);
    };
    QVERIFY(f->start());
    f->form->action("FileNewProjectAction")->trigger();
    for (int d = 2; d <= 5; ++d)
        session().addEntry(shift(d, 20 + 10 * d));
    QSignalSpy recalculations(f->form.get(), &MainForm::recalculated);
    ProgressWindow *window = f->form->project()->window();
    window->action("ProgressForecastAction")->trigger();
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QCOMPARE(recalculations.size(), 1);
    // 40, 50, 60 and 70 joints: the 180 after 2 January in three days: 60 a day, 24 minutes a joint; the
    // baseline at the latest entry, 5 January 18:00, field joint 220, KP 2.75.
    const kestrun::JobParameters &p = f->form->jobParameters();
    QCOMPARE(p.BaselineDate, day(5));
    QCOMPARE(p.BaselineTime, 0.75);
    QCOMPARE(p.BaselineKp, 2.75);
    QCOMPARE(p.BaselineFj, 220.0);
    QCOMPARE(p.BeadingTime, 24.0);
    QCOMPARE(f->shown("EditorRowBeadingTime"), QStringLiteral("24.0 min"));
    QVERIFY(!f->input()->isEditing());
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Forecast from progress: Baseline: 1/5/2006 18:00, KP 2.750, field joint 220.0; "
                            "beading time 24.0 min (the last 7 days)"));
}

// A crew whose record began behind field joint 0 (a spreadsheet brought in): the forecast's
// field joint is refused by its row, and no row changes.
void TestMainFormProject::forecastRefusedByARowChangesNone()
{
    f->projectDialogs.chooseNewFile = [this](QWidget *, const QString &) { return projectPath(); };
    f->projectDialogs.confirmStart = [](QWidget *, const kestrun::CrewStart &proposed,
                                        const kestrun::RegionalSettings &) {
        kestrun::CrewStart start = proposed;
        start.fieldJoint = -100;
        return std::optional<kestrun::CrewStart>(start);
    };
    f->projectDialogs.chooseForecast = [](QWidget *, const ProjectSession &) {
        return std::optional<ForecastRate>(ForecastRate::LastSevenDays);
    };
    QVERIFY(f->start());
    f->form->action("FileNewProjectAction")->trigger();
    session().addEntry(shift(2, 40));
    session().addEntry(shift(3, 50));
    const kestrun::JobParameters before = f->form->jobParameters();
    QSignalSpy recalculations(f->form.get(), &MainForm::recalculated);
    ProgressWindow *window = f->form->project()->window();
    window->action("ProgressForecastAction")->trigger();
    QCOMPARE(f->errors, QStringList{QStringLiteral("Value must be positive.")});
    f->errors.clear();
    QCOMPARE(recalculations.size(), 0);
    QCOMPARE(f->form->jobParameters().BaselineDate, before.BaselineDate);
    QCOMPARE(f->form->jobParameters().BaselineKp, before.BaselineKp);
    QCOMPARE(f->form->jobParameters().BeadingTime, before.BeadingTime);
    QVERIFY(!f->input()->isEditing());
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
}

void TestMainFormProject::commandsCommitThePendingEdit()
{
    answerNewProject();
    QVERIFY(f->start());
    // Typed, not committed: the new project starts there.
    f->retype("EditorRowBaselineFj", QStringLiteral("100"));
    f->form->action("FileNewProjectAction")->trigger();
    QCOMPARE(session().crew()->crew.start.fieldJoint, 100.0);
    // Set as Plan takes the pending beading time (typed in the main window, which the
    // Progress window had taken the keyboard from).
    f->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
    f->retype("EditorRowBeadingTime", QStringLiteral("7"));
    f->form->project()->window()->action("ProgressSetPlanAction")->trigger();
    QCOMPARE(session().plan()->parameters.BeadingTime, 7.0);
    QCOMPARE(f->form->jobParameters().BeadingTime, 7.0);
    // A refused edit stops the command: its editor stays open with the message.
    f->retype("EditorRowBeadingTime", QStringLiteral("0"));
    f->form->project()->window()->action("ProgressSetPlanAction")->trigger();
    QCOMPARE(f->errors, QStringList{QStringLiteral("Value must be positive.")});
    f->errors.clear();
    QCOMPARE(session().crew()->plans.size(), 1u);
    QCOMPARE(f->input()->editingRow(), f->row("EditorRowBeadingTime"));
    f->press(Qt::Key_Escape);
}

void TestMainFormProject::milestonesAddedToTheReport()
{
    QVERIFY(f->start());
    // Without a project the command is greyed and does nothing.
    f->form->barManager()->requestUpdate();
    QVERIFY(!f->form->action("ReportAddMilestonesAction")->isEnabled());
    f->form->action("ReportAddMilestonesAction")->trigger();
    QVERIFY(f->errors.isEmpty());
    QVERIFY(f->form->findChild<QPlainTextEdit *>(QStringLiteral("ReportMemo"))->toPlainText().isEmpty());

    answerNewProject();
    f->close();
    QVERIFY(f->start());
    f->form->action("FileNewProjectAction")->trigger();
    session().addEntry(shift(1, 40));
    session().addMilestone({"Road", 0.25, kestrun::MilestoneKind::Crossing, day(1, 12)});
    session().addMilestone({"River", 1.5, kestrun::MilestoneKind::Crossing, {}});
    // The forecast from the rows as they stand, a pending edit included: 10 minutes a joint.
    f->retype("EditorRowBeadingTime", QStringLiteral("10"));
    f->form->action("ReportAddMilestonesAction")->trigger();
    const auto expected = kestrun::RenderMilestoneBlock(session().milestones(), session().figures()->milestones,
                                                        "Kestrun", f->now, f->settings);
    QStringList lines;
    QString text; // the empty pane takes each line with its break
    for (const std::string &line : expected) {
        lines << QString::fromStdString(line);
        text += lines.last() + QLatin1Char('\n');
    }
    QCOMPARE(f->form->findChild<QPlainTextEdit *>(QStringLiteral("ReportMemo"))->toPlainText(), text);
    // KP 0.25 passed by the first shift; the river forecast at 10 minutes a joint from the
    // baseline (1 January 09:00, KP 0): 120 joints, 20 hours, and 12 hours of delay.
    QCOMPARE(lines[4], QStringLiteral("Passed          : 01 Jan 2006 18:00"));
    QCOMPARE(lines[10], QStringLiteral("Forecast        : 02 Jan 2006 17:00"));
}

QTEST_MAIN(TestMainFormProject)
#include "tst_mainformproject.moc"
