// SPDX-License-Identifier: MIT
#include "workcalendardriver.h"

#include "core/valueforms.h"
#include "support/systemregionalsettings.h"
#include "tests/widgets/visualorder.h"
#include "ui/widgets/datetimevalue.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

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

// Arabic (Egypt): the week starts on Saturday and reads from right to left.
kestrun::RegionalSettings arabicRightToLeft()
{
    kestrun::RegionalSettings s;
    s.shortDayNames = {"\u0627\u0644\u0627\u062B\u0646\u064A\u0646", "\u0627\u0644\u062B\u0644\u0627\u062B\u0627\u0621",
                       "\u0627\u0644\u0623\u0631\u0628\u0639\u0627\u0621", "\u0627\u0644\u062E\u0645\u064A\u0633",
                       "\u0627\u0644\u062C\u0645\u0639\u0629", "\u0627\u0644\u0633\u0628\u062A",
                       "\u0627\u0644\u0623\u062D\u062F"};
    s.firstDayOfWeek = 5;
    s.listSeparator = "\u060C ";
    s.rightToLeft = true;
    return s;
}

QStringList dayNames(const kestrun::RegionalSettings &s, std::initializer_list<int> days)
{
    QStringList names;
    for (int day : days)
        names << QString::fromStdString(s.shortDayNames[std::size_t(day)]);
    return names;
}

std::vector<kestrun::DateTime> daysFrom(QDate first, int count)
{
    std::vector<kestrun::DateTime> days;
    for (int i = 0; i < count; ++i)
        days.push_back(dateTimeOf(first.addDays(i)));
    return days;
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
    // the picker's last week or a holiday's year: at its least size both are whole, with
    // the wrapped notes and a message taking their lines too.
    void smallestDialogShowsWholeMonthAndDates()
    {
        WorkCalendar current;
        // More holidays than the list shows at once: its scroll bar takes room too.
        for (int week = 0; week < 52; ++week)
            current.holidays.push_back(kJan6th2006 + 7 * week);
        current.enabled = true;
        current.workDays = {};
        WorkCalendarDialog dialog(current, germanMondayFirst(), kJan6th2006,
                                  {"DayStart=six", "Holidays=2006-02-30,2006-02-31,2006-13-01"});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.accept(); // refused: no working day; its message shows
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("MessageLabel"))->isVisible());
        dialog.resize(1, 1);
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

    // The shift's times type as the grid's time rows do: a click into the editor, then the
    // digits, replace the time from the hours on.
    void typedTimes_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("key"); // pressed after the click, 0 for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");

        QTest::newRow("ClickAndType0715") << false << 0 << "0715" << "07:15" << 7 * 60 + 15;
        QTest::newRow("SevenStartsTheHourWithAZero") << false << 0 << "730" << "07:30" << 7 * 60 + 30;
        QTest::newRow("SeparatorAfterOneHourDigit") << false << 0 << "7:45" << "07:45" << 7 * 60 + 45;
        QTest::newRow("HourPast23Refused") << false << 0 << "25" << "20:00" << 20 * 60;
        QTest::newRow("RegionalSeparator") << true << 0 << "1730" << "17.30" << 17 * 60 + 30;
        QTest::newRow("UpStepsTheHour") << false << int(Qt::Key_Up) << "" << "07:00" << 7 * 60;
        QTest::newRow("DownStepsTheHour") << false << int(Qt::Key_Down) << "" << "05:00" << 5 * 60;
    }

    void typedTimes()
    {
        QFETCH(bool, german);
        QFETCH(int, key);
        QFETCH(QString, typed);
        WorkCalendar current;
        std::optional<WorkCalendar> result;
        QString shown;
        WorkCalendarDriver driver;
        driver.run([&] { result = editWorkCalendar(nullptr, current, german ? germanMondayFirst() : kestrun::RegionalSettings{},
                                                   kJan6th2006); },
                   [&](WorkCalendarDialog *d) {
                       auto *edit = WorkCalendarDriver::child<TimeSpinBox>(d, "DayStartEdit");
                       WorkCalendarDriver::clickInto(edit);
                       if (key)
                           QTest::keyClick(edit, Qt::Key(key));
                       QTest::keyClicks(edit, typed);
                       shown = edit->text();
                       WorkCalendarDriver::ok(d);
                   });
        QVERIFY(!driver.forcedClose);
        QTEST(shown, "text");
        QVERIFY(result.has_value());
        QTEST(result->dayStartMinutes, "minutes");
        QCOMPARE(result->dayEndMinutes, 18 * 60);
    }

    // Add takes every day from the day picked to the day in "To", either way round; the
    // list stays sorted and holds each day once.
    void holidaySpans_data()
    {
        QTest::addColumn<std::vector<kestrun::DateTime>>("current");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QString>("to"); // typed into "To", empty for none
        QTest::addColumn<std::vector<kestrun::DateTime>>("holidays");

        const QDate christmasEve(2006, 12, 24);
        const std::vector<kestrun::DateTime> shutdown = daysFrom(christmasEve, 14);
        QTest::newRow("TwoWeekShutdown") << std::vector<kestrun::DateTime>{} << christmasEve << "1/6/2007" << shutdown;
        QTest::newRow("ToBeforeThePickedDay")
            << std::vector<kestrun::DateTime>{} << QDate(2007, 1, 6) << "12/24/2006" << shutdown;
        std::vector<kestrun::DateTime> around = shutdown;
        around.insert(around.begin(), kJan6th2006);
        QTest::newRow("DaysAlreadyListedOnce")
            << std::vector<kestrun::DateTime>{kJan6th2006, dateTimeOf(QDate(2006, 12, 25)), dateTimeOf(QDate(2007, 1, 1))}
            << christmasEve << "1/6/2007" << around;
        QTest::newRow("PickedDayAlone") << std::vector<kestrun::DateTime>{kDec25th2006} << QDate(2006, 1, 6) << ""
                                        << std::vector<kestrun::DateTime>{kJan6th2006, kDec25th2006};
    }

    void holidaySpans()
    {
        QFETCH(std::vector<kestrun::DateTime>, current);
        QFETCH(QDate, picked);
        QFETCH(QString, to);
        WorkCalendar calendar;
        calendar.holidays = current;
        std::optional<WorkCalendar> result;
        QStringList listed;
        WorkCalendarDriver driver;
        driver.run([&] { result = editWorkCalendar(nullptr, calendar, kestrun::RegionalSettings{}, kJan6th2006); },
                   [&](WorkCalendarDialog *d) {
                       WorkCalendarDriver::child<QCalendarWidget>(d, "HolidayCalendar")->setSelectedDate(picked);
                       QCOMPARE(WorkCalendarDriver::textOf(d, "HolidayToEdit"), picked.toString(QStringLiteral("M/d/yyyy")));
                       if (!to.isEmpty())
                           WorkCalendarDriver::typeOver(d, "HolidayToEdit", to);
                       QTest::mouseClick(WorkCalendarDriver::child<QPushButton>(d, "AddHolidayButton"), Qt::LeftButton);
                       auto *list = WorkCalendarDriver::child<QListWidget>(d, "HolidayList");
                       for (int row = 0; row < list->count(); ++row)
                           listed << list->item(row)->text();
                       WorkCalendarDriver::ok(d);
                   });
        QVERIFY(!driver.forcedClose);
        QVERIFY(result.has_value());
        QFETCH(std::vector<kestrun::DateTime>, holidays);
        QCOMPARE(result->holidays, holidays);
        QCOMPARE(listed.size(), int(holidays.size()));
        QCOMPARE(listed.front(), QString::fromStdString(kestrun::formatDateTime(holidays.front(), "dd mmm yyyy",
                                                                                kestrun::RegionalSettings{})));
        QCOMPARE(listed.back(), QString::fromStdString(kestrun::formatDateTime(holidays.back(), "dd mmm yyyy",
                                                                               kestrun::RegionalSettings{})));
    }

    // The list holds at most the holidays a calendar file keeps: Add refuses a day more,
    // with the limit in the message, and adds nothing of a span that would pass it.
    void holidayLimitRefused()
    {
        WorkCalendar current;
        current.holidays = daysFrom(QDate(1900, 1, 1), int(kestrun::kMaxHolidays) - 1);
        std::optional<WorkCalendar> result;
        QStringList messages;
        QList<int> counts;
        WorkCalendarDriver driver;
        driver.run([&] { result = editWorkCalendar(nullptr, current, kestrun::RegionalSettings{}, kJan6th2006); },
                   [&](WorkCalendarDialog *d) {
                       auto *message = WorkCalendarDriver::child<QLabel>(d, "MessageLabel");
                       auto *list = WorkCalendarDriver::child<QListWidget>(d, "HolidayList");
                       auto *add = WorkCalendarDriver::child<QPushButton>(d, "AddHolidayButton");
                       // Two days where one fits.
                       WorkCalendarDriver::child<QCalendarWidget>(d, "HolidayCalendar")->setSelectedDate(QDate(2006, 12, 25));
                       WorkCalendarDriver::typeOver(d, "HolidayToEdit", QStringLiteral("12/26/2006"));
                       QTest::mouseClick(add, Qt::LeftButton);
                       messages << (message->isVisible() ? message->text() : QString());
                       counts << list->count();
                       // The one that fits.
                       WorkCalendarDriver::typeOver(d, "HolidayToEdit", QStringLiteral("12/25/2006"));
                       QTest::mouseClick(add, Qt::LeftButton);
                       messages << (message->isVisible() ? message->text() : QString());
                       counts << list->count();
                       WorkCalendarDriver::addHoliday(d, QDate(2006, 12, 26));
                       messages << (message->isVisible() ? message->text() : QString());
                       counts << list->count();
                       WorkCalendarDriver::ok(d);
                   });
        QVERIFY(!driver.forcedClose);
        QCOMPARE(messages, (QStringList{"A calendar holds at most 10,000 holidays, and the list has 9,999: add fewer "
                                        "days, or remove some first.",
                                        QString(),
                                        "A calendar holds at most 10,000 holidays, and the list has 10,000: add fewer "
                                        "days, or remove some first."}));
        QCOMPARE(counts, (QList<int>{9'999, 10'000, 10'000}));
        QVERIFY(result.has_value());
        QCOMPARE(result->holidays.size(), kestrun::kMaxHolidays);
    }

    // A "To" that reads as no date adds nothing and says so, as the grid says it.
    void unreadableSpanEndIsRefused()
    {
        std::optional<WorkCalendar> result;
        QString message;
        WorkCalendarDriver driver;
        driver.run([&] { result = editWorkCalendar(nullptr, WorkCalendar{}, kestrun::RegionalSettings{}, kJan6th2006); },
                   [&](WorkCalendarDialog *d) {
                       WorkCalendarDriver::typeOver(d, "HolidayToEdit", QStringLiteral("13/45/2006"));
                       QTest::mouseClick(WorkCalendarDriver::child<QPushButton>(d, "AddHolidayButton"), Qt::LeftButton);
                       message = WorkCalendarDriver::child<QLabel>(d, "MessageLabel")->text();
                       QCOMPARE(WorkCalendarDriver::child<QListWidget>(d, "HolidayList")->count(), 0);
                       WorkCalendarDriver::ok(d);
                   });
        QVERIFY(!driver.forcedClose);
        QCOMPARE(message, QStringLiteral("'13/45/2006' is not a valid date"));
        QVERIFY(result.has_value());
        QVERIFY(result->holidays.empty());
    }

    // What the settings file held that could not be read is named while the dialog is open.
    void unreadValuesAreNamed()
    {
        WorkCalendarDialog named(WorkCalendar{}, kestrun::RegionalSettings{}, kJan6th2006,
                                 {"DayStart=six", "Holidays=2006-02-30"});
        named.show();
        QVERIFY(QTest::qWaitForWindowExposed(&named));
        auto *note = named.findChild<QLabel *>(QStringLiteral("UnreadLabel"));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Could not be read from the settings file: DayStart=six; "
                                              "Holidays=2006-02-30. OK leaves it out; Cancel keeps it."));
        // A click elsewhere leaves it standing.
        QTest::mouseClick(named.findChild<QCheckBox *>(QStringLiteral("EnabledCheck")), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(note->isVisible());

        WorkCalendarDialog plain(WorkCalendar{}, kestrun::RegionalSettings{}, kJan6th2006);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QVERIFY(plain.findChild<QLabel *>(QStringLiteral("UnreadLabel"))->isHidden());
    }

    // The boxes stand in the regional week's order with the regional names; the time
    // editors use the regional separator.
    // In a right-to-left region the week starts at the right.
    void weekdaysInRegionalOrder_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QStringList>("names"); // from left to right
        QTest::addColumn<QString>("start");
        QTest::newRow("UnitedStatesSundayFirst")
            << "us" << QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"} << "06:00";
        QTest::newRow("GermanMondayFirst")
            << "de" << QStringList{"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."} << "06.00";
        QTest::newRow("ArabicSaturdayFirstFromTheRight")
            << "ar" << dayNames(arabicRightToLeft(), {4, 3, 2, 1, 0, 6, 5}) << "06:00";
    }

    void weekdaysInRegionalOrder()
    {
        QFETCH(QString, region);
        const kestrun::RegionalSettings settings = region == QLatin1String("de")   ? germanMondayFirst()
                                                   : region == QLatin1String("ar") ? arabicRightToLeft()
                                                                                   : kestrun::RegionalSettings{};
        WorkCalendarDialog dialog(WorkCalendar{}, settings, kJan6th2006);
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
        QTEST(dialog.findChild<TimeSpinBox *>(QStringLiteral("DayStartEdit"))->text(), "start");
    }

    // A holiday in the list reads as the region reads it, and the picker's week runs the
    // way the working-day boxes run: from the right in a right-to-left region.
    void rightToLeftRegionReadsItsDates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("holiday"); // the ASCII characters seen, left to right
        QTest::addColumn<bool>("mirrored");
        // "09 <January> 2006": in Arabic the day stands at the right, the year at the left.
        QTest::newRow("Arabic") << "ar_EG" << "200609" << true;
        QTest::newRow("Hebrew") << "he_IL" << "200609" << true;
        QTest::newRow("English") << "en_US" << "09Jan2006" << false;
    }

    void rightToLeftRegionReadsItsDates()
    {
        QFETCH(QString, locale);
        QFETCH(QString, holiday);
        QFETCH(bool, mirrored);
        WorkCalendar current;
        current.holidays = {kJan6th2006 + 3};
        WorkCalendarDialog dialog(current, regionalSettingsFromLocale(QLocale(locale)), kJan6th2006 + 3);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("HolidayList"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(visualorder::visualOrder(list->item(0)->text()), holiday);

        // Monday and Tuesday: the boxes, and 9 and 10 January in the picker.
        auto *monday = dialog.findChild<QCheckBox *>(QStringLiteral("WorkDay0"));
        auto *tuesday = dialog.findChild<QCheckBox *>(QStringLiteral("WorkDay1"));
        QCOMPARE(tuesday->x() < monday->x(), mirrored);
        auto *picker = dialog.findChild<QCalendarWidget *>(QStringLiteral("HolidayCalendar"));
        auto *view = picker->findChild<QTableView *>();
        QVERIFY(view);
        const auto cellOf = [&](int day) {
            for (int row = 0; row < view->model()->rowCount(); ++row)
                for (int column = 0; column < view->model()->columnCount(); ++column) {
                    const QModelIndex index = view->model()->index(row, column);
                    if (view->model()->data(index).toString() == QString::number(day))
                        return view->visualRect(index);
                }
            return QRect();
        };
        const QRect ninth = cellOf(9), tenth = cellOf(10);
        QVERIFY(ninth.isValid() && tenth.isValid());
        QCOMPARE(ninth.top(), tenth.top());
        QCOMPARE(tenth.left() < ninth.left(), mirrored);
    }

    // Within the screen's available area, whatever the scale (CTest runs this at a scale of
    // 2 too, where the offscreen screen is 400 by 300): every control can be scrolled to and
    // then shows whole, the buttons without scrolling.
    void dialogFitsTheScreen_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("unread"); // the note of values the settings file could not give
        QTest::newRow("English") << "en_US" << false;
        QTest::newRow("Arabic, the widest") << "ar_EG" << false;
        QTest::newRow("with the note of unread values") << "en_US" << true;
    }

    void dialogFitsTheScreen()
    {
        QFETCH(QString, locale);
        QFETCH(bool, unread);
        const std::vector<std::string> unreadValues{"DayStart=six", "Holidays=2006-02-30"};
        WorkCalendarDialog dialog(WorkCalendar{}, regionalSettingsFromLocale(QLocale(locale)), kJan6th2006,
                                  unread ? unreadValues : std::vector<std::string>{});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect area = dialog.screen()->availableGeometry();
        QVERIFY2(area.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));

        auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("DialogScrollArea"));
        QVERIFY(scroll);
        const auto shownWhole = [&](QWidget *w) {
            const QRect inDialog(w->mapTo(&dialog, QPoint(0, 0)), w->size());
            return dialog.rect().contains(inDialog);
        };
        QStringList controls{"EnabledCheck", "DayStartEdit", "DayEndEdit", "HolidayCalendar", "HolidayToEdit",
                             "AddHolidayButton", "RemoveHolidayButton", "HolidayList"};
        for (int day = 0; day < 7; ++day)
            controls << QStringLiteral("WorkDay%1").arg(day);
        for (const QString &name : controls) {
            auto *w = dialog.findChild<QWidget *>(name);
            QVERIFY2(w && scroll->widget()->isAncestorOf(w), qPrintable(name));
            // What the control needs of its width (a check box is laid out wider than its box
            // and text), at its leading side.
            const QRect needed = QStyle::visualRect(w->layoutDirection(), w->rect(),
                                                    QRect(QPoint(0, 0), w->sizeHint().boundedTo(w->size())));
            const QPoint centre = w->mapTo(scroll->widget(), needed.center());
            scroll->ensureVisible(centre.x(), centre.y(), needed.width() / 2 + 1, needed.height() / 2 + 1);
            const QRect inViewport(w->mapTo(scroll->viewport(), needed.topLeft()), needed.size());
            const QRect inDialog(w->mapTo(&dialog, needed.topLeft()), needed.size());
            QVERIFY2(scroll->viewport()->rect().contains(inViewport) && dialog.rect().contains(inDialog),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a viewport %6x%7")
                                    .arg(name)
                                    .arg(inViewport.x())
                                    .arg(inViewport.y())
                                    .arg(inViewport.width())
                                    .arg(inViewport.height())
                                    .arg(scroll->viewport()->width())
                                    .arg(scroll->viewport()->height())));
        }
        QVERIFY(shownWhole(dialog.findChild<QWidget *>(QStringLiteral("ButtonBox"))));
        if (unread)
            QVERIFY(shownWhole(dialog.findChild<QWidget *>(QStringLiteral("UnreadLabel"))));
    }

    // Where the screen has room the dialog shows everything at once, as it always did.
    void dialogShowsWholeWhereTheScreenHasRoom()
    {
        WorkCalendarDialog dialog(WorkCalendar{}, kestrun::RegionalSettings{}, kJan6th2006);
        const QSize room = dialog.screen()->availableGeometry().size();
        if (dialog.sizeHint().width() > room.width() || dialog.sizeHint().height() > room.height())
            QSKIP("the screen is smaller than the dialog");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), dialog.sizeHint());
        auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("DialogScrollArea"));
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QCOMPARE(scroll->widget()->size(), scroll->widget()->sizeHint());
    }
};

QTEST_MAIN(TestWorkCalendarDialog)
#include "tst_workcalendardialog.moc"
