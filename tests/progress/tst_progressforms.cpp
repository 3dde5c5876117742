// SPDX-License-Identifier: MIT
// The project tables' own rules for the regional forms: a moment to the minute without a
// midnight time, a time of day within the day, and nothing written for a moment outside
// the calendar's years.

#include "progressfixture.h"

#include "ui/progress/progressforms.h"

using namespace progressforms;

// Checks the project tables' regional forms as data-driven Qt tests: each _data slot computes the
// actual value with the form functions and pairs it with the expected one, and the matching slot
// fetches and compares them. Writing covers moments, times and numbers under British settings and
// under altered separators. Reading returns an empty optional for rejected text. The
// ahead-or-behind rows check the summary text and whether its figures agree on one direction.
class TestProgressForms : public QObject {
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void read_data();
    void read();
    void aheadOrBehind_data();
    void aheadOrBehind();
};

void TestProgressForms::written_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    const kestrun::RegionalSettings uk = britishSettings();
    // 50.9 seconds past 09:53, so rounding would give 09:54 where cutting gives 09:53.
    const double forecast = may(14, 9, 53) + kestrun::encodeTime(0, 0, 50, 900);
    QTest::newRow("moment at midnight: the date") << momentText(may(5), uk) << QStringLiteral("05/05/2024");
    QTest::newRow("moment: seconds cut, not rounded") << momentText(forecast, uk) << QStringLiteral("14/05/2024 09:53");
    // The 30 seconds are cut, leaving midnight, so only the date is written.
    QTest::newRow("moment half a minute after midnight") << momentText(may(5) + kestrun::encodeTime(0, 0, 30), uk)
                                                         << QStringLiteral("05/05/2024");
    QTest::newRow("time to the minute") << timeText(kestrun::encodeTime(18, 0, 0), uk) << QStringLiteral("18:00");
    // Nonzero seconds are written; whole minutes are not.
    QTest::newRow("time with its seconds") << timeText(kestrun::encodeTime(18, 0, 15), uk)
                                           << QStringLiteral("18:00:15");
    kestrun::RegionalSettings dots = uk;
    dots.timeSeparator = ".";
    dots.decimalSeparator = ",";
    // 12.4375 to three places comes out as 12,438, with the comma as the decimal separator and the
    // dot between hours and minutes.
    QTest::newRow("regional separators") << momentText(forecast, dots) + QLatin1Char(' ') + numberText(12.4375, dots, 3)
                                         << QStringLiteral("14/05/2024 09.53 12,438");
    // The trailing binary noise does not reach the general form, which writes a whole number.
    QTest::newRow("general form") << numberText(1196.0000000000002, uk) << QStringLiteral("1196");
    // A moment past the calendar's years writes an empty string.
    QTest::newRow("beyond the year 9999") << momentText(3'000'000, uk) << QString();
}

void TestProgressForms::written()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestProgressForms::read_data()
{
    // An empty optional marks text the reader rejects.
    QTest::addColumn<std::optional<double>>("actual");
    QTest::addColumn<std::optional<double>>("expected");
    const kestrun::RegionalSettings uk = britishSettings();
    // The same text gives midnight from readDate but keeps 13:00 through readMoment.
    QTest::newRow("date drops a time") << readDate(QStringLiteral("5/5/2024 13:00"), uk)
                                       << std::optional<double>(may(5));
    QTest::newRow("moment keeps it") << readMoment(QStringLiteral("5/5/2024 13:00"), uk)
                                     << std::optional<double>(may(5, 13));
    QTest::newRow("time") << readTime(QStringLiteral("6:30"), uk)
                          << std::optional<double>(kestrun::encodeTime(6, 30, 0));
    // Times stay within the day, so 24:00 is rejected rather than read as the next midnight.
    QTest::newRow("no 24 o'clock") << readTime(QStringLiteral("24:00"), uk) << std::optional<double>();
    // Spaces around the number are allowed.
    QTest::newRow("number") << readNumber(QStringLiteral(" 12.5 "), uk) << std::optional<double>(12.5);
    // 1e999 overflows a double to infinity and is rejected.
    QTest::newRow("no infinity") << readNumber(QStringLiteral("1e999"), uk) << std::optional<double>();
}

void TestProgressForms::read()
{
    QFETCH(std::optional<double>, actual);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(actual, expected);
}

void TestProgressForms::aheadOrBehind_data()
{
    QTest::addColumn<double>("km");
    QTest::addColumn<double>("joints");
    QTest::addColumn<std::optional<double>>("days");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<bool>>("together");
    // Magnitudes are written without sign; when all figures agree, a single word ends the text and
    // together is true for ahead, false for behind.
    QTest::newRow("all ahead") << 0.125 << 10.0 << std::optional(0.5) << "0.125 km, 10 joints, 0.5 days ahead"
                               << std::optional(true);
    QTest::newRow("all behind") << -0.125 << -10.0 << std::optional(-0.5) << "0.125 km, 10 joints, 0.5 days behind"
                                << std::optional(false);
    // With no days, only km and joints are written.
    QTest::newRow("no days: the plan does not reach the KP") << 0.5 << 40.0 << std::optional<double>()
                                                              << "0.500 km, 40 joints ahead" << std::optional(true);
    // A KP and a field joint typed that do not agree: each figure its own word.
    QTest::newRow("joints against the km and days") << -0.1 << 2.0 << std::optional(-1.1)
                                                   << "0.100 km behind, 2 joints ahead, 1.1 days behind"
                                                   << std::optional<bool>();
    // Zero km takes the side of the joints, so 0 km with -3 joints agrees on behind.
    QTest::newRow("nought agrees with behind") << 0.0 << -3.0 << std::optional<double>() << "0.000 km, 3 joints behind"
                                               << std::optional(false);
    // -0.0004 km is written as 0.000, which counts as agreeing with the ahead figures.
    QTest::newRow("shown as nought agrees too") << -0.0004 << 1.0 << std::optional(0.04)
                                                << "0.000 km, 1 joints, 0.0 days ahead" << std::optional(true);
    // All zero figures read as ahead.
    QTest::newRow("all nought") << 0.0 << 0.0 << std::optional(0.0) << "0.000 km, 0 joints, 0.0 days ahead"
                                << std::optional(true);
}

void TestProgressForms::aheadOrBehind()
{
    QFETCH(double, km);
    QFETCH(double, joints);
    QFETCH(std::optional<double>, days);
    QFETCH(QString, text);
    QFETCH(std::optional<bool>, together);
    // The planned figure is left empty; only km, joints and days feed the text and the agreement.
    const kestrun::AheadBehind figures{.planned = {}, .km = km, .joints = joints, .days = days};
    QCOMPARE(aheadBehindText(figures, britishSettings()), text);
    QCOMPARE(aheadTogether(figures), together);
}

QTEST_MAIN(TestProgressForms)
#include "tst_progressforms.moc"
