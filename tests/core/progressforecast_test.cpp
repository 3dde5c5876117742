// SPDX-License-Identifier: MIT
#include "core/progressforecast.h"

#include "core/engine.h"
#include "core/progressentries.h"
#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrun {
namespace {

using namespace progresstest;

constexpr double kOneMs = 1.0 / 86'400'000;

struct ForecastCase {
    const char *name;
    WorkCalendar calendar;
    double kp;
    DateTime arrival;
};

void PrintTo(const ForecastCase &c, std::ostream *os) { *os << c.name; }

class ForecastTable : public testing::TestWithParam<ForecastCase> {};

const ForecastCase kForecastCases[] = {
    // 1 km is 80 joints: 80 × 10080 / 340 = 2371.7647 minutes, 39.529412 hours after
    // 10 May 18:00: 12 May at 9.529412 hours (09:31:45.882).
    {"OneKilometre", {}, 17.125, may(12) + (9 + 0.529411764705882) / 24},
    {"AtTheLatestEntry", {}, 16.125, may(10) + 0.75},
    // With 06:00 to 18:00, Monday to Saturday the 7-day rate is 4320 / 340 working
    // minutes a joint: 80 joints need 16.941176 hours: Saturday 11 May's 12, then from
    // Monday 13 May 06:00 another 4.941176 (10:56:28.235).
    {"OneKilometreOnTheCalendar", dayShift(), 17.125, may(13) + (10 + 0.941176470588235) / 24},
};

TEST_P(ForecastTable, HandComputed)
{
    const ForecastCase &c = GetParam();
    const auto entries = tenDaysResolved();
    const auto rate = achievedRates(entries, 12.5, c.calendar).lastSevenDays;
    const auto parameters = forecastParameters(entries.back(), *rate, 12.5);
    ASSERT_TRUE(parameters);
    const auto arrival = forecastArrival(*parameters, c.calendar, LayingDirection::Increasing, c.kp);
    ASSERT_TRUE(arrival);
    EXPECT_NEAR(*arrival, c.arrival, kOneMs);
}

INSTANTIATE_TEST_SUITE_P(Progress, ForecastTable, testing::ValuesIn(kForecastCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ForecastFromProgress, IsTheMainWindowsPrediction)
{
    // The rows a user would type after setting the baseline from the latest entry and
    // the beading time from the 7-day rate: the prediction is the forecast, bit for bit.
    const auto entries = tenDaysResolved();
    for (const WorkCalendar &calendar : {WorkCalendar{}, dayShift()}) {
        const auto rate = achievedRates(entries, 12.5, calendar).lastSevenDays;
        JobParameters typed = jobParameterDefaults();
        typed.BaselineDate = may(10);
        typed.BaselineTime = encodeTime(18, 0, 0);
        typed.BaselineKp = 16.125;
        typed.BaselineFj = 1490;
        typed.BeadingTime = *rate->minutesPerJoint;
        typed.PipeLength = 12.5;
        typed.DelayDays = 0;
        typed.DelayHours = 0;
        for (const double kp : {16.2, 17.125, 23.4567, 40.0}) {
            typed.TargetKp = kp;
            JobParameters predicted = typed;
            computePrediction(predicted, calendar);
            const auto parameters = forecastParameters(entries.back(), *rate, 12.5);
            EXPECT_EQ(forecastArrival(*parameters, calendar, LayingDirection::Increasing, kp),
                      predicted.PredictDateTime)
                << kp;
        }
    }
}

TEST(ForecastFromProgress, NoneWithoutJointsOrBehindTheBaseline)
{
    const auto entries = tenDaysResolved();
    AchievedRate idle;
    EXPECT_FALSE(forecastParameters(entries.back(), idle, 12.5));
    const JobParameters p = forecastParameters(entries.back(), 30, 12.5);
    EXPECT_FALSE(forecastArrival(p, {}, LayingDirection::Increasing, 16));
    EXPECT_TRUE(forecastArrival(p, {}, LayingDirection::Decreasing, 16));
}

} // namespace
} // namespace kestrun
