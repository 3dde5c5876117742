// SPDX-License-Identifier: MIT
// Every date, time, date-time and number the program writes reads back to the same value
// under the same regional settings, in every locale Qt knows: in the settings file, and in
// the grid, whose editors read the very text they show.

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/regionalparse.h"
#include "core/valueforms.h"
#include "support/storevalue.h"
#include "support/systemregionalsettings.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <variant>

using kestrun::DateTime;
using kestrun::RegionalSettings;

namespace {

constexpr int kCurrentYear = 2007;
constexpr double kMillisecond = 1.0 / 86'400'000;

DateTime date(int y, unsigned m, unsigned d)
{
    return kestrun::encodeDate(y, m, d);
}

DateTime time(unsigned h, unsigned m, unsigned s)
{
    return kestrun::encodeTime(h, m, s);
}

// Within the two-digit year window around kCurrentYear, so a short date with a
// two-digit year reads back into the same century.
const DateTime kDates[] = {date(2007, 3, 15), date(2006, 1, 1), date(1999, 12, 31), date(2000, 2, 29),
                           date(2025, 10, 9)};
// Times of day as time rows keep them: on day 0.
const DateTime kTimes[] = {time(7, 30, 0), time(0, 0, 1), time(12, 0, 0), time(13, 5, 9), time(23, 59, 59)};
const DateTime kDateTimes[] = {date(2007, 3, 15) + time(7, 30, 0), date(2006, 1, 2) + time(21, 0, 0),
                               date(1999, 12, 31) + time(12, 0, 0), date(2000, 2, 29) + time(0, 0, 1)};
const double kNumbers[] = {12.5, -0.001, 80, 1234567.891, 0.375, 1e-7, -2.5e20, 0};

bool same(std::optional<double> read, double written, double tolerance = 0)
{
    return read && std::abs(*read - written) <= tolerance;
}

// A stored date-time as the properties store reads it back.
std::optional<double> storedDateTime(const kestrun::StoreValue &value)
{
    if (const auto *moment = std::get_if<kestrun::StoredDateTime>(&value))
        return moment->days;
    return std::nullopt;
}

// A stored number as a number row takes it: a number, an integer, or text it reads
// under the regional settings.
std::optional<double> storedNumber(const kestrun::StoreValue &value, const RegionalSettings &s)
{
    if (const auto *number = std::get_if<double>(&value))
        return *number;
    if (const auto *integer = std::get_if<std::int32_t>(&value))
        return *integer;
    if (const auto *text = std::get_if<std::string>(&value))
        return kestrun::parseFloat(*text, s);
    return std::nullopt;
}

struct Sweep {
    QStringList failures;  // the first value of each locale that did not read back
    QSet<QString> locales; // the locales with at least one

    void check(bool ok, const QLocale &locale, const char *what, const std::string &text)
    {
        if (ok)
            return;
        if (locales.contains(locale.name()))
            return;
        locales.insert(locale.name());
        failures << QStringLiteral("%1 %2: <%3>").arg(locale.name(), QLatin1String(what), QString::fromStdString(text));
    }
};

} // namespace

class TestRegionalRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void systemTimeFormatsLoseWhatIsNeverWritten_data();
    void systemTimeFormatsLoseWhatIsNeverWritten();
    void reportTimesHaveOneSeparator_data();
    void reportTimesHaveOneSeparator();
    void everyLocaleReadsBackWhatItWrites();
    void groupListAndDirection_data();
    void groupListAndDirection();
};

void TestRegionalRoundTrip::systemTimeFormatsLoseWhatIsNeverWritten_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("longTimeFormat");

    QTest::newRow("zone in parentheses") << "eu_ES" << "HH:mm:ss";
    QTest::newRow("zone after a comma") << "be_BY" << "HH:mm:ss";
    QTest::newRow("zone after the designator and a comma") << "sq_AL" << "h:mm:ss AP";
    QTest::newRow("day period and zone in brackets") << "zh_TW" << "APh:mm:ss";
    QTest::newRow("quoted unit kept") << "bg_BG" << "H:mm:ss 'ч'.";
    QTest::newRow("quoted units between fields kept") << "fr_CA" << "HH 'h' mm 'min' ss 's'";
    QTest::newRow("plain zone") << "en_US" << "h:mm:ss AP";
}

// The time zone leaves no brackets or comma behind, and the day period Qt cannot write
// becomes the AM/PM marker; literal text in quotes stays as it is.
void TestRegionalRoundTrip::systemTimeFormatsLoseWhatIsNeverWritten()
{
    QFETCH(QString, locale);
    QFETCH(QString, longTimeFormat);
    const RegionalSettings s = regionalSettingsFromLocale(QLocale(locale));
    QCOMPARE(QString::fromStdString(s.longTimeFormat), longTimeFormat);
}

void TestRegionalRoundTrip::groupListAndDirection_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("rightToLeft");

    QTest::newRow("English") << "en_US" << "," << ", " << false;
    QTest::newRow("German") << "de_DE" << "." << ", " << false;
    QTest::newRow("French narrow no-break space") << "fr_FR" << "\u202F" << ", " << false;
    QTest::newRow("Japanese ideographic comma") << "ja_JP" << "," << "\u3001" << false;
    QTest::newRow("Hebrew") << "he_IL" << "," << ", " << true;
    QTest::newRow("Persian comma and mark") << "fa_IR" << "\u066C" << "\u060C\u200F " << true;
    // Qt's Arabic list joins every item with "and": the Arabic comma stands in.
    QTest::newRow("Arabic comma") << "ar_EG" << "\u066C" << "\u060C " << true;
}

// The regional figures' group separator, the list separator and the text direction come
// from the system's locale data.
void TestRegionalRoundTrip::groupListAndDirection()
{
    QFETCH(QString, locale);
    const RegionalSettings s = regionalSettingsFromLocale(QLocale(locale));
    QTEST(QString::fromStdString(s.groupSeparator), "group");
    QTEST(QString::fromStdString(s.listSeparator), "list");
    QTEST(s.rightToLeft, "rightToLeft");
}

void TestRegionalRoundTrip::reportTimesHaveOneSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("dateTimeText");

    // Long time forms with unit words between the fields take the short form's separator.
    QTest::newRow("Japanese") << "ja_JP" << "09:05:07" << "02 1月 2006 14:20";
    QTest::newRow("Korean") << "ko_KR" << "09:05:07" << "02 1월 2006 14:20";
    QTest::newRow("Thai") << "th_TH" << "09:05:07" << "02 ม.ค. 2006 14:20";
    // Units in the short form too: a colon.
    QTest::newRow("French Canada") << "fr_CA" << "09:05:07" << "02 janv. 2006 14:20";
    // One separator: as it stands.
    QTest::newRow("Chinese") << "zh_CN" << "09:05:07" << "02 1月 2006 14:20";
    QTest::newRow("Hungarian") << "hu_HU" << "09:05:07" << "02 jan. 2006 14:20";
    QTest::newRow("Finnish full stop") << "fi_FI" << "09.05.07" << "02 tammik. 2006 14.20";
    QTest::newRow("German") << "de_DE" << "09:05:07" << "02 Jan. 2006 14:20";
    QTest::newRow("English United States") << "en_US" << "09:05:07" << "02 Jan 2006 14:20";
}

// The report's "hh:mm:ss" and "dd mmm yyyy hh:mm" forms under the system's settings of a
// locale, and the grid's time rows, which show the same form: one separator between the
// digits, never a unit word repeated ("09時05時07").
void TestRegionalRoundTrip::reportTimesHaveOneSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, timeText);
    QFETCH(QString, dateTimeText);
    const RegionalSettings s = regionalSettingsFromLocale(QLocale(locale));
    const std::string shownTime = kestrun::formatDateTime(time(9, 5, 7), "hh:mm:ss", s);
    QCOMPARE(QString::fromStdString(shownTime), timeText);
    QCOMPARE(QString::fromStdString(kestrun::formatDateTime(date(2006, 1, 2) + time(14, 20, 59), "dd mmm yyyy hh:mm", s)),
             dateTimeText);
    QVERIFY(same(kestrun::parseTime(shownTime, s), time(9, 5, 7), kMillisecond));
}

void TestRegionalRoundTrip::everyLocaleReadsBackWhatItWrites()
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QVERIFY(locales.size() > 100);
    Sweep sweep;
    for (const QLocale &locale : locales) {
        const RegionalSettings s = regionalSettingsFromLocale(locale);
        for (const DateTime d : kDates) {
            const std::string shown = kestrun::formatShortDate(d, s);
            sweep.check(same(kestrun::parseDateTime(shown, s, kCurrentYear), d), locale, "date in the grid", shown);
            const std::string stored = kestrun::encodeStoreValue(kestrun::StoredDateTime{d}, s);
            sweep.check(same(storedDateTime(kestrun::readStoreValue(stored, s, kCurrentYear)), d), locale,
                        "stored date", stored);
        }
        for (const DateTime t : kTimes) {
            const std::string shown = kestrun::formatDateTime(t, "hh:mm:ss", s);
            sweep.check(same(kestrun::parseTime(shown, s), t, kMillisecond), locale, "time in the grid", shown);
            const std::string stored = kestrun::encodeStoreValue(kestrun::StoredDateTime{t}, s);
            sweep.check(same(storedDateTime(kestrun::readStoreValue(stored, s, kCurrentYear)), t, kMillisecond),
                        locale, "stored time", stored);
        }
        for (const DateTime dt : kDateTimes) {
            const std::string shown = kestrun::formatShortDateTime(dt, s);
            sweep.check(same(kestrun::parseDateTime(shown, s, kCurrentYear), dt, kMillisecond), locale,
                        "date-time in the grid", shown);
            const std::string stored = kestrun::encodeStoreValue(kestrun::StoredDateTime{dt}, s);
            sweep.check(same(storedDateTime(kestrun::readStoreValue(stored, s, kCurrentYear)), dt, kMillisecond),
                        locale, "stored date-time", stored);
        }
        for (const double n : kNumbers) {
            const std::string shown = kestrun::formatGeneral(n, s);
            sweep.check(same(kestrun::parseFloat(shown, s), n), locale, "number in the grid", shown);
            const std::string stored = kestrun::encodeStoreValue(n, s);
            sweep.check(same(storedNumber(kestrun::readStoreValue(stored, s, kCurrentYear), s), n), locale,
                        "stored number", stored);
        }
    }
    if (!sweep.locales.isEmpty())
        qWarning().noquote() << sweep.failures.join(QLatin1Char('\n'));
    QVERIFY2(sweep.locales.isEmpty(), qPrintable(QStringLiteral("%1 of %2 locales do not read back what they write")
                                                      .arg(sweep.locales.size())
                                                      .arg(locales.size())));
}

QTEST_MAIN(TestRegionalRoundTrip)
#include "tst_regionalroundtrip.moc"
