// SPDX-License-Identifier: MIT
#include "support/workingtimesection.h"

#include <QTest>

#include <string>

namespace {

constexpr const char *kExample = "[WorkingTime]\r\n"
                                 "Enabled=1\r\n"
                                 "DayStart=06:00\r\n"
                                 "DayEnd=18:00\r\n"
                                 "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\n"
                                 "Holidays=2006-01-06,2006-12-25\r\n"
                                 "\r\n";

// The values the section reads for 2006-01-06 and 2006-12-25, as the comparisons below use them;
// they differ by 353, the number of days from January 6th to December 25th.
constexpr double kJan6th2006 = 38723;
constexpr double kDec25th2006 = 39076;

// Builds one character per workDays entry, '1' for a working day, Monday first: "sun, FRI,Mon"
// gives "1000101", with Monday at index 0, Friday at 4 and Sunday at 6.
QString daysOf(const kestrun::WorkCalendar &c)
{
    QString text;
    for (bool works : c.workDays)
        text += works ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Each i gets its own (year, day) pair, so every date is different. For example, i = 10000 gives
// year 1800 + 357 and day 1 + 4, which is 2157-01-05, and i = 10001 gives 2157-01-06.
std::string manyHolidays(int count)
{
    std::string list;
    for (int i = 0; i < count; ++i) {
        // Distinct dates: day i of the years from 1800 on, each day 1 to 28 of January.
        char date[11];
        std::snprintf(date, sizeof date, "%04d-01-%02d", 1800 + i / 28, 1 + i % 28);
        if (i > 0)
            list += ',';
        list += date;
    }
    return list;
}

} // namespace

class TestWorkingTimeSection : public QObject {
    Q_OBJECT

private slots:
    // Times are minutes after midnight: 22:30 is 1350 and 6:15 is 375, so a one-digit hour reads
    // too. Where a key is absent the row expects 360, 1080 and Monday to Saturday, the same values
    // kExample spells out. Rows with keptAsRead set leave start, end, days and holidays unchecked.
    void readsTheSection_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("holidays");
        QTest::addColumn<bool>("keptAsRead");

        QTest::newRow("NoSectionIsOff") << QByteArray("[Other]\r\nA=1\r\n") << false << 360 << 1080
                                        << "1111110" << 0 << false;
        QTest::newRow("DocumentedSection") << QByteArray(kExample) << true << 360 << 1080 << "1111110" << 2 << false;
        // With Enabled=0 the times are still read, and a start after the end is accepted.
        QTest::newRow("EnabledZeroIsOff") << QByteArray("[WorkingTime]\nEnabled=0\nDayStart=22:00\nDayEnd=06:00\n")
                                          << false << 1320 << 360 << "1111110" << 0 << false;
        QTest::newRow("NightShiftDaysInAnyOrderAndCase")
            << QByteArray("[workingtime]\nenabled=1\nDayStart=22:30\nDayEnd=6:15\nWorkDays=sun, FRI,Mon\n")
            << true << 1350 << 375 << "1000101" << 0 << false;
        // The repeated 2006-12-25 counts once and the result comes back sorted.
        QTest::newRow("HolidaysSortedRepeatsDropped")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=2006-12-25,2006-01-06,2006-12-25\n")
            << true << 360 << 1080 << "1111110" << 2 << false;
        QTest::newRow("EmptyHolidays") << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=\n")
                                       << true << 360 << 1080 << "1111110" << 0 << false;
        // Only the digits read as a switch; a word such as True makes the whole section unreadable
        // rather than just off.
        QTest::newRow("EnabledWordIsUnreadable") << QByteArray("[WorkingTime]\nEnabled=True\n")
                                                 << false << 360 << 1080 << "1111110" << 0 << true;
        QTest::newRow("HourBeyond23IsUnreadable") << QByteArray("[WorkingTime]\nEnabled=1\nDayStart=24:00\n")
                                                  << false << 360 << 1080 << "1111110" << 0 << true;
        QTest::newRow("RegionalTimeIsUnreadable") << QByteArray("[WorkingTime]\nEnabled=1\nDayEnd=6.00 PM\n")
                                                  << false << 360 << 1080 << "1111110" << 0 << true;
        QTest::newRow("UnknownDayNameIsUnreadable") << QByteArray("[WorkingTime]\nEnabled=1\nWorkDays=Mo,Di\n")
                                                    << false << 360 << 1080 << "1111110" << 0 << true;
        // An empty day list is refused while the calendar is on, since such a calendar would have
        // no working time at all.
        QTest::newRow("NoWorkdayWhileOnIsUnreadable") << QByteArray("[WorkingTime]\nEnabled=1\nWorkDays=\n")
                                                      << false << 360 << 1080 << "1111110" << 0 << true;
        // A holiday list reads date by date: its bad items are named (below), not fatal.
        QTest::newRow("EmptyItemsLoseNothing")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=2006-01-06,,2006-12-25,\n") << true << 360 << 1080
            << "1111110" << 2 << false;
        // Exactly kMaxHolidays dates, all read; holidaysPastTheLimitAreNamed covers two more.
        QTest::newRow("TenThousandHolidaysRead")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=") + QByteArray::fromStdString(manyHolidays(10'000))
            << true << 360 << 1080 << "1111110" << 10'000 << false;
    }

    void readsTheSection()
    {
        QFETCH(QByteArray, file);
        // Parses the bytes into a document first, so these rows also test line endings (CRLF and
        // LF) and the case of the section name.
        const auto section = WorkingTimeSection::read(IniDocument::parse(file.toStdString()));
        const kestrun::WorkCalendar &c = section.calendar();
        QFETCH(bool, enabled);
        QCOMPARE(c.enabled, enabled);
        QFETCH(bool, keptAsRead);
        QCOMPARE(section.isUnreadable(), keptAsRead);
        QCOMPARE(section.keptAsRead().has_value(), keptAsRead);
        // For an unreadable section only the off switch and the kept copy are checked.
        if (keptAsRead)
            return; // the calendar is the default one, off
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, days);
        QFETCH(int, holidays);
        QCOMPARE(c.dayStartMinutes, start);
        QCOMPARE(c.dayEndMinutes, end);
        QCOMPARE(daysOf(c), days);
        QCOMPARE(static_cast<int>(c.holidays.size()), holidays);
        // Sorting is checked on every readable row, not just the one with dates out of order.
        QVERIFY(std::is_sorted(c.holidays.begin(), c.holidays.end()));
    }

    void documentedSectionReadsItsDates()
    {
        const auto section = WorkingTimeSection::read(IniDocument::parse(kExample));
        QCOMPARE(section.calendar().holidays, (std::vector<double>{kJan6th2006, kDec25th2006}));
    }

    // A holiday list that reads only in part keeps every date that reads, and the calendar
    // works as the user set it; what did not read is named, and the section goes back into
    // the file unchanged until the user sets a calendar.
    void partlyUnreadableHolidays_data()
    {
        QTest::addColumn<QByteArray>("holidays");
        QTest::addColumn<QByteArray>("enabled");
        QTest::addColumn<std::vector<double>>("kept");
        QTest::addColumn<QStringList>("unread");
        QTest::addColumn<int>("unreadCount");

        // Unread items are named as a "Holidays=" value of their own, joined by commas in the
        // order the file lists them; unreadCount counts the items, not the names.
        QTest::newRow("ImpossibleDateBetweenTwoGoodOnes")
            << QByteArray("2006-01-06,2006-02-30,2006-12-25") << QByteArray("1")
            << std::vector<double>{kJan6th2006, kDec25th2006} << QStringList{"Holidays=2006-02-30"} << 1;
        // The spaces around " 2006-01-06 " are dropped, so it still reads, while both
        // day.month.year dates stay unread.
        QTest::newRow("RegionalDatesNamedInFileOrder")
            << QByteArray("25.12.2006, 2006-01-06 ,06.01.2006") << QByteArray("1") << std::vector<double>{kJan6th2006}
            << QStringList{"Holidays=25.12.2006,06.01.2006"} << 2;
        QTest::newRow("NothingReadsTheCalendarStaysOn")
            << QByteArray("06.01.2006") << QByteArray("1") << std::vector<double>{}
            << QStringList{"Holidays=06.01.2006"} << 1;
        // A partly read list keeps the calendar as the file set it, off here.
        QTest::newRow("OffAsSet") << QByteArray("2006-13-01,2006-12-25") << QByteArray("0")
                                  << std::vector<double>{kDec25th2006} << QStringList{"Holidays=2006-13-01"} << 1;
    }

    void partlyUnreadableHolidays()
    {
        QFETCH(QByteArray, holidays);
        QFETCH(QByteArray, enabled);
        // The file is built in the layout writeTo produces, with CRLF and a closing blank line, so
        // the byte comparison at the end checks that the original value, bad items included, goes
        // back unchanged.
        const QByteArray file = "[WorkingTime]\r\nEnabled=" + enabled
                                + "\r\nDayStart=07:00\r\nDayEnd=17:00\r\nWorkDays=Mon,Tue\r\nHolidays=" + holidays
                                + "\r\n\r\n";
        const auto section = WorkingTimeSection::read(IniDocument::parse(file.toStdString()));
        QFETCH(std::vector<double>, kept);
        QFETCH(QStringList, unread);
        QFETCH(int, unreadCount);
        const kestrun::WorkCalendar &c = section.calendar();
        QCOMPARE(c.enabled, enabled == "1");
        QCOMPARE(c.dayStartMinutes, 7 * 60);
        QCOMPARE(c.dayEndMinutes, 17 * 60);
        QCOMPARE(daysOf(c), QStringLiteral("1100000"));
        QCOMPARE(c.holidays, kept);
        QCOMPARE(section.draft().holidays, kept);
        // Bad holiday items alone still count as read as set, unlike the other keys in
        // otherUnreadValuesTurnTheCalendarOff.
        QVERIFY(section.readAsSet());
        QStringList named;
        for (const std::string &value : section.unreadValues())
            named << QString::fromStdString(value);
        QCOMPARE(named, unread);
        QCOMPARE(int(section.unreadHolidayCount()), unreadCount);

        IniDocument document;
        section.writeTo(document);
        QCOMPARE(QByteArray::fromStdString(document.serialize()), file);
    }

    // Many bad items are counted, and the first few named.
    void manyUnreadHolidaysAreNamedUpToALimit()
    {
        std::string list;
        // Builds kNamedUnreadHolidays + 1 bad items, bad0 upward. The expected name ends after
        // bad9 with an ellipsis, so the one item over the limit is counted but not named.
        for (std::size_t i = 0; i <= WorkingTimeSection::kNamedUnreadHolidays; ++i)
            list += (i ? ",bad" : "bad") + std::to_string(i);
        const auto section = WorkingTimeSection::read(IniDocument::parse("[WorkingTime]\nHolidays=" + list + "\n"));
        QCOMPARE(section.unreadHolidayCount(), WorkingTimeSection::kNamedUnreadHolidays + 1);
        QCOMPARE(section.unreadValues(),
                 std::vector<std::string>{"Holidays=bad0,bad1,bad2,bad3,bad4,bad5,bad6,bad7,bad8,bad9,\u2026"});
    }

    // Past the limit the dates are not read, and are named as unread like bad items.
    void holidaysPastTheLimitAreNamed()
    {
        // Two dates past kMaxHolidays; by manyHolidays these are i = 10000 and 10001, named below
        // as 2157-01-05 and 2157-01-06.
        const std::string file = "[WorkingTime]\nEnabled=1\nHolidays=" + manyHolidays(10'002) + "\n";
        const auto section = WorkingTimeSection::read(IniDocument::parse(file));
        QVERIFY(section.calendar().enabled);
        QCOMPARE(section.calendar().holidays.size(), WorkingTimeSection::kMaxHolidays);
        QCOMPARE(section.unreadHolidayCount(), std::size_t(2));
        QCOMPARE(section.unreadValues(), (std::vector<std::string>{"Holidays=2157-01-05,2157-01-06"}));
    }

    // Another value that does not read turns the calendar off; every one is named, and the
    // dialog's draft keeps the good holidays too.
    void otherUnreadValuesTurnTheCalendarOff()
    {
        // The names follow the file's key order, and each key's bad part is named alone: Mon is
        // left out of the WorkDays entry.
        const auto section = WorkingTimeSection::read(IniDocument::parse(
            "[WorkingTime]\nEnabled=1\nDayStart=six\nWorkDays=Mon,Funday\nHolidays=2006-01-06,2006-02-30\n"));
        QVERIFY(!section.calendar().enabled);
        QVERIFY(!section.readAsSet());
        QVERIFY(section.keptAsRead().has_value());
        QCOMPARE(section.unreadValues(), (std::vector<std::string>{"DayStart=six", "WorkDays=Mon,Funday",
                                                                   "Holidays=2006-02-30"}));
        // A long value is named by its start, cut between characters.
        const auto longValue = WorkingTimeSection::read(
            IniDocument::parse("[WorkingTime]\nDayEnd=" + std::string(39, 'x') + "\u00E9\u00E9" + std::string(1000, 'y')));
        // The 1000 trailing y's and both two-byte é's are dropped; the kept start ends on the last
        // x, not inside an é.
        QCOMPARE(longValue.unreadValues(), std::vector<std::string>{"DayEnd=" + std::string(39, 'x') + "\u2026"});
        // The draft keeps Enabled=1 as the file set it, while the calendar in use is off.
        QVERIFY(section.draft().enabled);
        QCOMPARE(section.draft().holidays, std::vector<double>{kJan6th2006});
    }

    // Written at the end of the file, replacing a section of the same name, exactly as
    // documented; read back it is the same calendar.
    void writesTheDocumentedSection()
    {
        WorkingTimeSection section;
        // Fields not named keep their defaults, which must match kExample: 06:00, 18:00 and Monday
        // to Saturday.
        section.setCalendar(kestrun::WorkCalendar{.enabled = true, .holidays = {kJan6th2006, kDec25th2006}});
        // The old section, named in capitals, is removed whatever its case, and the new one goes
        // after the last section rather than in the old one's place.
        IniDocument document = IniDocument::parse("[First]\r\nA=1\r\n\r\n[WORKINGTIME]\r\nEnabled=0\r\n\r\n"
                                                  "[MainForm.BarManager.Main]\r\nBarCount=3\r\n\r\n");
        section.writeTo(document);
        const std::string text = document.serialize();
        QCOMPARE(QString::fromStdString(text),
                 QString::fromLatin1("[First]\r\nA=1\r\n\r\n[MainForm.BarManager.Main]\r\nBarCount=3\r\n\r\n")
                     + QLatin1String(kExample));

        // Reading the written text back closes the round trip.
        const auto back = WorkingTimeSection::read(IniDocument::parse(text));
        QCOMPARE(back.calendar().holidays, section.calendar().holidays);
        QCOMPARE(back.calendar().enabled, true);
    }

    void noSectionWritesNothing()
    {
        IniDocument document = IniDocument::parse("[First]\r\nA=1\r\n");
        const IniDocument before = document;
        // A document with no WorkingTime section, read and written back unchanged, must stay equal
        // to the copy taken before.
        WorkingTimeSection::read(document).writeTo(document);
        QVERIFY(document == before);
    }

    // An unreadable section goes back as it came, keys and all, until the user sets a
    // calendar; then it is written from that calendar.
    void unreadableSectionIsKeptUntilTheUserSetsOne()
    {
        // The unknown key Note=mine has to survive the first write along with the unreadable
        // DayStart.
        const std::string file = "[WorkingTime]\r\nEnabled=1\r\nDayStart=6 h\r\nNote=mine\r\n\r\n";
        WorkingTimeSection section = WorkingTimeSection::read(IniDocument::parse(file));
        QVERIFY(!section.calendar().enabled);

        IniDocument document;
        section.writeTo(document);
        QCOMPARE(QString::fromStdString(document.serialize()), QString::fromStdString(file));

        kestrun::WorkCalendar mine;
        mine.dayStartMinutes = 7 * 60;
        // Only the start is changed. The output shows the rest of a default WorkCalendar: off,
        // ending at 18:00, Monday to Saturday, with an empty holiday list, and Note is gone.
        section.setCalendar(mine);
        section.writeTo(document);
        QCOMPARE(QString::fromStdString(document.serialize()),
                 QString::fromLatin1("[WorkingTime]\r\nEnabled=0\r\nDayStart=07:00\r\nDayEnd=18:00\r\n"
                                     "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\nHolidays=\r\n\r\n"));
    }
};

// Runs the tests with no GUI application, since none of them needs widgets.
QTEST_GUILESS_MAIN(TestWorkingTimeSection)
#include "tst_workingtimesection.moc"
