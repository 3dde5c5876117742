// SPDX-License-Identifier: MIT
#include "core/planpath.h"

#include "core/civildatetime.h"
#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

namespace kestrun {
namespace {

using namespace progresstest;
using Path = std::vector<std::pair<DateTime, double>>;

constexpr double kMicrometre = 1e-9; // km

// The crew's plan (progresstest::plan: from 1 May 2024 06:00, a Wednesday, at KP 10, 30
// minutes a joint of 12.5 m: 2 joints, 0.025 km an hour), with the calendar's shift of
// 06:00 to 18:00, Monday to Saturday, on or off.
ProgressPlan plan(double delayHours = 0, bool calendar = false)
{
    WorkCalendar shifts;
    shifts.enabled = calendar;
    return progresstest::plan(delayHours, shifts);
}

DateTime at(int day, unsigned hour)
{
    return may(day) + encodeTime(hour, 0, 0);
}

void expectPath(const Path &actual, const Path &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, kMicrometre) << "point " << i;
    }
}

TEST(PlanPath, DelayFirstThenLaying)
{
    // Twelve hours of delay, then twelve hours of laying: 0.3 km.
    expectPath(planPath(plan(12), LayingDirection::Increasing, at(2, 6)),
               {{at(1, 6), 10}, {at(1, 18), 10}, {at(2, 6), 10.3}});
    expectPath(planPath(plan(12), LayingDirection::Decreasing, at(2, 6)),
               {{at(1, 6), 10}, {at(1, 18), 10}, {at(2, 6), 9.7}});
    // Still inside the delay: flat to the end.
    expectPath(planPath(plan(12), LayingDirection::Increasing, at(1, 12)), {{at(1, 6), 10}, {at(1, 12), 10}});
    // Before the baseline: the baseline alone.
    expectPath(planPath(plan(12), LayingDirection::Increasing, at(1, 5)), {{at(1, 6), 10}});
}

TEST(PlanPath, WorkingWindowsStepFlatBetweenThem)
{
    // A day shift: 0.3 km on 1 May, nothing overnight, 0.15 km by noon on 2 May.
    expectPath(planPath(plan(0, true), LayingDirection::Increasing, at(2, 12)),
               {{at(1, 6), 10}, {at(1, 18), 10.3}, {at(2, 6), 10.3}, {at(2, 12), 10.45}});
    // Six hours of delay take the morning of 1 May.
    expectPath(planPath(plan(6, true), LayingDirection::Increasing, at(2, 12)),
               {{at(1, 6), 10}, {at(1, 12), 10}, {at(1, 18), 10.15}, {at(2, 6), 10.15}, {at(2, 12), 10.3}});
    // Sunday 5 May is no working day: flat from Saturday 18:00 to Monday 06:00.
    const Path week = planPath(plan(0, true), LayingDirection::Increasing, at(6, 18));
    ASSERT_GE(week.size(), 4u);
    EXPECT_EQ(week[week.size() - 3].first, at(4, 18));
    EXPECT_EQ(week[week.size() - 2].first, at(6, 6));
    EXPECT_NEAR(week.back().second, 10 + 5 * 0.3, kMicrometre);
}

TEST(PlanPath, TooManyWindowsDrawnStraight)
{
    const Path path = planPath(plan(6, true), LayingDirection::Increasing, at(30, 18), 10);
    // Baseline, the end of the delay, the end: 1 to 30 May less four Sundays are 26
    // working days, less the six hours of delay: 306 hours, 7.65 km.
    expectPath(path, {{at(1, 6), 10}, {at(1, 12), 10}, {at(30, 18), 10 + (26 * 12 - 6) * 0.025}});
}

TEST(PlanPath, APlanThatCannotLayStandsStill)
{
    ProgressPlan p = plan();
    p.parameters.BeadingTime = 0;
    expectPath(planPath(p, LayingDirection::Increasing, at(3, 6)), {{at(1, 6), 10}, {at(3, 6), 10}});
}

// Every point of the line, and every moment between two points, is where the plan's own
// figures put the crew.
struct PlanCase {
    const char *name;
    double delayHours;
    bool calendar;
    int nightShift; // 0: day shift 06:00 to 18:00; else a shift from 20:00 to 04:00
    LayingDirection direction;

    friend void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }
};

class PlanPathAgrees : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanPathAgrees, WithPlannedPositions)
{
    const PlanCase &c = GetParam();
    ProgressPlan p = plan(c.delayHours, c.calendar);
    if (c.nightShift) {
        p.calendar.dayStartMinutes = 20 * 60;
        p.calendar.dayEndMinutes = 4 * 60;
    }
    p.calendar.holidays = {may(8)};
    const DateTime until = at(14, 15);
    const Path path = planPath(p, c.direction, until);
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front().first, at(1, 6));
    EXPECT_NEAR(path.back().first, until, 1e-9);
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].second, plannedPositionAt(p, c.direction, path[i].first).kp, kMicrometre)
            << "point " << i;
        if (i == 0)
            continue;
        for (double share : {0.25, 0.5, 0.9}) {
            const DateTime moment = path[i - 1].first + share * (path[i].first - path[i - 1].first);
            const double drawn = path[i - 1].second + share * (path[i].second - path[i - 1].second);
            EXPECT_NEAR(drawn, plannedPositionAt(p, c.direction, moment).kp, kMicrometre)
                << "between points " << i - 1 << " and " << i << " at " << share;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, PlanPathAgrees,
    testing::Values(PlanCase{"AroundTheClock", 0, false, 0, LayingDirection::Increasing},
                    PlanCase{"AroundTheClockDelayed", 30, false, 0, LayingDirection::Decreasing},
                    PlanCase{"DayShift", 0, true, 0, LayingDirection::Increasing},
                    PlanCase{"DayShiftDelayed", 20, true, 0, LayingDirection::Decreasing},
                    PlanCase{"NightShiftDelayed", 5, true, 1, LayingDirection::Increasing}),
    [](const testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrun
