// SPDX-License-Identifier: MIT
// The working-time calendar in the main window: its command, the status panel, the
// report section and its section of the settings file.

#include "mainformfixture.h"
#include "workcalendardriver.h"

#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"
#include "ui/main/workingtimestatus.h"

#include <QFile>
#include <QListWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace {

const QByteArray kSection = "[WorkingTime]\r\n"
                            "Enabled=1\r\n"
                            "DayStart=06:00\r\n"
                            "DayEnd=18:00\r\n"
                            "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\n"
                            "Holidays=2006-01-06\r\n"
                            "\r\n";

} // namespace

class TestMainFormWorkingTime : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        f = std::make_unique<MainFormFixture>();
        QVERIFY(f->start());
    }
    void cleanup()
    {
        QVERIFY2(!QApplication::activeModalWidget(), "a modal window was left open");
        f.reset();
    }

    void commandEndsThePredictMenuAfterASeparator()
    {
        QAction *action = f->form->action("PredictWorkingTimeAction");
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("&Working Time..."));
        const BarLinkList *links = f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links();
        QCOMPARE(links->count(), 8); // the six kinds, Working Time, Production Rate
        QCOMPARE(links->at(6).item->objectName(), QStringLiteral("PredictWorkingTime"));
        QVERIFY(links->at(6).beginGroup);
    }

    // OK applies at once: the worked example's prediction, the status panel at the right,
    // the two panels of the status bar as they were.
    void okAppliesAndRecalculates()
    {
        QCOMPARE(f->shown("EditorRowPredictDate"), QStringLiteral("1/2/2006"));
        QVERIFY(panel()->isHidden());
        const QString kind = statusText(1);

        setCalendar([](WorkCalendarDialog *d) {
            WorkCalendarDriver::click(d, "EnabledCheck");
            WorkCalendarDriver::addHoliday(d, QDate(2006, 1, 6));
            WorkCalendarDriver::ok(d);
        });

        QCOMPARE(f->shown("EditorRowPredictDate"), QStringLiteral("1/3/2006"));
        QCOMPARE(qRound64(f->form->jobParameters().PredictDateTime * 1440), qRound64((38720 + 12 / 24.0 + 40 / 1440.0) * 1440));
        QVERIFY(f->form->workCalendar().enabled);
        QVERIFY(!panel()->isHidden());
        QCOMPARE(panel()->text(), QStringLiteral("Mon\u2013Sat 06:00\u201318:00"));
        QVERIFY(panel()->x() > f->form->findChild<QLabel *>(QStringLiteral("StatusPanel1"))->x());
        QCOMPARE(statusText(0), QStringLiteral("Prediction"));
        QCOMPARE(statusText(1), kind);
        QVERIFY(f->errors.isEmpty());
    }

    void cancelChangesNothing()
    {
        const QString before = f->shown("EditorRowPredictDate") + f->shown("EditorRowPredictTime");
        setCalendar([](WorkCalendarDialog *d) {
            WorkCalendarDriver::click(d, "EnabledCheck");
            WorkCalendarDriver::cancel(d);
        });
        QVERIFY(!f->form->workCalendar().enabled);
        QCOMPARE(f->shown("EditorRowPredictDate") + f->shown("EditorRowPredictTime"), before);
        QVERIFY(panel()->isHidden());
        f->close();
        QVERIFY(!fileBytes(f->settingsPath()).contains("[WorkingTime]"));
    }

    void reportBlockHasTheWorkingTimeSection()
    {
        setCalendar([](WorkCalendarDialog *d) {
            WorkCalendarDriver::click(d, "EnabledCheck");
            WorkCalendarDriver::ok(d);
        });
        f->form->action("ReportAddAction")->trigger();
        const QString text = f->form->findChild<QPlainTextEdit *>(QStringLiteral("ReportMemo"))->toPlainText();
        QVERIFY(text.contains(QStringLiteral("----------------------------------- Delay\n")));
        QVERIFY(text.contains(QStringLiteral("Hours           : 12.0 hours\n"
                                             "---------------------------- Working time\n"
                                             "Shift           : 06:00-18:00\n"
                                             "Work days       : Mon Tue Wed Thu Fri Sat\n"
                                             "Holidays        : \n"
                                             "------------------------------ Prediction\n"
                                             "Date            : 03 Jan 2006\n"
                                             "Time            : 12:40:00\n")));
    }

    // Set in the dialog, written after the toolbar layout at close, read back at start.
    void settingsRoundTrip()
    {
        setCalendar([](WorkCalendarDialog *d) {
            WorkCalendarDriver::click(d, "EnabledCheck");
            WorkCalendarDriver::addHoliday(d, QDate(2006, 1, 6));
            WorkCalendarDriver::ok(d);
        });
        f->close();
        const QByteArray file = fileBytes(f->settingsPath());
        QVERIFY(file.endsWith(kSection));
        QVERIFY(file.indexOf("[MainForm.BarManager.") < file.indexOf("[WorkingTime]"));

        QVERIFY(f->start());
        QVERIFY(f->form->workCalendar().enabled);
        QCOMPARE(f->form->workCalendar().holidays, std::vector<double>{38723});
        QCOMPARE(panel()->text(), QStringLiteral("Mon\u2013Sat 06:00\u201318:00"));
        QCOMPARE(f->shown("EditorRowPredictDate"), QStringLiteral("1/3/2006"));
        f->close();
        QCOMPARE(fileBytes(f->settingsPath()), file);
    }

    // A hand-edited section the program cannot read: off, and back in the file unchanged.
    void unreadableSectionIsOffAndKept()
    {
        f->close();
        const QByteArray odd = "[WorkingTime]\r\nEnabled=1\r\nDayStart=six\r\n\r\n";
        QVERIFY(writeFileBytes(f->settingsPath(), fileBytes(f->settingsPath()) + odd));
        QVERIFY(f->start());
        QVERIFY(!f->form->workCalendar().enabled);
        QCOMPARE(f->shown("EditorRowPredictDate"), QStringLiteral("1/2/2006"));
        // The panel tells that the forecast runs without the calendar the file meant.
        QVERIFY(!panel()->isHidden());
        QCOMPARE(panel()->text(), QStringLiteral("Working time \u26A0"));
        QVERIFY(panel()->toolTip().startsWith(QStringLiteral("Working time: unreadable. Not read from the settings file: "
                                                             "DayStart=six.")));
        f->close();
        QVERIFY(fileBytes(f->settingsPath()).endsWith(odd));
        QVERIFY(f->errors.isEmpty());
    }

    // The dialog starts from what could be read, so OK does not throw away the readable
    // values; it sets the calendar again and the panel shows it.
    void unreadableSectionOpensTheDialogWithWhatWasRead()
    {
        f->close();
        const QByteArray odd = "[WorkingTime]\r\nEnabled=1\r\nDayStart=abc\r\nDayEnd=06:30\r\n"
                               "WorkDays=Mon,Tue\r\nHolidays=2006-01-06\r\n\r\n";
        QVERIFY(writeFileBytes(f->settingsPath(), fileBytes(f->settingsPath()) + odd));
        QVERIFY(f->start());
        setCalendar([](WorkCalendarDialog *d) {
            const kestrun::WorkCalendar shown = d->calendar();
            QVERIFY(shown.enabled);
            QCOMPARE(shown.dayStartMinutes, 6 * 60);
            QCOMPARE(shown.dayEndMinutes, 6 * 60 + 30);
            QCOMPARE(shown.workDays, (std::array<bool, 7>{true, true, false, false, false, false, false}));
            QCOMPARE(shown.holidays, (std::vector<kestrun::DateTime>{38723}));
            WorkCalendarDriver::ok(d);
        });
        QVERIFY(f->form->workCalendar().enabled);
        QCOMPARE(panel()->text(), QStringLiteral("Mon, Tue 06:00–06:30"));
        QVERIFY(panel()->toolTip().isEmpty());
    }

    // A holiday list that reads only in part: the calendar works as set with the dates that
    // read, the panel says a date could not be read and which, the file keeps the section
    // as it was; the dialog lists the good dates and names the bad one, and its OK writes
    // the list as shown.
    void partlyUnreadableHolidaysKeepTheGoodDates()
    {
        f->close();
        const QByteArray partly = "[WorkingTime]\r\nEnabled=1\r\nDayStart=06:00\r\nDayEnd=18:00\r\n"
                                  "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\nHolidays=2006-01-06,2006-02-30,2006-12-25\r\n\r\n";
        QVERIFY(writeFileBytes(f->settingsPath(), fileBytes(f->settingsPath()) + partly));
        QVERIFY(f->start());
        QVERIFY(f->form->workCalendar().enabled);
        QCOMPARE(f->form->workCalendar().holidays, (std::vector<double>{38723, 39076}));
        QCOMPARE(f->shown("EditorRowPredictDate"), QStringLiteral("1/3/2006"));
        QCOMPARE(panel()->text(), QStringLiteral("Mon\u2013Sat 06:00\u201318:00 \u26A0"));
        QVERIFY(panel()->toolTip().startsWith(QStringLiteral("Mon\u2013Sat 06:00\u201318:00 (1 holiday unreadable). "
                                                             "Not read from the settings file: Holidays=2006-02-30.")));
        f->close();
        QVERIFY(fileBytes(f->settingsPath()).endsWith(partly));

        QVERIFY(f->start());
        QStringList listed;
        QString note;
        setCalendar([&](WorkCalendarDialog *d) {
            auto *list = WorkCalendarDriver::child<QListWidget>(d, "HolidayList");
            for (int row = 0; row < list->count(); ++row)
                listed << list->item(row)->text();
            note = WorkCalendarDriver::child<QLabel>(d, "UnreadLabel")->text();
            WorkCalendarDriver::ok(d);
        });
        QCOMPARE(listed, (QStringList{"06 Jan 2006", "25 Dec 2006"}));
        QVERIFY(note.contains(QStringLiteral("Holidays=2006-02-30")));
        QCOMPARE(panel()->text(), QStringLiteral("Mon\u2013Sat 06:00\u201318:00"));
        QVERIFY(panel()->toolTip().isEmpty());
        f->close();
        QVERIFY(fileBytes(f->settingsPath()).endsWith("Holidays=2006-01-06,2006-12-25\r\n\r\n"));
        QVERIFY(f->errors.isEmpty());
    }

    // A toolbar layout written before the command existed still gets it in the menu; one
    // the user took it out of does not.
    void oldLayoutGetsTheCommand()
    {
        f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links()->remove(6);
        f->close();
        QVERIFY(!fileBytes(f->settingsPath()).contains("ItemName=PredictWorkingTime"));
        // Taken out by the user: it stays out.
        QVERIFY(f->start());
        QCOMPARE(f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links()->count(), 7);
        f->close();
        // A file from before the command existed: it comes back in its place.
        f->forgetRemovedCommands();
        QVERIFY(f->start());
        const BarLinkList *links = f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links();
        QCOMPARE(links->count(), 8); // the six kinds, Working Time, Production Rate
        QCOMPARE(links->at(6).item->objectName(), QStringLiteral("PredictWorkingTime"));
        QVERIFY(links->at(6).beginGroup);
    }

    // The panel's text: runs of three or more days as a range, in the regional week.
    void summary_data()
    {
        QTest::addColumn<QString>("days"); // Monday first
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("expected");
        QTest::newRow("MondayToSaturday") << "1111110" << 360 << 1080 << "us" << "Mon–Sat 06:00–18:00";
        QTest::newRow("TwoDaysListed") << "1100000" << 360 << 1080 << "us" << "Mon, Tue 06:00–18:00";
        QTest::newRow("RunAndSingle") << "1011100" << 450 << 1020 << "us" << "Mon, Wed–Fri 07:30–17:00";
        QTest::newRow("NightShiftSundayFirst") << "1000011" << 1320 << 360 << "us"
                                               << "Sun, Mon, Sat 22:00–06:00";
        QTest::newRow("GermanMondayFirst") << "1000011" << 1320 << 360 << "de" << "Mo., Sa., So. 22.00–06.00";
        QTest::newRow("EveryDayAllDay") << "1111111" << 0 << 0 << "us" << "Sun–Sat 00:00–00:00";
        // Arabic names joined with the Arabic comma, the week from Saturday.
        QTest::newRow("ArabicListSeparator")
            << "1010010" << 360 << 1080 << "ar"
            << QStringLiteral("\u0633\u0628\u062A\u060C \u0627\u062B\u0646\u064A\u0646\u060C "
                              "\u0623\u0631\u0628\u0639\u0627\u0621 06:00–18:00");
    }

    void summary()
    {
        QFETCH(QString, days);
        QFETCH(QString, region);
        kestrun::WorkCalendar c;
        c.enabled = true;
        for (int day = 0; day < 7; ++day)
            c.workDays[std::size_t(day)] = days[day] == QLatin1Char('1');
        QFETCH(int, start);
        QFETCH(int, end);
        c.dayStartMinutes = start;
        c.dayEndMinutes = end;
        kestrun::RegionalSettings s;
        if (region == QLatin1String("de")) {
            s.timeSeparator.assign(1, '.');
            s.shortDayNames = {"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."};
            s.firstDayOfWeek = 0;
        } else if (region == QLatin1String("ar")) {
            s.shortDayNames = {"\u0627\u062B\u0646\u064A\u0646", "\u062B\u0644\u0627\u062B\u0627\u0621",
                               "\u0623\u0631\u0628\u0639\u0627\u0621", "\u062E\u0645\u064A\u0633",
                               "\u062C\u0645\u0639\u0629", "\u0633\u0628\u062A", "\u0623\u062D\u062F"};
            s.firstDayOfWeek = 5;
            s.listSeparator = "\u060C ";
            s.rightToLeft = true;
        }
        QTEST(workingTimeSummary(c, s), "expected");
    }

private:
    QLabel *panel() const { return f->form->findChild<QLabel *>(QStringLiteral("StatusPanelWorkingTime")); }
    QString statusText(int panel) const
    {
        return f->form->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(panel))->text();
    }
    void setCalendar(const std::function<void(WorkCalendarDialog *)> &action)
    {
        WorkCalendarDriver driver;
        driver.run([this] { f->form->action("PredictWorkingTimeAction")->trigger(); }, action);
        QVERIFY(driver.sawDialog);
        QVERIFY(!driver.forcedClose);
    }

    std::unique_ptr<MainFormFixture> f;
};

QTEST_MAIN(TestMainFormWorkingTime)
#include "tst_mainformworkingtime.moc"
