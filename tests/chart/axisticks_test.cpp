// SPDX-License-Identifier: MIT
#include "ui/chart/axisticks.h"

#include "testregionalsettings.h"

#include <gtest/gtest.h>

#include <cmath>

using kestrun::RegionalSettings;

namespace {

constexpr double kJan1 = 38718; // 1 January 2006, a Sunday
// Times are counted in days, so one hour is 1/24 and the fraction of a day is the time of day.
constexpr double kHour = 1.0 / 24;

// Flattens ticks to strings, appending the second label after " / " when it is set, so each
// expected entry shows both lines of a tick.
std::vector<std::string> labels(const std::vector<AxisTick> &ticks)
{
    std::vector<std::string> result;
    for (const AxisTick &tick : ticks)
        result.push_back(tick.label.toStdString() +
                         (tick.secondLabel.isEmpty() ? "" : " / " + tick.secondLabel.toStdString()));
    return result;
}

// Bounds are in days; german chooses the test German settings, otherwise English (United States).
struct TimeCase {
    const char *name;
    double from, to;
    bool german;
    std::vector<std::string> expected;
};

class TimeTicks : public testing::TestWithParam<TimeCase> {};

// 600 pixels, ticks at least 80 pixels apart: at most 7.5 steps fit.
TEST_P(TimeTicks, StepsAndLabels)
{
    const TimeCase &c = GetParam();
    const RegionalSettings settings = c.german ? testsettings::germanGermany() : RegionalSettings::englishUnitedStates();
    EXPECT_EQ(labels(timeTicks(c.from, c.to, 600, 80, settings)), c.expected);
}

// With 600 px and 80 px minimum spacing, twelve hours in one-hour steps would be 50 px apart, so
// two-hour steps (100 px) are chosen. The date appears as the second label on the first tick and
// at each midnight. Weeks start on Monday 2 January because 1 January is a Sunday. Forty minutes
// from 09:01 use ten-minute steps (150 px), starting at 09:10. A year uses quarters (150 px),
// since months would be 50 px.
INSTANTIATE_TEST_SUITE_P(Table, TimeTicks,
    testing::Values(
        TimeCase{"TwelveHoursInTwoHourSteps", kJan1 + 6 * kHour, kJan1 + 18 * kHour, false,
                 {"6:00 AM / 1/1/2006", "8:00 AM", "10:00 AM", "12:00 PM", "2:00 PM", "4:00 PM", "6:00 PM"}},
        TimeCase{"MidnightCarriesTheDate", kJan1 + 18 * kHour, kJan1 + 30 * kHour, true,
                 {"18:00 / 01.01.06", "20:00", "22:00", "00:00 / 02.01.06", "02:00", "04:00", "06:00"}},
        TimeCase{"FortyMinutesInTenMinuteSteps", kJan1 + 9 * kHour + 1.0 / 1440, kJan1 + 9 * kHour + 41.0 / 1440,
                 true, {"09:10 / 01.01.06", "09:20", "09:30", "09:40"}},
        TimeCase{"AMonthInWeeksFromMonday", kJan1, kJan1 + 30, false,
                 {"1/2/2006", "1/9/2006", "1/16/2006", "1/23/2006", "1/30/2006"}},
        TimeCase{"FiveDaysInDays", kJan1 + 0.5, kJan1 + 5.5, true,
                 {"02.01.06", "03.01.06", "04.01.06", "05.01.06", "06.01.06"}},
        TimeCase{"AYearInQuarters", kJan1, kJan1 + 365, true,
                 {"Jan 2006", "Apr 2006", "Jul 2006", "Okt 2006", "Jan 2007"}},
        TimeCase{"ACenturyInTwentyYears", kJan1 - 6 * 365.25, kJan1 + 94 * 365.25, false,
                 {"2020", "2040", "2060", "2080", "2100"}},
        TimeCase{"BeforeYearOneNoTicks", -693600, -693590, false, {"1/2/0001", "1/4/0001"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Hours in Japanese: the minute keeps its own unit, the seconds' unit goes with them.
TEST(TimeTicksRegional, JapaneseHoursReadHourAndMinute)
{
    // Hand-built settings with units inside the long time format; the labels keep hour and minute
    // with their units and drop the seconds part. Six hours in one-hour steps are 100 px apart.
    RegionalSettings settings;
    settings.shortDateFormat = "yyyy/MM/dd";
    settings.longTimeFormat = "H時mm分ss秒";
    settings.timeSeparator = ":";
    EXPECT_EQ(labels(timeTicks(kJan1 + 6 * kHour, kJan1 + 12 * kHour, 600, 80, settings)),
              (std::vector<std::string>{"6時00分 / 2006/01/01", "7時00分", "8時00分", "9時00分", "10時00分", "11時00分",
                                        "12時00分"}));
}

// At any zoom, from a minute to thousands of years: ticks lie in the range, rise, keep
// their distance and carry a label.
TEST(TimeTicksRule, InRangeRisingAndApartAtEveryZoom)
{
    const RegionalSettings settings = RegionalSettings::englishUnitedStates();
    // Span grows by 1.37 per pass from one minute to about two million days, with kJan1 a third of
    // the way in.
    for (double span = 1.0 / 1440; span < 2'000'000; span *= 1.37) {
        const double from = kJan1 - span / 3;
        const double to = from + span;
        const auto ticks = timeTicks(from, to, 800, 90, settings);
        // Ticks at least 90 px apart on 800 px allow at most 800 / 90 + 1 = 9 ticks.
        EXPECT_LE(ticks.size(), std::size_t(800 / 90 + 1)) << span;
        // At least two ticks are required only between one hour and a million days.
        if (span >= 1.0 / 24 && span < 1'000'000) {
            EXPECT_GE(ticks.size(), 2u) << span;
        }
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_GE(ticks[i].value, from) << span;
            EXPECT_LE(ticks[i].value, to) << span;
            EXPECT_FALSE(ticks[i].label.isEmpty()) << span;
            if (i > 0) {
                // The day difference times 800 / span gives the pixel distance; the small
                // tolerance absorbs rounding.
                EXPECT_GE((ticks[i].value - ticks[i - 1].value) * 800 / span, 90 - 1e-6) << span;
            }
        }
    }
}

struct ValueCase {
    const char *name;
    double low, high;
    bool german;
    std::vector<std::string> expected;
};

class ValueTicks : public testing::TestWithParam<ValueCase> {};

// 300 pixels, ticks at least 50 pixels apart.
TEST_P(ValueTicks, StepsAndLabels)
{
    const ValueCase &c = GetParam();
    const RegionalSettings settings = c.german ? testsettings::germanGermany() : RegionalSettings::englishUnitedStates();
    EXPECT_EQ(labels(valueTicks(c.low, c.high, 300, 50, settings)), c.expected);
}

// Label decimals follow the step, so 0.2 steps print one decimal and 0.001 steps three. The German
// row uses a decimal comma.
INSTANTIATE_TEST_SUITE_P(Table, ValueTicks,
    testing::Values(ValueCase{"OneKmInTwoHundredMetres", 0, 1, false, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
                    ValueCase{"DecimalComma", 0, 1, true, {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}},
                    ValueCase{"FallingKpBelowZero", -1.04, -0.02, false, {"-1.0", "-0.8", "-0.6", "-0.4", "-0.2"}},
                    ValueCase{"LongSpreadInFiftyKm", 3, 260, false, {"50", "100", "150", "200", "250"}},
                    ValueCase{"AFewMetres", 12.3451, 12.3502, false, {"12.346", "12.347", "12.348", "12.349", "12.350"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
