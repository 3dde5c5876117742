// SPDX-License-Identifier: MIT
// The Progress window's commands and second tab: milestones edited in place with their
// arrivals, "Set as Plan" and "Forecast from Progress" with their dialogs, the CSV files
// of entries and milestones (a round trip, and a bad line that stores nothing), and the
// dialog of a new project's start.

#include "progressfixture.h"

#include "core/achievedrate.h"
#include "core/milestonearrivals.h"
#include "core/progressentries.h"
#include "core/progressforecast.h"
#include "ui/progress/crewstartdialog.h"
#include "ui/progress/progresssummary.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>

using kestrun::Milestone;

namespace {

// Runs `answer` on the next modal dialog once it is shown and active. A dialog the answer
// leaves open is closed after a while, so that a failing answer fails the test rather
// than hanging it.
void whenModal(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget *dialog = QApplication::activeModalWidget();
        // The offscreen platform leaves the window that opened the dialog active.
        QTest::qWait(20);
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        answer(dialog);
        QTimer::singleShot(3000, dialog, [dialog] { dialog->close(); });
    });
}

// The parameters of the window: the crew's baseline, 30 minutes a joint, no delay,
// predicted to KP 12.
kestrun::JobParameters currentParameters()
{
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.BaselineDate = may(1);
    p.BaselineTime = kestrun::encodeTime(6, 0, 0);
    p.BaselineKp = 10;
    p.BaselineFj = 1000;
    p.BeadingTime = 30;
    p.DelayHours = 0;
    p.TargetKp = 12;
    return p;
}

} // namespace

class TestProgressCommands : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void milestonesEditedInPlace();
    void milestoneBehindTheStart();
    void milestoneRefusals_data();
    void milestoneRefusals();
    void planSetAndHeldAgainst();
    void forecastFromProgress();
    void forecastDialogByKeys();
    void entriesCsvRoundTrip();
    void badLineStoresNothing_data();
    void badLineStoresNothing();
    void unlistedLossReasonAsked();
    void milestonesCsvRoundTrip();
    void crewStartDialogByKeys();

private:
    // Four shifts: 40, 50, 60 and 40 joints on 1 to 4 May, to KP 12.375.
    void fourDays();
    std::unique_ptr<ProgressFixture> f;
};

void TestProgressCommands::cleanup()
{
    QVERIFY(ProgressFixture::noModalLeft());
    f.reset();
}

void TestProgressCommands::fourDays()
{
    f = std::make_unique<ProgressFixture>();
    QVERIFY(f->start());
    f->session->setParameters(currentParameters(), {});
    for (const char *joints : {"40", "50", "60", "40"})
        f->addJoints(QLatin1String(joints));
    QCOMPARE(f->session->entries().size(), 4u);
}

// KP 9.5 lies behind the crew's start at KP 10: passed before the record began, by no
// entry, and the table says so instead of naming the first entry.
void TestProgressCommands::milestoneBehindTheStart()
{
    fourDays();
    f->session->addMilestone({"Tie-in East", 9.5, kestrun::MilestoneKind::TieIn, {}});
    const QModelIndex arrival = f->milestones()->index(0, MilestoneTableModel::Arrival);
    QCOMPARE(arrival.data().toString(), QStringLiteral("Passed before the start"));
    QVERIFY(arrival.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Passed before the record began")));
    QVERIFY(f->milestones()->index(0, 0).data(MilestoneTableModel::PassedRole).toBool());
}

void TestProgressCommands::milestonesEditedInPlace()
{
    fourDays();
    QTableView *view = f->milestonesView();
    // Ctrl+Tab to the second tab and back, Alt+M to it; Insert: the name's editor; Tab to
    // the KP.
    QTest::keyClick(f->entriesView(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f->window->tabs()->currentWidget(), view);
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f->window->tabs()->currentWidget(), f->entriesView());
    QTest::keyClick(f->window.get(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(f->window->tabs()->currentWidget(), view);
    QTest::keyClick(view, Qt::Key_Insert);
    QTest::keyClicks(ProgressFixture::focus(), QStringLiteral("Road 12"));
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Tab);
    QCOMPARE(f->session->milestones().size(), 0u);
    QTest::keyClicks(ProgressFixture::focus(), QStringLiteral("12"));
    ProgressFixture::pressEnter();
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QCOMPARE(f->session->milestones().size(), 1u);
    QCOMPARE(f->session->milestones()[0], (Milestone{"Road 12", 12, kestrun::MilestoneKind::Crossing, {}}));

    // KP 12 was passed by the shift of 4 May (to 12.375).
    const auto shown = [&](int row, int column) { return f->milestones()->index(row, column).data().toString(); };
    QCOMPARE(shown(0, MilestoneTableModel::Arrival), QStringLiteral("Passed 04/05/2024 18:00"));
    QVERIFY(f->milestones()->index(0, 0).data(MilestoneTableModel::PassedRole).toBool());

    // A river ahead: forecast from the current parameters (30 minutes a joint from KP 10
    // on 1 May 06:00: 240 joints, 120 hours, 6 May 06:00), due on 5 May: a day late.
    QTest::keyClick(view, Qt::Key_Insert);
    QTest::keyClicks(ProgressFixture::focus(), QStringLiteral("River"));
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Tab);
    QTest::keyClicks(ProgressFixture::focus(), QStringLiteral("13"));
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Tab); // stored; on to the kind
    QCOMPARE(f->session->milestones().size(), 2u);
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Tab); // the kind kept; on to the due date
    QTest::keyClicks(ProgressFixture::focus(), QStringLiteral("05/05/2024"));
    ProgressFixture::pressEnter();
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QCOMPARE(shown(1, MilestoneTableModel::Name), QStringLiteral("River"));
    QCOMPARE(shown(1, MilestoneTableModel::Arrival), QStringLiteral("06/05/2024 06:00"));
    QCOMPARE(shown(1, MilestoneTableModel::Due), QStringLiteral("05/05/2024"));
    QCOMPARE(shown(1, MilestoneTableModel::Difference), QStringLiteral("1.3 days late"));
    QVERIFY(shown(1, MilestoneTableModel::Planned).isEmpty());

    // New parameters move the forecast: 15 minutes a joint, half the time.
    kestrun::JobParameters faster = currentParameters();
    faster.BeadingTime = 15;
    f->session->setParameters(faster, {});
    QCOMPARE(shown(1, MilestoneTableModel::Arrival), QStringLiteral("03/05/2024 18:00"));
    QCOMPARE(shown(1, MilestoneTableModel::Difference), QStringLiteral("1.3 days early"));

    // The kind from its drop-down, by keys (Delete in the drop-down deletes no row); the
    // KP moved ahead of the river: the row moves.
    ProgressFixture::typeOver(view, 0, MilestoneTableModel::Kind, QString());
    QCOMPARE(f->session->milestones().size(), 2u);
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Down);
    ProgressFixture::pressEnter();
    QCOMPARE(f->session->milestones()[0].kind, kestrun::MilestoneKind::Valve);
    ProgressFixture::enter(view, 0, MilestoneTableModel::Kp, QStringLiteral("14"));
    QCOMPARE(shown(1, MilestoneTableModel::Name), QStringLiteral("Road 12"));
    QCOMPARE(view->currentIndex().row(), 1);

    // Delete and undo.
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(f->session->milestones().size(), 1u);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->session->milestones().size(), 2u);
    QCOMPARE(shown(1, MilestoneTableModel::Name), QStringLiteral("Road 12"));
    QVERIFY(f->errors.isEmpty());
}

void TestProgressCommands::milestoneRefusals_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("a name twice") << int(MilestoneTableModel::Name) << QStringLiteral("River")
                                  << QStringLiteral("already has a milestone named \"River\"");
    QTest::newRow("no name") << int(MilestoneTableModel::Name) << QString() << QStringLiteral("needs a name");
    QTest::newRow("no KP") << int(MilestoneTableModel::Kp) << QString() << QStringLiteral("needs a KP");
    QTest::newRow("no number") << int(MilestoneTableModel::Kp) << QStringLiteral("twelve")
                               << QStringLiteral("\"twelve\" is not a number");
    QTest::newRow("no date") << int(MilestoneTableModel::Due) << QStringLiteral("soon")
                             << QStringLiteral("\"soon\" is not a date");
}

void TestProgressCommands::milestoneRefusals()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    fourDays();
    f->session->addMilestone({"Road", 11, kestrun::MilestoneKind::Crossing, {}});
    f->session->addMilestone({"River", 13, kestrun::MilestoneKind::Crossing, {}});
    f->window->tabs()->setCurrentWidget(f->milestonesView());
    const QByteArray before = bytesOf(f->projectPath());

    ProgressFixture::enter(f->milestonesView(), 0, column, typed);
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].contains(message), qPrintable(f->errors[0]));
    auto *editor = qobject_cast<QLineEdit *>(ProgressFixture::focus());
    QVERIFY(editor);
    QCOMPARE(editor->text(), typed);
    QCOMPARE(bytesOf(f->projectPath()), before);
    QTest::keyClick(editor, Qt::Key_Escape);
}

void TestProgressCommands::planSetAndHeldAgainst()
{
    fourDays();
    ProgressSummary *summary = f->window->summary();
    QVERIFY(summary->planText().startsWith(QStringLiteral("No plan set")));
    f->window->action("ProgressSetPlanAction")->trigger();
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->session->crew()->plans.size(), 1u);
    QCOMPARE(f->session->plan()->setAt, f->now);
    QCOMPARE(f->session->plan()->parameters.BeadingTime, 30.0);
    QVERIFY(f->window->statusBar()->currentMessage().startsWith(QStringLiteral("Plan 1 set")));
    // The plan lays 2 joints an hour from 1 May 06:00: by 4 May 18:00, 84 hours, 168
    // joints to KP 12.1. The crew reached 12.375: 0.275 km, 22 joints ahead; the plan
    // reaches 12.375 after 95 hours, 5 May 05:00: 0.458 days ahead.
    QCOMPARE(summary->planText(),
             QStringLiteral("Plan 1 of 20/05/2024 07:30: 0.275 km, 22 joints, 0.5 days ahead"));

    // A second version: the earlier one stays.
    kestrun::JobParameters slower = currentParameters();
    slower.BeadingTime = 20;
    f->session->setParameters(slower, {});
    f->now = may(21, 7, 0);
    f->window->action("ProgressSetPlanAction")->trigger();
    QCOMPARE(f->session->crew()->plans.size(), 2u);
    QCOMPARE(f->session->crew()->plans[0].plan.parameters.BeadingTime, 30.0);
    // At 3 joints an hour the crew is behind: 252 joints planned by then, 190 laid.
    QVERIFY2(summary->planText().startsWith(QStringLiteral("Plan 2 of 21/05/2024 07:00: 0.775 km, 62 joints")),
             qPrintable(summary->planText()));
    QVERIFY(summary->planText().endsWith(QStringLiteral("behind")));
}

void TestProgressCommands::forecastFromProgress()
{
    fourDays();
    // Cancelled: nothing asked of the main window.
    f->forecastChoice.reset();
    f->window->action("ProgressForecastAction")->trigger();
    QVERIFY(f->forecasts.empty());

    // The 7 days: the 150 joints after the first entry in 3 days, 28.8 minutes a joint;
    // the baseline at the latest entry. The same rows as the core's forecast.
    f->forecastChoice = ForecastRate::LastSevenDays;
    f->window->action("ProgressForecastAction")->trigger();
    QCOMPARE(f->forecasts.size(), 1u);
    const BaselineForecast forecast = f->forecasts.back();
    const auto resolved = kestrun::resolveEntries(crewStart(), f->session->entries());
    const auto rows = kestrun::forecastParameters(
        resolved.back(), *kestrun::achievedRates(resolved, 12.5, {}).lastSevenDays, 12.5);
    QCOMPARE(forecast.date, may(4));
    QCOMPARE(forecast.time, kestrun::encodeTime(18, 0, 0));
    QCOMPARE(forecast.kp, rows->BaselineKp);
    QCOMPARE(forecast.kp, 12.375);
    QCOMPARE(forecast.fieldJoint, 1190.0);
    QCOMPARE(forecast.beadingTime, std::optional<double>(rows->BeadingTime));
    QCOMPARE(*forecast.beadingTime, 28.8);
    // What changed, said where the command was given.
    QCOMPARE(f->window->statusBar()->currentMessage(),
             QStringLiteral("Forecast from progress: Baseline: 04/05/2024 18:00, KP 12.375, field joint 1190.0; "
                            "beading time 28.8 min (the last 7 days)"));

    // The beading time kept: the baseline alone.
    f->forecastChoice = ForecastRate::KeepBeadingTime;
    f->window->action("ProgressForecastAction")->trigger();
    QVERIFY(!f->forecasts.back().beadingTime);
    // A row that refused its value: no word of a change.
    f->window->statusBar()->clearMessage();
    f->forecastTaken = false;
    f->window->action("ProgressForecastAction")->trigger();
    QVERIFY(f->window->statusBar()->currentMessage().isEmpty());
    QVERIFY(f->errors.isEmpty());

    // A pending edit of the parameters that is refused stops both commands.
    f->pendingEditCommits = false;
    f->window->action("ProgressForecastAction")->trigger();
    f->window->action("ProgressSetPlanAction")->trigger();
    QCOMPARE(f->forecasts.size(), 3u);
    QVERIFY(f->session->crew()->plans.empty());
}

void TestProgressCommands::forecastDialogByKeys()
{
    fourDays();
    QStringList captions;
    std::optional<ForecastRate> chosen;
    // Proposed: the 7 days. Alt+T takes the rate to date (150 joints in 3 days too).
    whenModal([&](QWidget *dialog) {
        for (auto *button : dialog->findChildren<QRadioButton *>())
            captions << button->text() + (button->isChecked() ? QStringLiteral(" [x]") : QString());
        QTest::keyClick(dialog, Qt::Key_T, Qt::AltModifier);
        QTest::qWait(250); // an access key clicks its button a moment later
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    chosen = chooseForecastRate(f->window.get(), *f->session, f->settings);
    QCOMPARE(chosen, std::optional<ForecastRate>(ForecastRate::ToDate));
    QCOMPARE(captions, (QStringList{QStringLiteral("&Keep the beading time (30.0 min)"),
                                    QStringLiteral("The rate of the last &7 days (28.8 min/joint) [x]"),
                                    QStringLiteral("The rate &to date (28.8 min/joint)")}));

    // Escape cancels.
    whenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QVERIFY(!chooseForecastRate(f->window.get(), *f->session, f->settings));
}

void TestProgressCommands::entriesCsvRoundTrip()
{
    fourDays();
    ProgressFixture::enter(f->entriesView(), 1, EntryTableModel::Note, QStringLiteral("Tie-in, \"west\" end"));
    ProgressFixture::enter(f->entriesView(), 2, EntryTableModel::HoursLost, QStringLiteral("2"));
    f->savePath = f->dir.filePath(QStringLiteral("out"));
    f->window->action("ProgressExportEntriesAction")->trigger();
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->proposedNames, QStringList{QStringLiteral("section 4 entries.csv")});
    const QByteArray csv = bytesOf(f->savePath + QStringLiteral(".csv"));
    QVERIFY(csv.startsWith("date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\r\n"
                           "2024-05-01,18:00,10.5,1040,40,,,,\r\n"
                           "2024-05-02,18:00,11.125,1090,50,,,,\"Tie-in, \"\"west\"\" end\"\r\n"));

    // Into a new project of the same crew: the same entries, every position filled.
    f->window.reset();
    f->session->create(f->dir.filePath(QStringLiteral("copy.kestrun")), crewStart());
    QVERIFY(f->show());
    f->openPath = f->savePath + QStringLiteral(".csv");
    f->window->action("ProgressImportEntriesAction")->trigger();
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QCOMPARE(f->entries()->rowCount(), 4);
    QCOMPARE(f->shown(3, EntryTableModel::Kp), QStringLiteral("12.375"));
    QCOMPARE(f->session->entries()[1].note, std::string("Tie-in, \"west\" end"));
    QCOMPARE(f->session->entries()[2].hoursLost, std::optional<double>(2));
    QCOMPARE(f->window->statusBar()->currentMessage(), QStringLiteral("Imported 4 entries from out.csv"));
}

void TestProgressCommands::badLineStoresNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    const QByteArray header = "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n";
    QTest::newRow("not a number") << header + "2024-05-05,18:00,,,40,,,,\n2024-05-06,18:00,,,4O,,,,\n"
                                  << QStringLiteral("bad.csv, line 3: the number of joints \"4O\" is not a number");
    QTest::newRow("a date the project has")
        << header + "2024-05-05,18:00,,,40,,,,\n2024-05-04,18:00,,,10,,,,\n"
        << QStringLiteral("bad.csv, line 3: The crew already has an entry of 2024-05-04");
    QTest::newRow("a KP going back") << header + "2024-05-05,18:00,12.5,,,,,,\n2024-05-06,18:00,12.4,,,,,,\n"
                                     << QStringLiteral("bad.csv, line 3: The KP 12.4 of the entry of 2024-05-06");
    QTest::newRow("no header") << QByteArray("2024-05-05,18:00,,,40,,,,\n")
                               << QStringLiteral("bad.csv, line 1:");
}

void TestProgressCommands::badLineStoresNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    fourDays();
    f->openPath = f->dir.filePath(QStringLiteral("bad.csv"));
    QVERIFY(writeBytes(f->openPath, csv));
    const QByteArray before = bytesOf(f->projectPath());
    f->window->action("ProgressImportEntriesAction")->trigger();
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].startsWith(message), qPrintable(f->errors[0]));
    QVERIFY(f->errors[0].endsWith(QStringLiteral("Nothing was imported")));
    QCOMPARE(f->session->entries().size(), 4u);
    QCOMPARE(bytesOf(f->projectPath()), before);
}

// A loss reason the project does not list may be a misspelling: the user is asked; No
// imports nothing, Yes imports the file and adds the reason to the list.
void TestProgressCommands::unlistedLossReasonAsked()
{
    fourDays();
    f->openPath = f->dir.filePath(QStringLiteral("reasons.csv"));
    QVERIFY(writeBytes(f->openPath, "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n"
                                    "2024-05-05,18:00,,,40,,1,weather,\n"
                                    "2024-05-06,18:00,,,30,,2,lunch,\n"));
    const QByteArray before = bytesOf(f->projectPath());
    f->window->action("ProgressImportEntriesAction")->trigger();
    QCOMPARE(f->questions.size(), 1);
    QVERIFY2(f->questions[0].startsWith(QStringLiteral("reasons.csv, line 3: the loss reason \"lunch\"")),
             qPrintable(f->questions[0]));
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QCOMPARE(f->session->entries().size(), 4u);
    QCOMPARE(bytesOf(f->projectPath()), before);

    f->answer = true;
    f->window->action("ProgressImportEntriesAction")->trigger();
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QCOMPARE(f->session->entries().size(), 6u);
    QCOMPARE(f->session->entries()[4].lossReason, std::string("Weather"));
    QCOMPARE(f->session->entries()[5].lossReason, std::string("lunch"));
}

void TestProgressCommands::milestonesCsvRoundTrip()
{
    fourDays();
    f->openPath = f->dir.filePath(QStringLiteral("milestones.csv"));
    QVERIFY(writeBytes(f->openPath, "name,kp,kind,due\n"
                                    "Road 12,12,crossing,\n"
                                    "\"Valve, north\",14.5,Valve,2024-06-01T12:00\n"));
    f->window->action("ProgressImportMilestonesAction")->trigger();
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QCOMPARE(f->window->tabs()->currentWidget(), f->milestonesView());
    QCOMPARE(f->milestones()->rowCount(), 2);
    QCOMPARE(f->milestones()->index(1, MilestoneTableModel::Name).data().toString(), QStringLiteral("Valve, north"));
    QCOMPARE(f->milestones()->index(1, MilestoneTableModel::Due).data().toString(),
             QStringLiteral("01/06/2024 12:00"));

    f->savePath = f->dir.filePath(QStringLiteral("again.csv"));
    f->window->action("ProgressExportMilestonesAction")->trigger();
    QCOMPARE(bytesOf(f->savePath), QByteArray("name,kp,kind,due\r\n"
                                              "Road 12,12,crossing,\r\n"
                                              "\"Valve, north\",14.5,valve,2024-06-01T12:00:00\r\n"));

    // The same file again: its names are taken, line 2 says so, nothing more comes in.
    f->window->action("ProgressImportMilestonesAction")->trigger();
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].startsWith(QStringLiteral("milestones.csv, line 2: the project already has a milestone")),
             qPrintable(f->errors[0]));
    QCOMPARE(f->milestones()->rowCount(), 2);
}

void TestProgressCommands::crewStartDialogByKeys()
{
    f = std::make_unique<ProgressFixture>();
    QString shownStart, shownPipe;
    whenModal([&](QWidget *dialog) {
        shownStart = dialog->findChild<QLabel *>(QStringLiteral("StartMoment"))->text();
        shownPipe = dialog->findChild<QLabel *>(QStringLiteral("StartPipe"))->text();
        QTest::keyClick(dialog, Qt::Key_F, Qt::AltModifier);
        QTest::qWait(250);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    const auto start = confirmCrewStart(nullptr, crewStart(), f->settings);
    QVERIFY(start);
    QCOMPARE(start->direction, kestrun::LayingDirection::Decreasing);
    QCOMPARE(start->kp, 10.0);
    QCOMPARE(shownStart, QStringLiteral("01/05/2024 06:00"));
    QCOMPARE(shownPipe, QStringLiteral("12.5 m"));

    whenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QVERIFY(!confirmCrewStart(nullptr, crewStart(), f->settings));
    QCOMPARE(directionOfParameters(-1.5), kestrun::LayingDirection::Decreasing);
    QCOMPARE(directionOfParameters(0), kestrun::LayingDirection::Increasing);
}

QTEST_MAIN(TestProgressCommands)
#include "tst_progresscommands.moc"
