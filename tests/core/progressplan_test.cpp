// SPDX-License-Identifier: MIT
#include "core/progressplan.h"

#include "core/engine.h"
#include "core/progressentries.h"
#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrun {
namespace {

using namespace progresstest;

constexpr double kOneMs = 1.0 / 86'400'000;

struct PositionCase {
    const char *name;
    ProgressPlan plan;
    LayingDirection direction;
    DateTime moment;
    double kp;
    double fieldJoint;
};

void PrintTo(const PositionCase &c, std::ostream *os) { *os << c.name; }

class PlannedPositionTable : public testing::TestWithParam<PositionCase> {};

const DateTime kMay10Evening = may(10) + 0.75;

const PositionCase kPositionCases[] = {
    // 9.5 days are 228 hours: 456 joints at 30 minutes, 5.7 km.
    {"NinePointFiveDays", plan(), LayingDirection::Increasing, kMay10Evening, 15.7, 1456},
    {"FallingKps", plan(), LayingDirection::Decreasing, kMay10Evening, 4.3, 1456},
    // The prediction to a date-time takes the delay first: 216 hours lay 432 joints.
    {"DelayFirst", plan(12), LayingDirection::Increasing, kMay10Evening, 15.4, 1432},
    // Six hours after the start the 12-hour delay is not used up: the crew stands at the
    // baseline (the prediction would count 6 hours back into joints).
    {"InsideTheDelay", plan(12), LayingDirection::Increasing, kMay1 + 0.5, 10, 1000},
    {"BeforeTheBaseline", plan(), LayingDirection::Increasing, kMay1, 10, 1000},
    // Working 06:00 to 18:00, Monday to Saturday: 1 to 4 May and 6 to 10 May are 9 windows,
    // 108 hours, 216 joints, 2.7 km.
    {"Calendar", plan(0, dayShift()), LayingDirection::Increasing, kMay10Evening, 12.7, 1216},
};

TEST_P(PlannedPositionTable, HandComputed)
{
    const PositionCase &c = GetParam();
    const PlannedPosition planned = plannedPositionAt(c.plan, c.direction, c.moment);
    EXPECT_NEAR(planned.kp, c.kp, 1e-9);
    EXPECT_NEAR(planned.fieldJoint, c.fieldJoint, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Progress, PlannedPositionTable, testing::ValuesIn(kPositionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlannedPosition, IsThePredictionToTheDateAndTime)
{
    JobParameters p = plan(12).parameters;
    p.Target = PredictTarget::ptDateTime;
    p.TargetDate = may(7);
    p.TargetTime = encodeTime(13, 17, 0);
    computePrediction(p);
    const PlannedPosition planned = plannedPositionAt(plan(12), LayingDirection::Increasing, may(7) + p.TargetTime);
    EXPECT_EQ(planned.kp, p.PredictKp);
    EXPECT_EQ(planned.fieldJoint, p.PredictFj);
}

struct AheadCase {
    const char *name;
    ProgressPlan plan;
    LayingDirection direction;
    double km;
    double joints;
    double days;
};

void PrintTo(const AheadCase &c, std::ostream *os) { *os << c.name; }

class AheadTable : public testing::TestWithParam<AheadCase> {};

// The crew reached field joint 1490 and KP 16.125 (or 3.875 on falling KPs) on 10 May
// at 18:00: 490 joints in 9.5 days.
const AheadCase kAheadCases[] = {
    // Planned 15.7 km and 1456: 0.425 km and 34 joints ahead. The plan reaches KP 16.125
    // after 490 joints × 30 minutes = 245 hours, 11 May 11:00: 17 hours after the entry.
    {"Ahead", plan(), LayingDirection::Increasing, 0.425, 34, 17.0 / 24},
    {"AheadOnFallingKps", plan(), LayingDirection::Decreasing, 0.425, 34, 17.0 / 24},
    // With 12 hours of delay the plan is 12 hours later everywhere.
    {"AheadOfADelayedPlan", plan(12), LayingDirection::Increasing, 0.725, 58, 29.0 / 24},
};

TEST_P(AheadTable, HandComputed)
{
    const AheadCase &c = GetParam();
    ResolvedEntry entry;
    entry.moment = kMay10Evening;
    entry.fieldJoint = 1490;
    entry.kp = c.direction == LayingDirection::Increasing ? 16.125 : 3.875;
    const AheadBehind ahead = aheadBehind(c.plan, c.direction, entry);
    EXPECT_NEAR(ahead.km, c.km, 1e-9);
    EXPECT_NEAR(ahead.joints, c.joints, 1e-9);
    ASSERT_TRUE(ahead.days);
    EXPECT_NEAR(*ahead.days, c.days, kOneMs);
}

INSTANTIATE_TEST_SUITE_P(Progress, AheadTable, testing::ValuesIn(kAheadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AheadBehind, BehindIsNegative)
{
    // 200 joints by 10 May 18:00 against the plan's 456: 256 joints and 3.2 km behind;
    // the plan reached KP 12.5 after 200 × 30 minutes = 100 hours, 5 May 10:00, 5 days
    // and 8 hours before the entry.
    ResolvedEntry entry;
    entry.moment = kMay10Evening;
    entry.fieldJoint = 1200;
    entry.kp = 12.5;
    const AheadBehind ahead = aheadBehind(plan(), LayingDirection::Increasing, entry);
    EXPECT_NEAR(ahead.km, -3.2, 1e-9);
    EXPECT_NEAR(ahead.joints, -256, 1e-9);
    EXPECT_NEAR(*ahead.days, -(5 + 8.0 / 24), kOneMs);
}

TEST(PlannedArrival, NoneBehindTheBaseline)
{
    EXPECT_FALSE(plannedArrival(plan(), LayingDirection::Increasing, 9.999));
    EXPECT_FALSE(plannedArrival(plan(), LayingDirection::Decreasing, 10.001));
}

// The plan takes its delays first, as plannedPositionAt does: it stands at its baseline KP
// from its baseline time (1 May 06:00) and lays its first joint once the 12 hours are used.
struct ArrivalCase {
    const char *name;
    LayingDirection direction;
    double kp;
    DateTime arrival;
};

void PrintTo(const ArrivalCase &c, std::ostream *os) { *os << c.name; }

class ArrivalTable : public testing::TestWithParam<ArrivalCase> {};

const ArrivalCase kArrivalCases[] = {
    {"AtTheBaseline", LayingDirection::Increasing, 10, kMay1 + 0.25},
    {"AtTheBaselineFalling", LayingDirection::Decreasing, 10, kMay1 + 0.25},
    // Less than a millimetre off is the same place.
    {"WithinAMillimetre", LayingDirection::Increasing, 10.0000004, kMay1 + 0.25},
    // A joint on: the 12 hours, then 30 minutes.
    {"OneJointOn", LayingDirection::Increasing, 10.0125, kMay1 + 0.25 + 12.5 / 24},
    {"OneJointOnFalling", LayingDirection::Decreasing, 9.9875, kMay1 + 0.25 + 12.5 / 24},
};

TEST_P(ArrivalTable, DelaysFirst)
{
    const ArrivalCase &c = GetParam();
    const auto arrival = plannedArrival(plan(12), c.direction, c.kp);
    ASSERT_TRUE(arrival);
    EXPECT_NEAR(*arrival, c.arrival, kOneMs);
}

INSTANTIATE_TEST_SUITE_P(PlannedArrival, ArrivalTable, testing::ValuesIn(kArrivalCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A plan just set from where the crew stands (Set as Plan after Forecast from Progress,
// with a day of delay kept): the crew is neither ahead nor behind it, in km, joints or days.
TEST(AheadBehind, NoneAtAPlanJustSetFromTheEntry)
{
    ResolvedEntry entry;
    entry.moment = encodeDate(2024, 5, 7) + encodeTime(18, 0, 0);
    entry.kp = 10.9;
    entry.fieldJoint = 1024.5;
    ProgressPlan set = plan();
    set.parameters.BaselineDate = std::floor(entry.moment);
    set.parameters.BaselineTime = entry.moment - set.parameters.BaselineDate;
    set.parameters.BaselineKp = entry.kp;
    set.parameters.BaselineFj = entry.fieldJoint;
    set.parameters.DelayDays = 1;
    for (const LayingDirection direction : {LayingDirection::Increasing, LayingDirection::Decreasing}) {
        const AheadBehind ahead = aheadBehind(set, direction, entry);
        EXPECT_EQ(ahead.km, 0);
        EXPECT_EQ(ahead.joints, 0);
        ASSERT_TRUE(ahead.days);
        EXPECT_NEAR(*ahead.days, 0, kOneMs);
    }
}

} // namespace
} // namespace kestrun
