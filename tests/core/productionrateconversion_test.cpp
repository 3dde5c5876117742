// SPDX-License-Identifier: MIT
// Turning a beading time into production rates and back, and how a rate is shown.
#include "core/productionrate.h"

#include "core/productionratetext.h"
#include "testregionalsettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace kestrun {
namespace {

constexpr RateBasis kCalendarDay{12.5, 1440};
constexpr RateBasis kTenHourShift{12.5, 600, true};


struct ConversionCase {
    const char *name;
    RateBasis basis;
    double beadingTime;
    double jointsPerHour;
    double jointsPerDay;
    double kmPerDay;
};

void PrintTo(const ConversionCase &c, std::ostream *os) { *os << c.name; }

class RateConversions : public testing::TestWithParam<ConversionCase> {};

const ConversionCase kConversionCases[] = {
    // The defaults: 5 minutes a joint around the clock is 288 joints and 3.6 km a day.
    {"DefaultsPerCalendarDay", kCalendarDay, 5.0, 12.0, 288.0, 3.6},
    // The same beading time on a ten-hour shift: 120 joints per working day.
    {"DefaultsPerTenHourShift", kTenHourShift, 5.0, 12.0, 120.0, 1.5},
    // A crew that lays 111 joints in a ten-hour day needs 600 / 111 minutes a joint.
    {"CrewOf111JointsOnTenHours", kTenHourShift, 600.0 / 111, 111.0 / 10, 111.0, 1.3875},
    // "A mile a day" with 12.5 m pipe around the clock.
    {"MileADay", kCalendarDay, 1440 / (1609.344 / 12.5), 1609.344 / 12.5 / 24, 1609.344 / 12.5, 1.609344},
    // Double-length joints (24.4 m), 4 joints an hour on a 12-hour day.
    {"DoubleJointsFourAnHour", RateBasis{24.4, 720}, 15.0, 4.0, 48.0, 1.1712},
};

TEST_P(RateConversions, BeadingTimeGivesEachRate)
{
    const ConversionCase &c = GetParam();
    EXPECT_DOUBLE_EQ(*rateFromBeadingTime(RateUnit::MinutesPerJoint, c.beadingTime, c.basis), c.beadingTime);
    EXPECT_DOUBLE_EQ(*rateFromBeadingTime(RateUnit::JointsPerHour, c.beadingTime, c.basis), c.jointsPerHour);
    EXPECT_DOUBLE_EQ(*rateFromBeadingTime(RateUnit::JointsPerDay, c.beadingTime, c.basis), c.jointsPerDay);
    EXPECT_DOUBLE_EQ(*rateFromBeadingTime(RateUnit::KmPerDay, c.beadingTime, c.basis), c.kmPerDay);
}

TEST_P(RateConversions, EachRateGivesTheBeadingTime)
{
    const ConversionCase &c = GetParam();
    EXPECT_DOUBLE_EQ(*beadingTimeFromRate(RateUnit::MinutesPerJoint, c.beadingTime, c.basis), c.beadingTime);
    EXPECT_DOUBLE_EQ(*beadingTimeFromRate(RateUnit::JointsPerHour, c.jointsPerHour, c.basis), c.beadingTime);
    EXPECT_DOUBLE_EQ(*beadingTimeFromRate(RateUnit::JointsPerDay, c.jointsPerDay, c.basis), c.beadingTime);
    EXPECT_DOUBLE_EQ(*beadingTimeFromRate(RateUnit::KmPerDay, c.kmPerDay, c.basis), c.beadingTime);
}

INSTANTIATE_TEST_SUITE_P(ProductionRate, RateConversions, testing::ValuesIn(kConversionCases),
                         [](const testing::TestParamInfo<ConversionCase> &info) { return std::string(info.param.name); });

// What has no rate: nothing positive to divide, or a result beyond the double range.
struct NoRateCase {
    const char *name;
    RateUnit unit;
    double value;
    RateBasis basis;
};

void PrintTo(const NoRateCase &c, std::ostream *os) { *os << c.name; }

class NoRate : public testing::TestWithParam<NoRateCase> {};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const NoRateCase kNoRateCases[] = {
    {"Zero", RateUnit::JointsPerDay, 0.0, kCalendarDay},
    {"Negative", RateUnit::JointsPerHour, -4.0, kCalendarDay},
    {"NegativeBeadingTime", RateUnit::MinutesPerJoint, -5.0, kCalendarDay},
    {"NotANumber", RateUnit::KmPerDay, kNaN, kCalendarDay},
    {"Infinite", RateUnit::JointsPerDay, kInf, kCalendarDay},
    {"KmWithoutPipeLength", RateUnit::KmPerDay, 3.6, RateBasis{0, 1440}},
    {"DayWithoutMinutes", RateUnit::JointsPerDay, 288, RateBasis{12.5, 0}},
    {"BeyondTheDoubleRange", RateUnit::JointsPerDay, 1e-307, kCalendarDay},
};

TEST_P(NoRate, HasNoConversionEitherWay)
{
    const NoRateCase &c = GetParam();
    EXPECT_FALSE(rateFromBeadingTime(c.unit, c.value, c.basis).has_value());
    EXPECT_FALSE(beadingTimeFromRate(c.unit, c.value, c.basis).has_value());
}

INSTANTIATE_TEST_SUITE_P(ProductionRate, NoRate, testing::ValuesIn(kNoRateCases),
                         [](const testing::TestParamInfo<NoRateCase> &info) { return std::string(info.param.name); });

// The pipe length matters for km per day only, the day for the daily units only.
TEST(ProductionRate, HourlyRateNeedsNeitherPipeNorDay)
{
    EXPECT_EQ(rateFromBeadingTime(RateUnit::JointsPerHour, 5.0, RateBasis{0, 0}), 12.0);
    EXPECT_EQ(beadingTimeFromRate(RateUnit::JointsPerHour, 12.0, RateBasis{0, 0}), 5.0);
}

// Any beading time, turned into any unit and back, comes back to within two units in
// the last place: the rate the user sees and the beading time that is stored agree.
TEST(ProductionRate, EveryUnitRoundTripsTheBeadingTime)
{
    std::mt19937_64 random(20060101);
    std::uniform_real_distribution<double> exponent(-3, 5);
    std::uniform_real_distribution<double> pipe(1, 40);
    std::uniform_real_distribution<double> day(1, 1440);
    for (int i = 0; i < 20000; ++i) {
        const double beadingTime = std::pow(10.0, exponent(random));
        const RateBasis basis{pipe(random), day(random)};
        for (RateUnit unit : {RateUnit::JointsPerHour, RateUnit::JointsPerDay, RateUnit::KmPerDay}) {
            const auto rate = rateFromBeadingTime(unit, beadingTime, basis);
            ASSERT_TRUE(rate.has_value());
            const auto back = beadingTimeFromRate(unit, *rate, basis);
            ASSERT_TRUE(back.has_value());
            EXPECT_LE(std::fabs(*back - beadingTime), 2 * (std::nextafter(beadingTime, kInf) - beadingTime))
                << "beading time " << beadingTime << ", unit " << static_cast<int>(unit);
        }
    }
}

// Shown digits are decided on the 15 significant digits a value stands for.
struct RoundingCase {
    const char *name;
    double value;
    int decimals;
    double shown;
};

void PrintTo(const RoundingCase &c, std::ostream *os) { *os << c.name; }

class ShownDigits : public testing::TestWithParam<RoundingCase> {};

const RoundingCase kRoundingCases[] = {
    {"DivisionNoiseBelowAHalf", 1440 / (1440.0 / 111) * 0.0125, 3, 1.388},
    {"HalfAwayFromZero", 2.5, 0, 3},
    {"NegativeHalfAwayFromZero", -0.0125, 3, -0.013},
    {"BelowAHalfStaysDown", 1.38749, 3, 1.387},
    {"FewerDecimalsThanAsked", 123.25, 5, 123.25},
    {"LargeValueKeepsItsDigits", 123456789012345.0, 3, 123456789012345.0},
    {"TinyValueRoundsToZero", 0.0004, 3, 0},
    {"CarryIntoANewDigit", 9.9996, 3, 10},
};

TEST_P(ShownDigits, RoundHalfAwayOnFifteenDigits)
{
    EXPECT_EQ(roundedForDisplay(GetParam().value, GetParam().decimals), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(ProductionRate, ShownDigits, testing::ValuesIn(kRoundingCases),
                         [](const testing::TestParamInfo<RoundingCase> &info) { return std::string(info.param.name); });

// The status bar's read-out.
struct ReadOutCase {
    const char *name;
    double beadingTime;
    RateBasis basis;
    bool german;
    const char *text;
    const char *brief; // beside the working time
};

void PrintTo(const ReadOutCase &c, std::ostream *os) { *os << c.name; }

class DailyRateText : public testing::TestWithParam<ReadOutCase> {};

const ReadOutCase kReadOutCases[] = {
    {"Defaults", 5.0, kCalendarDay, false, "288 joints/day \u00B7 3.600 km/day", "288 FJ \u00B7 3.600 km/day"},
    {"GermanDecimalComma", 5.0, kCalendarDay, true, "288 joints/day \u00B7 3,600 km/day", "288 FJ \u00B7 3,600 km/day"},
    // The daily figures of a working day say so.
    {"TenHourShift", 5.0, kTenHourShift, false, "120 joints/working day \u00B7 1.500 km/working day",
     "120 FJ \u00B7 1.500 km/shift"},
    // Half a minute a joint: 2880 joints and 36 km a day, the thousands grouped.
    {"ThousandsGrouped", 0.5, kCalendarDay, false, "2,880 joints/day \u00B7 36.000 km/day", "2,880 FJ \u00B7 36.000 km/day"},
    {"GermanThousandsGrouped", 0.5, kCalendarDay, true, "2.880 joints/day \u00B7 36,000 km/day", "2.880 FJ \u00B7 36,000 km/day"},
    // A joint every 25 days (36000 minutes): 0.04 joints and 0.0005 km a day, not 0.0.
    {"TinyRateKeepsTwoDigits", 36000.0, kCalendarDay, false, "0.04 joints/day \u00B7 0.0005 km/day", "0.04 FJ \u00B7 0.0005 km/day"},
    // 1440 / 1700 = 0.847 joints a day.
    {"BelowOneJointADay", 1700.0, kCalendarDay, false, "0.85 joints/day \u00B7 0.011 km/day", "0.85 FJ \u00B7 0.011 km/day"},
    {"WholeJointsRoundHalfAway", 1440.0 / 110.5, kCalendarDay, false, "111 joints/day \u00B7 1.381 km/day", "111 FJ \u00B7 1.381 km/day"},
    // 1440 / (1440 / 111) × 12.5 m is 1.38749999... km in binary: shown as the 1.3875 it stands for.
    {"CrewOf111Joints", 1440.0 / 111, kCalendarDay, false, "111 joints/day \u00B7 1.388 km/day", "111 FJ \u00B7 1.388 km/day"},
    {"SlowCrewKeepsADecimal", 576.0, kCalendarDay, false, "2.5 joints/day \u00B7 0.031 km/day", "2.5 FJ \u00B7 0.031 km/day"},
    {"NoBeadingTime", 0.0, kCalendarDay, false, "", ""},
    {"NoPipeLength", 5.0, RateBasis{0, 1440}, false, "", ""},
};

TEST_P(DailyRateText, ShowsJointsAndKilometresPerDay)
{
    const ReadOutCase &c = GetParam();
    const RegionalSettings settings = c.german ? testsettings::germanGermany() : RegionalSettings::englishUnitedStates();
    EXPECT_EQ(formatDailyRate(c.beadingTime, c.basis, settings), c.text);
    EXPECT_EQ(formatDailyRateBrief(c.beadingTime, c.basis, settings), c.brief);
}

INSTANTIATE_TEST_SUITE_P(ProductionRate, DailyRateText, testing::ValuesIn(kReadOutCases),
                         [](const testing::TestParamInfo<ReadOutCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrun
