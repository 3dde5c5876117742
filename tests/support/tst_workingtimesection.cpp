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

constexpr double kJan6th2006 = 38723;
constexpr double kDec25th2006 = 39076;

QString daysOf(const kestrun::WorkCalendar &c)
{
    QString text;
    for (bool works : c.workDays)
        text += works ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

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
        QTest::newRow("EnabledZeroIsOff") << QByteArray("[WorkingTime]\nEnabled=0\nDayStart=22:00\nDayEnd=06:00\n")
                                          << false << 1320 << 360 << "1111110" << 0 << false;
        QTest::newRow("NightShiftDaysInAnyOrderAndCase")
            << QByteArray("[workingtime]\nenabled=1\nDayStart=22:30\nDayEnd=6:15\nWorkDays=sun, FRI,Mon\n")
            << true << 1350 << 375 << "1000101" << 0 << false;
        QTest::newRow("HolidaysSortedRepeatsDropped")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=2006-12-25,2006-01-06,2006-12-25\n")
            << true << 360 << 1080 << "1111110" << 2 << false;
        QTest::newRow("EmptyHolidays") << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=\n")
                                       << true << 360 << 1080 << "1111110" << 0 << false;
        QTest::newRow("EnabledWordIsUnreadable") << QByteArray("[WorkingTime]\nEnabled=True\n")
                                                 << false << 360 << 1080 << "1111110" << 0 << true;
        QTest::newRow("HourBeyond23IsUnreadable") << QByteArray("[WorkingTime]\nEnabled=1\nDayStart=24:00\n")
                                                  << false << 360 << 1080 << "1111110" << 0 << true;
        QTest::newRow("RegionalTimeIsUnreadable") << QByteArray("[WorkingTime]\nEnabled=1\nDayEnd=6.00 PM\n")
                                                  << false << 360 << 1080 << "1111110" << 0 << true;
        QTest::newRow("UnknownDayNameIsUnreadable") << QByteArray("[WorkingTime]\nEnabled=1\nWorkDays=Mo,Di\n")
                                                    << false << 360 << 1080 << "1111110" << 0 << true;
        QTest::newRow("NoWorkdayWhileOnIsUnreadable") << QByteArray("[WorkingTime]\nEnabled=1\nWorkDays=\n")
                                                      << false << 360 << 1080 << "1111110" << 0 << true;
        QTest::newRow("ImpossibleDateIsUnreadable")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=2006-02-30\n") << false << 360 << 1080 << "1111110" << 0
            << true;
        QTest::newRow("RegionalDateIsUnreadable")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=06.01.2006\n") << false << 360 << 1080 << "1111110"
            << 0 << true;
        QTest::newRow("TrailingCommaIsUnreadable")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=2006-01-06,\n") << false << 360 << 1080 << "1111110"
            << 0 << true;
        QTest::newRow("TenThousandHolidaysRead")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=") + QByteArray::fromStdString(manyHolidays(10'000))
            << true << 360 << 1080 << "1111110" << 10'000 << false;
        QTest::newRow("MoreHolidaysAreUnreadable")
            << QByteArray("[WorkingTime]\nEnabled=1\nHolidays=") + QByteArray::fromStdString(manyHolidays(10'001))
            << false << 360 << 1080 << "1111110" << 0 << true;
    }

    void readsTheSection()
    {
        QFETCH(QByteArray, file);
        const auto section = WorkingTimeSection::read(IniDocument::parse(file.toStdString()));
        const kestrun::WorkCalendar &c = section.calendar();
        QFETCH(bool, enabled);
        QCOMPARE(c.enabled, enabled);
        QFETCH(bool, keptAsRead);
        QCOMPARE(section.isUnreadable(), keptAsRead);
        QCOMPARE(section.keptAsRead().has_value(), keptAsRead);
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
        QVERIFY(std::is_sorted(c.holidays.begin(), c.holidays.end()));
    }

    void documentedSectionReadsItsDates()
    {
        const auto section = WorkingTimeSection::read(IniDocument::parse(kExample));
        QCOMPARE(section.calendar().holidays, (std::vector<double>{kJan6th2006, kDec25th2006}));
    }

    // Written at the end of the file, replacing a section of the same name, exactly as
    // documented; read back it is the same calendar.
    void writesTheDocumentedSection()
    {
        WorkingTimeSection section;
        section.setCalendar(kestrun::WorkCalendar{.enabled = true, .holidays = {kJan6th2006, kDec25th2006}});
        IniDocument document = IniDocument::parse("[First]\r\nA=1\r\n\r\n[WORKINGTIME]\r\nEnabled=0\r\n\r\n"
                                                  "[MainForm.BarManager.Main]\r\nBarCount=3\r\n\r\n");
        section.writeTo(document);
        const std::string text = document.serialize();
        QCOMPARE(QString::fromStdString(text),
                 QString::fromLatin1("[First]\r\nA=1\r\n\r\n[MainForm.BarManager.Main]\r\nBarCount=3\r\n\r\n")
                     + QLatin1String(kExample));

        const auto back = WorkingTimeSection::read(IniDocument::parse(text));
        QCOMPARE(back.calendar().holidays, section.calendar().holidays);
        QCOMPARE(back.calendar().enabled, true);
    }

    void noSectionWritesNothing()
    {
        IniDocument document = IniDocument::parse("[First]\r\nA=1\r\n");
        const IniDocument before = document;
        WorkingTimeSection::read(document).writeTo(document);
        QVERIFY(document == before);
    }

    // An unreadable section goes back as it came, keys and all, until the user sets a
    // calendar; then it is written from that calendar.
    void unreadableSectionIsKeptUntilTheUserSetsOne()
    {
        const std::string file = "[WorkingTime]\r\nEnabled=1\r\nDayStart=6 h\r\nNote=mine\r\n\r\n";
        WorkingTimeSection section = WorkingTimeSection::read(IniDocument::parse(file));
        QVERIFY(!section.calendar().enabled);

        IniDocument document;
        section.writeTo(document);
        QCOMPARE(QString::fromStdString(document.serialize()), QString::fromStdString(file));

        kestrun::WorkCalendar mine;
        mine.dayStartMinutes = 7 * 60;
        section.setCalendar(mine);
        section.writeTo(document);
        QCOMPARE(QString::fromStdString(document.serialize()),
                 QString::fromLatin1("[WorkingTime]\r\nEnabled=0\r\nDayStart=07:00\r\nDayEnd=18:00\r\n"
                                     "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\nHolidays=\r\n\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestWorkingTimeSection)
#include "tst_workingtimesection.moc"
