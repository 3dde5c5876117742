// SPDX-License-Identifier: MIT
#include "workcalendardriver.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include <optional>

using kestrun::WorkCalendar;

namespace {

constexpr double kJan6th2006 = 38723;
constexpr double kDec25th2006 = 39076;

kestrun::RegionalSettings germanMondayFirst()
{
    kestrun::RegionalSettings s;
    s.timeSeparator.assign(1, '.');
    s.shortDayNames = {"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."};
    s.firstDayOfWeek = 0;
    return s;
}

} // namespace

class TestWorkCalendarDialog : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY2(!QApplication::activeModalWidget(), "a modal window was left open"); }

    // OK gives the calendar as the user left it: on, 07:00 to 17:30, Monday to Friday,
    // one holiday added to the one it had and the one it had removed.
    void okGivesWhatTheUserSet()
    {
        WorkCalendar current;
        current.holidays = {kJan6th2006};
        std::optional<WorkCalendar> result;
        WorkCalendarDriver driver;
        driver.run([&] { result = editWorkCalendar(nullptr, current, kestrun::RegionalSettings{}, kJan6th2006); },
                   [](WorkCalendarDialog *d) {
                       WorkCalendarDriver::click(d, "EnabledCheck");
                       WorkCalendarDriver::typeTime(d, "DayStartEdit", "0700");
                       WorkCalendarDriver::typeTime(d, "DayEndEdit", "1730");
                       WorkCalendarDriver::clickDay(d, 5); // Saturday off
                       WorkCalendarDriver::addHoliday(d, QDate(2006, 12, 25));
                       WorkCalendarDriver::addHoliday(d, QDate(2006, 12, 25)); // once only
                       auto *list = WorkCalendarDriver::child<QListWidget>(d, "HolidayList");
                       QCOMPARE(list->count(), 2);
                       QCOMPARE(list->item(1)->text(), QStringLiteral("25 Dec 2006"));
                       list->setCurrentRow(0);
                       QTest::mouseClick(WorkCalendarDriver::child<QPushButton>(d, "RemoveHolidayButton"),
                                         Qt::LeftButton);
                       WorkCalendarDriver::ok(d);
                   });
        QVERIFY(!driver.forcedClose);
        QVERIFY(result.has_value());
        QVERIFY(result->enabled);
        QCOMPARE(result->dayStartMinutes, 7 * 60);
        QCOMPARE(result->dayEndMinutes, 17 * 60 + 30);
        QCOMPARE(result->workDays, (std::array<bool, 7>{true, true, true, true, true, false, false}));
        QCOMPARE(result->holidays, std::vector<double>{kDec25th2006});
    }

    void cancelGivesNothing()
    {
        std::optional<WorkCalendar> result = WorkCalendar{};
        WorkCalendarDriver driver;
        driver.run([&] { result = editWorkCalendar(nullptr, WorkCalendar{}, kestrun::RegionalSettings{}, kJan6th2006); },
                   [](WorkCalendarDialog *d) {
                       WorkCalendarDriver::click(d, "EnabledCheck");
                       WorkCalendarDriver::clickDay(d, 0);
                       WorkCalendarDriver::cancel(d);
                   });
        QVERIFY(!driver.forcedClose);
        QVERIFY(!result.has_value());
    }

    // On with no working weekday: OK is refused with a message and the dialog stays; a day
    // ticked again lets OK through. Off, no weekday is no obstacle.
    void noWorkingDayIsRefusedWhileOn()
    {
        std::optional<WorkCalendar> result;
        WorkCalendar current;
        current.enabled = true;
        current.workDays = {false, false, true, false, false, false, false};
        WorkCalendarDriver driver;
        driver.run([&] { result = editWorkCalendar(nullptr, current, kestrun::RegionalSettings{}, kJan6th2006); },
                   [](WorkCalendarDialog *d) {
                       auto *message = WorkCalendarDriver::child<QLabel>(d, "MessageLabel");
                       QVERIFY(message->isHidden());
                       WorkCalendarDriver::clickDay(d, 2);
                       WorkCalendarDriver::ok(d);
                       QVERIFY(d->isVisible());
                       QVERIFY(!message->isHidden());
                       QCOMPARE(message->text(), QStringLiteral("Choose at least one working day, or switch the "
                                                                "working-time calendar off."));
                       WorkCalendarDriver::clickDay(d, 3);
                       QVERIFY(message->isHidden());
                       WorkCalendarDriver::ok(d);
                   });
        QVERIFY(!driver.forcedClose);
        QVERIFY(result.has_value());
        QCOMPARE(result->workDays, (std::array<bool, 7>{false, false, false, true, false, false, false}));

        current.enabled = false;
        current.workDays = {};
        driver.run([&] { result = editWorkCalendar(nullptr, current, kestrun::RegionalSettings{}, kJan6th2006); },
                   [](WorkCalendarDialog *d) { WorkCalendarDriver::ok(d); });
        QVERIFY(!driver.forcedClose);
        QVERIFY(result.has_value());
        QVERIFY(!result->enabled);
    }

    // The holiday picker opens on the job's own month (not today's), so a holiday near the
    // baseline is one click away; a holiday chosen in the list is shown in the picker.
    void holidayPickerFollowsTheJob()
    {
        WorkCalendar current;
        current.holidays = {kDec25th2006};
        WorkCalendarDialog dialog(current, kestrun::RegionalSettings{}, kJan6th2006 + 0.75);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *picker = dialog.findChild<QCalendarWidget *>(QStringLiteral("HolidayCalendar"));
        QCOMPARE(picker->selectedDate(), QDate(2006, 1, 6));
        QCOMPARE(picker->yearShown(), 2006);
        QCOMPARE(picker->monthShown(), 1);

        // Add with the picker as it opened takes the baseline's day.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("AddHolidayButton")), Qt::LeftButton);
        QCOMPARE(dialog.calendar().holidays, (std::vector<kestrun::DateTime>{kJan6th2006, kDec25th2006}));

        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("HolidayList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(picker->selectedDate(), QDate(2006, 12, 25));
        QCOMPARE(picker->monthShown(), 12);
    }

    // However small the window manager or the screen makes the dialog, it cannot cut off
    // the picker's last week or a holiday's year: at its minimum size both are whole.
    void smallestDialogShowsWholeMonthAndDates()
    {
        WorkCalendar current;
        // More holidays than the list shows at once: its scroll bar takes room too.
        for (int week = 0; week < 52; ++week)
            current.holidays.push_back(kJan6th2006 + 7 * week);
        WorkCalendarDialog dialog(current, germanMondayFirst(), kJan6th2006);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(dialog.minimumSizeHint());
        QTest::qWait(0);
        auto *picker = dialog.findChild<QCalendarWidget *>(QStringLiteral("HolidayCalendar"));
        QVERIFY(picker->height() >= picker->sizeHint().height());
        QVERIFY(picker->width() >= picker->sizeHint().width());
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("HolidayList"));
        QVERIFY(list->verticalScrollBar()->isVisible());
        // Every date whole: nothing to scroll sideways, no item wider than the list shows.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        for (int row = 0; row < list->count(); ++row) {
            const QString date = list->item(row)->text();
            QVERIFY2(list->visualItemRect(list->item(row)).right() <= list->viewport()->width(), qPrintable(date));
        }
    }

    // The boxes stand in the regional week's order with the regional names; the time
    // editors use the regional separator.
    void weekdaysInRegionalOrder_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("start");
        QTest::newRow("UnitedStatesSundayFirst")
            << false << QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"} << "06:00";
        QTest::newRow("GermanMondayFirst")
            << true << QStringList{"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."} << "06.00";
    }

    void weekdaysInRegionalOrder()
    {
        QFETCH(bool, german);
        WorkCalendarDialog dialog(WorkCalendar{}, german ? germanMondayFirst() : kestrun::RegionalSettings{},
                                  kJan6th2006);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QList<QCheckBox *> boxes;
        for (int day = 0; day < 7; ++day)
            boxes << dialog.findChild<QCheckBox *>(QStringLiteral("WorkDay%1").arg(day));
        std::sort(boxes.begin(), boxes.end(), [](QCheckBox *a, QCheckBox *b) { return a->x() < b->x(); });
        QStringList names;
        for (QCheckBox *box : boxes)
            names << box->text();
        QTEST(names, "names");
        QTEST(dialog.findChild<QTimeEdit *>(QStringLiteral("DayStartEdit"))->text(), "start");
    }
};

QTEST_MAIN(TestWorkCalendarDialog)
#include "tst_workcalendardialog.moc"
