// SPDX-License-Identifier: MIT
#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/regionalparse.h"

#include "tests/core/testregionalsettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <tuple>

using kestrun::RegionalSettings;
using namespace testsettings;

namespace {

// The year the two-digit window is measured from. By the window rows, with 2006 "56" reads as 1956
// and "55" as 2055, so two-digit years land in 1956 to 2055. A date typed as day and month only
// ("3/4") also takes this year.
constexpr int kCurrentYear = 2006;

// Formats with literal text around and between their fields, as locale data has them.
RegionalSettings croatian() // a full stop after the year
{
    // Each locale helper starts from the German settings and overrides only the date or time
    // fields its formats need, so every other field keeps its German value.
    RegionalSettings s = germanGermany();
    s.dateSeparator = ". ";
    // The trailing full stop is literal text after the year; the parse rows expect it to be
    // accepted whether it is typed or left out.
    s.shortDateFormat = "dd. MM. yyyy.";
    return s;
}

RegionalSettings frenchCanada() // units between the time fields; the separator is a colon
{
    RegionalSettings s = germanGermany();
    s.dateSeparator = "-";
    s.shortDateFormat = "yyyy-MM-dd";
    s.timeSeparator = ":";
    // Quoted letters are literal units and not fields, so "h", "min" and "s" stand between and
    // after the numbers. The time separator is still set to a colon, which the parse rows expect
    // to be accepted in place of the units.
    s.longTimeFormat = "HH 'h' mm 'min' ss 's'";
    return s;
}

RegionalSettings norwegian() // a word before the hour
{
    RegionalSettings s = germanGermany();
    s.shortDateFormat = "dd.MM.yyyy";
    // The quoted "kl" and the bare full stop after it form a word that comes before the hour
    // field.
    s.longTimeFormat = "'kl'. HH:mm:ss";
    return s;
}

RegionalSettings korean() // designator first, units after each field, a full stop after the day
{
    // Unlike the others this one starts from default settings, so every field not set here keeps
    // its default value.
    RegionalSettings s;
    s.dateSeparator = ". ";
    s.shortDateFormat = "yy. M. d.";
    s.timeSeparator = ":";
    // "AP" puts the designator before the hour, and each field is followed by its own unit.
    s.longTimeFormat = "AP h시 m분 s초";
    s.amDesignator = "오전";
    s.pmDesignator = "오후";
    return s;
}

struct ParseDateCase {
    const char *name;
    RegionalSettings settings;
    const char *text;
    // Empty when the text must be refused; otherwise the year, month and day the text must read
    // as.
    std::optional<Ymd> expected;
};

// Prints the row's name and its input in quotes, so a failure shows the exact text that was read,
// blanks included.
void PrintTo(const ParseDateCase &c, std::ostream *os) { *os << c.name << " '" << c.text << "'"; }

class ParseDateTest : public testing::TestWithParam<ParseDateCase> {};

TEST_P(ParseDateTest, ReadsByTheShortDateFormat)
{
    const auto &c = GetParam();
    // The current year is passed in rather than read from the clock, so the window and the
    // day-month-only rows give the same result on any day the test runs.
    const auto value = kestrun::parseDate(c.text, c.settings, kCurrentYear);
    // ASSERT rather than EXPECT, so a missing value ends the case before it is dereferenced below.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (c.expected) {
        // Compared with encodeDate of the expected day, so parseDate must return a whole day
        // number with no time fraction.
        EXPECT_EQ(*value, kestrun::encodeDate(c.expected->year, c.expected->month, c.expected->day));
    }
}

// The rows expect the settings' own separator and order, so German refuses "/" and the US order. A
// month name is accepted in a numeric format, and a number where a name is expected, but not a
// name in the day's place. Names match in any case. Three-digit days and years, year 0000,
// impossible days (29 Feb 2006, 31 Apr) and any text after the format's own literal are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDateTest,
    testing::Values(
        ParseDateCase{"UsShort", englishUnitedStates(), "1/2/06", Ymd{2006, 1, 2}},
        ParseDateCase{"UsLeadingZeros", englishUnitedStates(), "01/02/2006", Ymd{2006, 1, 2}},
        ParseDateCase{"UsBlanksAround", englishUnitedStates(), "  12/31/2006 ", Ymd{2006, 12, 31}},
        ParseDateCase{"WindowLowestYear", englishUnitedStates(), "12/31/56", Ymd{1956, 12, 31}},
        ParseDateCase{"WindowNextCentury", englishUnitedStates(), "1/1/55", Ymd{2055, 1, 1}},
        ParseDateCase{"WindowTurnOfCentury", englishUnitedStates(), "1/1/00", Ymd{2000, 1, 1}},
        ParseDateCase{"DayAndMonthOnly", englishUnitedStates(), "3/4", Ymd{2006, 3, 4}},
        ParseDateCase{"MonthNameInNumericFormat", englishUnitedStates(), "Mar/4/2006", Ymd{2006, 3, 4}},
        ParseDateCase{"UsNoLeapDay", englishUnitedStates(), "2/29/2006", std::nullopt},
        ParseDateCase{"UsMonth13", englishUnitedStates(), "13/1/2006", std::nullopt},
        ParseDateCase{"ThreeDigitYear", englishUnitedStates(), "1/2/006", std::nullopt},
        ParseDateCase{"ThreeDigitDay", englishUnitedStates(), "1/002/2006", std::nullopt},
        ParseDateCase{"WrongSeparator", englishUnitedStates(), "1-2-2006", std::nullopt},
        ParseDateCase{"TrailingText", englishUnitedStates(), "1/2/2006x", std::nullopt},
        ParseDateCase{"TrailingSeparator", englishUnitedStates(), "1/2/", std::nullopt},
        ParseDateCase{"SingleNumber", englishUnitedStates(), "12", std::nullopt},
        ParseDateCase{"Empty", englishUnitedStates(), "", std::nullopt},
        ParseDateCase{"GermanShort", germanGermany(), "02.01.06", Ymd{2006, 1, 2}},
        ParseDateCase{"GermanOneDigitFields", germanGermany(), "2.1.2006", Ymd{2006, 1, 2}},
        ParseDateCase{"GermanNoApril31st", germanGermany(), "31.04.2006", std::nullopt},
        ParseDateCase{"GermanUsOrderRefused", germanGermany(), "1/31/2006", std::nullopt},
        ParseDateCase{"BritishDayFirst", englishUnitedKingdom(), "02/01/2006", Ymd{2006, 1, 2}},
        ParseDateCase{"BritishTwoDigitYear", englishUnitedKingdom(), "2/1/06", Ymd{2006, 1, 2}},
        ParseDateCase{"BritishMonthSecond", englishUnitedKingdom(), "1/31/2006", std::nullopt},
        ParseDateCase{"IsoYearFirst", iso(), "2006-01-02", Ymd{2006, 1, 2}},
        ParseDateCase{"IsoTwoDigitYear", iso(), "06-1-2", Ymd{2006, 1, 2}},
        ParseDateCase{"IsoDayAndMonthOnly", iso(), "3-4", Ymd{2006, 3, 4}},
        ParseDateCase{"IsoYearZero", iso(), "0000-01-02", std::nullopt},
        ParseDateCase{"MonthName", monthNames(), "05 Mär 2006", Ymd{2006, 3, 5}},
        ParseDateCase{"MonthNameOtherCase", monthNames(), "31 OKT 2006", Ymd{2006, 10, 31}},
        ParseDateCase{"MonthNumberWhereNameExpected", monthNames(), "05 03 2006", Ymd{2006, 3, 5}},
        ParseDateCase{"UnknownMonthName", monthNames(), "05 Mrz 2006", std::nullopt},
        ParseDateCase{"MonthNameInDayPlace", monthNames(), "Mär 05 2006", std::nullopt},
        ParseDateCase{"FullStopAfterTheYear", croatian(), "15. 03. 2007.", Ymd{2007, 3, 15}},
        ParseDateCase{"FullStopAfterTheYearLeftOut", croatian(), "15. 03. 2007", Ymd{2007, 3, 15}},
        ParseDateCase{"TextAfterTheFormatsOwn", croatian(), "15. 03. 2007.x", std::nullopt},
        ParseDateCase{"FullStopAfterTheDay", korean(), "07. 3. 15.", Ymd{2007, 3, 15}}),
    [](const auto &info) { return std::string(info.param.name); });

// Same layout as the date rows, but the expected value is a time of day as a fraction of a day.
struct ParseTimeCase {
    const char *name;
    RegionalSettings settings;
    const char *text;
    std::optional<double> expected;
};

void PrintTo(const ParseTimeCase &c, std::ostream *os) { *os << c.name << " '" << c.text << "'"; }

class ParseTimeTest : public testing::TestWithParam<ParseTimeCase> {};

// The test name says the text is read by the time separator; the rows show that unit words and a
// leading designator are accepted as well.
TEST_P(ParseTimeTest, ReadsByTheTimeSeparator)
{
    const auto &c = GetParam();
    // parseTime takes no current year, since a time alone has no date to complete.
    const auto value = kestrun::parseTime(c.text, c.settings);
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (c.expected) {
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since a time like 9:30
        // (0.395833…) cannot be held exactly as a fraction of a day.
        EXPECT_DOUBLE_EQ(*value, *c.expected);
    }
}

// Under a 12-hour designator, 12 AM is 0 and 12 PM is noon. The designator may come first and in
// any case, and "13:00 PM" is refused. An hour alone reads as that hour ("9" is 0.375). With an
// empty separator "930" and "0930" both read as 9:30, so the minutes come from the digits after
// the hour. Unit words may lose their blanks, the hour unit may stand between every field, and a
// wrong unit is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTimeTest,
    testing::Values(
        ParseTimeCase{"Pm", englishUnitedStates(), "9:00:00 PM", 0.875},
        ParseTimeCase{"MidnightAm", englishUnitedStates(), "12:00 AM", 0.0},
        ParseTimeCase{"NoonLowerCase", englishUnitedStates(), "12:30 pm", timeOfDay(12, 30, 0)},
        ParseTimeCase{"DesignatorFirst", englishUnitedStates(), "PM 9:15", timeOfDay(21, 15, 0)},
        ParseTimeCase{"HourOnly", englishUnitedStates(), "9", 0.375},
        ParseTimeCase{"TwentyFourHourClock", englishUnitedStates(), " 21:00 ", 0.875},
        ParseTimeCase{"Milliseconds", englishUnitedStates(), "9:00:00.5", timeOfDay(9, 0, 0.5)},
        ParseTimeCase{"ThirteenPm", englishUnitedStates(), "13:00 PM", std::nullopt},
        ParseTimeCase{"Hour25", englishUnitedStates(), "25:00", std::nullopt},
        ParseTimeCase{"Minute60", englishUnitedStates(), "9:60", std::nullopt},
        ParseTimeCase{"TrailingSeparator", englishUnitedStates(), "9:", std::nullopt},
        ParseTimeCase{"ThreeDigitMinute", englishUnitedStates(), "9:000", std::nullopt},
        ParseTimeCase{"Letters", englishUnitedStates(), "nine", std::nullopt},
        ParseTimeCase{"Empty", englishUnitedStates(), "", std::nullopt},
        ParseTimeCase{"German", germanGermany(), "21:05:30", timeOfDay(21, 5, 30)},
        ParseTimeCase{"FullStopSeparator", fullStopTime(), "09.00.00", 0.375},
        ParseTimeCase{"FullStopRefusesOtherSeparator", fullStopTime(), "09-00", std::nullopt},
        ParseTimeCase{"EmptySeparatorHoursMinutes", emptyTimeSeparator(), "0930", timeOfDay(9, 30, 0)},
        ParseTimeCase{"EmptySeparatorSeconds", emptyTimeSeparator(), "093015", timeOfDay(9, 30, 15)},
        ParseTimeCase{"EmptySeparatorShortHour", emptyTimeSeparator(), "930", timeOfDay(9, 30, 0)},
        ParseTimeCase{"EmptySeparatorHourOnly", emptyTimeSeparator(), "9", 0.375},
        ParseTimeCase{"EmptySeparatorMinute60", emptyTimeSeparator(), "0960", std::nullopt},
        ParseTimeCase{"UnitsBetweenFields", frenchCanada(), "07 h 30 min 05 s", timeOfDay(7, 30, 5)},
        ParseTimeCase{"UnitsWithoutBlanks", frenchCanada(), "07h30min05s", timeOfDay(7, 30, 5)},
        ParseTimeCase{"WrongUnit", frenchCanada(), "07 h 30 min 05 x", std::nullopt},
        ParseTimeCase{"SeparatorBesideUnits", frenchCanada(), "07:30:05", timeOfDay(7, 30, 5)},
        ParseTimeCase{"HourUnitBetweenAllFields", frenchCanada(), "07 h 30 h 05", timeOfDay(7, 30, 5)},
        ParseTimeCase{"HourUnitAsInTheShortForm", frenchCanada(), "07 h 30", timeOfDay(7, 30, 0)},
        ParseTimeCase{"WordBeforeTheHour", norwegian(), "kl. 07:30:00", timeOfDay(7, 30, 0)},
        ParseTimeCase{"DesignatorAndUnits", korean(), "오후 1시 5분 9초", timeOfDay(13, 5, 9)},
        ParseTimeCase{"DesignatorAndUnitsMorning", korean(), "오전 12시 0분 0초", 0.0},
        ParseTimeCase{"DesignatorAndSeparator", korean(), "오후 1:05:09", timeOfDay(13, 5, 9)}),
    [](const auto &info) { return std::string(info.param.name); });

// Same layout as the time rows; the expected value is day plus fraction.
struct ParseDateTimeCase {
    const char *name;
    RegionalSettings settings;
    const char *text;
    std::optional<double> expected;
};

void PrintTo(const ParseDateTimeCase &c, std::ostream *os) { *os << c.name << " '" << c.text << "'"; }

class ParseDateTimeTest : public testing::TestWithParam<ParseDateTimeCase> {};

TEST_P(ParseDateTimeTest, ReadsDateThenOptionalTime)
{
    const auto &c = GetParam();
    // The rows expect the date first, then an optional time after a blank. A time alone, a time
    // run straight onto the year, or an unreadable time fails the whole text rather than leaving
    // the date alone.
    const auto value = kestrun::parseDateTime(c.text, c.settings, kCurrentYear);
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_DOUBLE_EQ(*value, *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDateTimeTest,
    testing::Values(
        ParseDateTimeCase{"DateAndTime", englishUnitedStates(), "1/2/2006 9:00:00 PM", kJan2nd2006 + 0.875},
        ParseDateTimeCase{"TimeRowOnDayZero", englishUnitedStates(), "12/30/1899 9:00:00 AM", 0.375},
        ParseDateTimeCase{"DateAlone", englishUnitedStates(), "1/2/2006", kJan2nd2006},
        ParseDateTimeCase{"DayMonthAndTime", englishUnitedStates(), "1/2 9:00", kJan2nd2006 + 0.375},
        ParseDateTimeCase{"GermanDateAndTime", germanGermany(), "02.01.06 21:00:00", kJan2nd2006 + 0.875},
        ParseDateTimeCase{"NoBlankBeforeTime", englishUnitedStates(), "1/2/20069:00", std::nullopt},
        ParseDateTimeCase{"UnreadableTime", englishUnitedStates(), "1/2/2006 x", std::nullopt},
        ParseDateTimeCase{"TimeAlone", englishUnitedStates(), "9:00", std::nullopt},
        ParseDateTimeCase{"FormatsOwnTextInBoth", korean(), "06. 1. 2. 오후 9시 0분 0초", kJan2nd2006 + 0.875},
        ParseDateTimeCase{"TypedDateFormatsOwnTime", frenchCanada(), "2006-1-2 21 h 00 min 00 s",
                          kJan2nd2006 + 0.875}),
    [](const auto &info) { return std::string(info.param.name); });

// Every value written under a set of settings reads back as itself. The moments lie
// inside the two-digit year window, so formats with "yy" read them back too.
struct RoundTripCase {
    // Used as the test's printed name; every check in the test runs over the same settings.
    const char *name;
    RegionalSettings settings;
};

void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.name; }

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, WrittenTextReadsBack)
{
    const RegionalSettings &s = GetParam().settings;
    // Whole-day values from 1960 to 2050 lie inside the 1956 to 2055 window of year 2006, so a
    // "yy" format reads each back to the same century. The text is streamed on failure to show
    // what was written.
    for (double date : {kJan1st2006, kJan2nd2006, 21916.0 /* 1 January 1960 */, 54789.0 /* 1 January 2050 */}) {
        const std::string text = kestrun::formatShortDate(date, s);
        // Dates are whole numbers, so an exact comparison is used here and EXPECT_DOUBLE_EQ only
        // for the times below.
        EXPECT_EQ(kestrun::parseDate(text, s, kCurrentYear), date) << text;
    }
    // Midnight, 9:00, 21:00, noon, a zero hour (00:30:15) and 23:59:59 cover both ends of a
    // 12-hour clock and the highest second.
    for (double time : {0.0, 0.375, 0.875, timeOfDay(12, 0, 0), timeOfDay(0, 30, 15), timeOfDay(23, 59, 59)}) {
        const std::string text = kestrun::formatLongTime(time, s);
        const auto read = kestrun::parseTime(text, s);
        // ASSERT, so an unreadable text stops the case before it is dereferenced and shows the
        // text that failed.
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_DOUBLE_EQ(*read, time) << text;
    }
    // 21916.5 is noon on 1 January 1960. kJan1st2006 alone is midnight, which the format rows show
    // is written as the date alone, so a date-time with no time must also read back.
    for (double moment : {kJan2nd2006 + 0.875, 21916.5, kJan1st2006}) {
        const std::string text = kestrun::formatShortDateTime(moment, s);
        const auto read = kestrun::parseDateTime(text, s, kCurrentYear);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_DOUBLE_EQ(*read, moment) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, RoundTripTest,
                         testing::Values(RoundTripCase{"UnitedStatesFourDigitYear", RegionalSettings::englishUnitedStates()},
                                         RoundTripCase{"Germany", germanGermany()},
                                         RoundTripCase{"UnitedKingdom", englishUnitedKingdom()},
                                         RoundTripCase{"Iso", iso()}, RoundTripCase{"MonthNames", monthNames()},
                                         RoundTripCase{"FullStopTime", fullStopTime()},
                                         RoundTripCase{"FullStopAfterTheYear", croatian()},
                                         RoundTripCase{"UnitsBetweenTimeFields", frenchCanada()},
                                         RoundTripCase{"WordBeforeTheHour", norwegian()},
                                         RoundTripCase{"DesignatorAndUnits", korean()}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Numbers -------------------------------------------------------------------

struct ParseFloatCase {
    const char *name;
    const char *text;
    // A string, not a character, so a separator of several characters can be tried.
    const char *separator;
    std::optional<double> expected;
};

void PrintTo(const ParseFloatCase &c, std::ostream *os) { *os << c.name << " '" << c.text << "'"; }

class ParseFloatTest : public testing::TestWithParam<ParseFloatCase> {};

TEST_P(ParseFloatTest, ReadsByTheDecimalSeparator)
{
    const auto &c = GetParam();
    // Default settings with only the decimal separator replaced, so each row depends on that
    // separator alone.
    RegionalSettings s;
    s.decimalSeparator = c.separator;
    // The optionals are compared with ==, so a refused text must give nullopt and a read one must
    // equal the row's literal exactly.
    EXPECT_EQ(kestrun::parseFloat(c.text, s), c.expected);
}

// The rows expect optional signs, an exponent with "e" or "E" and its own sign, and digits missing
// on either side of the separator. A full stop is refused under a comma separator, and so is half
// of a two-character one. Empty or blank text, a lone sign or separator, an exponent without
// digits, a second separator, an inner blank and an exponent past the range of double are all
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFloatTest,
    testing::Values(ParseFloatCase{"Decimal", "12.5", ".", 12.5}, ParseFloatCase{"Negative", "-12.5", ".", -12.5},
                    ParseFloatCase{"PlusSign", "+3", ".", 3.0}, ParseFloatCase{"BlanksAround", "  7\t ", ".", 7.0},
                    ParseFloatCase{"Exponent", "1e3", ".", 1000.0}, ParseFloatCase{"NegativeExponent", "5E-5", ".", 5e-5},
                    ParseFloatCase{"SignedExponent", "2.5e+2", ".", 250.0},
                    ParseFloatCase{"NoIntegerDigits", ".5", ".", 0.5}, ParseFloatCase{"NoFractionDigits", "5.", ".", 5.0},
                    ParseFloatCase{"DecimalComma", "12,5", ",", 12.5},
                    ParseFloatCase{"FullStopUnderComma", "12.5", ",", std::nullopt},
                    ParseFloatCase{"MultiCharacterSeparator", "1<>5", "<>", 1.5},
                    ParseFloatCase{"HalfASeparator", "1<5", "<>", std::nullopt},
                    ParseFloatCase{"Empty", "", ".", std::nullopt}, ParseFloatCase{"Blank", "   ", ".", std::nullopt},
                    ParseFloatCase{"LoneMinus", "-", ".", std::nullopt},
                    ParseFloatCase{"LoneSeparator", ".", ".", std::nullopt},
                    ParseFloatCase{"ExponentWithoutDigits", "1e", ".", std::nullopt},
                    ParseFloatCase{"TwoSeparators", "1.2.3", ".", std::nullopt},
                    ParseFloatCase{"InnerBlank", "1 000", ".", std::nullopt},
                    ParseFloatCase{"Letters", "abc", ".", std::nullopt},
                    ParseFloatCase{"Overflow", "1e999", ".", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
