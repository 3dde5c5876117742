// SPDX-License-Identifier: MIT
// What the chart draws of a prediction: its points, the field joint at a KP, the laying
// line between and the target line are the engine's, in whichever direction the KP and
// the field joints move.
#include "core/predictionsketch.h"

#include "core/engine.h"
#include "core/error.h"
#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace kestrun {
namespace {

using progresstest::dayShift;

constexpr DateTime kSun1 = 38718; // 1 January 2006
constexpr DateTime kMon2 = 38719;
constexpr DateTime kTue3 = 38720;

constexpr DateTime at(DateTime day, int hour, int minute = 0)
{
    return day + hour / 24.0 + minute / 1440.0;
}

using Change = void (*)(JobParameters &);

struct DirectionCase {
    const char *name;
    Change change;
    // The engine's answers, worked by hand: where the prediction ends.
    double kp, fj;
    // A KP behind the baseline (against the direction of laying) and its field joint.
    double behindKp, behindFj;
};

// Baseline KP 10 at field joint 500 for the rows that need both to move their own way.
void atKp10Fj500(JobParameters &p)
{
    p.BaselineKp = 10;
    p.BaselineFj = 500;
}

const DirectionCase kDirections[] = {
    // 80 joints of 12.5 m from KP 0, field joint 0: both up.
    {"KpTargetBothUp", [](JobParameters &) {}, 1.0, 80, -0.5, -40},
    {"KpTargetKpDownJointsUp",
     [](JobParameters &p) {
         atKp10Fj500(p);
         p.TargetKp = 9;
     },
     9.0, 580, 10.5, 460},
    {"DistanceDown",
     [](JobParameters &p) {
         p.Target = PredictTarget::ptDistance;
         p.TargetKpInterval = -1;
     },
     -1.0, 80, 0.5, -40},
    {"FieldJointUp", [](JobParameters &p) { p.Target = PredictTarget::ptFJ; }, 1.0, 80, -0.5, -40},
    // 100 joints down from 500 lay 1.25 km up from KP 10: joint 400 is at KP 11.250.
    {"FieldJointCountingDownKpUp",
     [](JobParameters &p) {
         atKp10Fj500(p);
         p.Target = PredictTarget::ptFJ;
         p.TargetFj = 400;
     },
     11.25, 400, 9.75, 520},
    {"NumberOfJointsNegative",
     [](JobParameters &p) {
         atKp10Fj500(p);
         p.Target = PredictTarget::ptNumFJ;
         p.TargetFjInterval = -100;
     },
     11.25, 400, 9.75, 520},
    // 6 hours less 12 hours of delay: -6 production hours, 72 joints counted down.
    {"DaysAndHoursShorterThanTheDelay",
     [](JobParameters &p) {
         atKp10Fj500(p);
         p.Target = PredictTarget::ptDaysHours;
         p.TargetDays = 0;
         p.TargetHours = 6;
     },
     10.9, 428, 9.75, 520},
    {"DateAndTimeDefaults", [](JobParameters &p) { p.Target = PredictTarget::ptDateTime; }, 3.6, 288, -0.5, -40},
};

class SketchDirections : public testing::TestWithParam<DirectionCase> {
protected:
    JobParameters predicted() const
    {
        JobParameters p = jobParameterDefaults();
        GetParam().change(p);
        computePrediction(p);
        return p;
    }
};

TEST_P(SketchDirections, FieldJointAxisAgreesWithTheEngine)
{
    const JobParameters p = predicted();
    const DirectionCase &c = GetParam();
    EXPECT_NEAR(p.PredictKp, c.kp, 1e-12);
    EXPECT_NEAR(p.PredictFj, c.fj, 1e-9);
    EXPECT_EQ(fieldJointAt(p, p.BaselineKp), p.BaselineFj);
    const std::optional<double> atPredicted = fieldJointAt(p, p.PredictKp);
    ASSERT_TRUE(atPredicted);
    EXPECT_NEAR(*atPredicted, p.PredictFj, 1e-9);
    const std::optional<double> behind = fieldJointAt(p, c.behindKp);
    ASSERT_TRUE(behind);
    EXPECT_NEAR(*behind, c.behindFj, 1e-9);
}

TEST_P(SketchDirections, LayingLineEndsAtTheEnginesPosition)
{
    const JobParameters p = predicted();
    const PredictionSketch s = sketchOf(p);
    EXPECT_EQ(s.baselineTime, p.BaselineDateTime);
    EXPECT_EQ(s.predictTime, p.PredictDateTime);
    EXPECT_EQ(s.predictKp, p.PredictKp);
    if (!(p.PredictProductionHours > 0)) {
        EXPECT_FALSE(s.laying);
        EXPECT_EQ(s.layingEndKp, p.BaselineKp);
        return;
    }
    EXPECT_EQ(s.layingEndKp, p.PredictKp);
    // Halfway and at the end of the laying, the line stands where the engine's steps put it.
    const LinePosition end = positionAfterHours(p, p.PredictProductionHours);
    EXPECT_NEAR(end.kp, p.PredictKp, 1e-9);
    EXPECT_NEAR(end.fj, p.PredictFj, 1e-6);
    const LinePosition half = positionAfterHours(p, p.PredictProductionHours / 2);
    EXPECT_NEAR(half.kp, (p.BaselineKp + p.PredictKp) / 2, 1e-9);
    EXPECT_NEAR(half.fj, (p.BaselineFj + p.PredictFj) / 2, 1e-6);
}

TEST_P(SketchDirections, TargetLineIsWhereThePredictionArrives)
{
    const JobParameters p = predicted();
    const TargetReference target = targetReferenceOf(p);
    if (p.Target == PredictTarget::ptDateTime || p.Target == PredictTarget::ptDaysHours) {
        ASSERT_TRUE(target.time);
        EXPECT_FALSE(target.kp);
        EXPECT_EQ(*target.time, p.PredictDateTime);
    } else {
        ASSERT_TRUE(target.kp);
        EXPECT_FALSE(target.time);
        EXPECT_EQ(*target.kp, p.PredictKp);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SketchDirections, testing::ValuesIn(kDirections),
                         [](const auto &info) { return std::string(info.param.name); });

// A kind chosen after the computation: the target line is the new kind's, the results
// are left as they stand.
TEST(SketchTarget, FollowsTheKindNotTheResults)
{
    JobParameters p = jobParameterDefaults();
    computePrediction(p);
    p.Target = PredictTarget::ptDaysHours;
    const TargetReference target = targetReferenceOf(p);
    ASSERT_TRUE(target.time);
    EXPECT_EQ(*target.time, at(kMon2, 21));
    EXPECT_EQ(p.PredictKp, 1.0);
}

TEST(SketchTarget, NothingForAnUnknownKindOrAFailingComputation)
{
    JobParameters p = jobParameterDefaults();
    p.Target = PredictTarget(9);
    EXPECT_FALSE(targetReferenceOf(p).kp);
    EXPECT_FALSE(targetReferenceOf(p).time);
    p.Target = PredictTarget::ptKP;
    p.PipeLength = 0;
    EXPECT_FALSE(targetReferenceOf(p).kp);
}

TEST(SketchFieldJoints, NoneWithoutALinepipeLength)
{
    JobParameters p = jobParameterDefaults();
    p.Target = PredictTarget::ptFJ;
    p.PipeLength = 0;
    computePrediction(p);
    EXPECT_FALSE(fieldJointAt(p, 0.5));
}

TEST(SketchLaying, BeadingTimeOfZeroDrawsNoLine)
{
    JobParameters p = jobParameterDefaults();
    p.BeadingTime = 0;
    computePrediction(p);
    const PredictionSketch s = sketchOf(p);
    EXPECT_FALSE(s.laying);
    EXPECT_THROW(positionAfterHours(p, 1), FloatingPointError);
}

struct PathCase {
    const char *name;
    WorkCalendar calendar;
    Change change;
    std::vector<std::pair<double, double>> path; // (time, KP); minutes tell the times apart
    DateTime layingEnd;
};

WorkCalendar shortShift()
{
    WorkCalendar c = dayShift();
    c.dayStartMinutes = 8 * 60;
    c.dayEndMinutes = 12 * 60;
    return c;
}

const PathCase kPaths[] = {
    // 6 h 40 min of laying from Sunday 09:00: flat to Monday 06:00, up to Monday 12:40.
    {"DayShiftFlatOverSunday", dayShift(), [](JobParameters &) {},
     {{at(kSun1, 9), 0}, {at(kMon2, 6), 0}, {at(kMon2, 12, 40), 1}}, at(kMon2, 12, 40)},
    // 4 hours on Monday (0.6 of the joints), the rest on Tuesday from 08:00.
    {"TwoShifts", shortShift(), [](JobParameters &) {},
     {{at(kSun1, 9), 0}, {at(kMon2, 8), 0}, {at(kMon2, 12), 0.6}, {at(kTue3, 8), 0.6}, {at(kTue3, 10, 40), 1}},
     at(kTue3, 10, 40)},
    // Laying toward lower KPs: the path falls from KP 10 to 9 in the same steps.
    {"TwoShiftsKpDown", shortShift(),
     [](JobParameters &p) {
         p.BaselineKp = 10;
         p.TargetKp = 9;
     },
     {{at(kSun1, 9), 10}, {at(kMon2, 8), 10}, {at(kMon2, 12), 9.4}, {at(kTue3, 8), 9.4}, {at(kTue3, 10, 40), 9}},
     at(kTue3, 10, 40)},
    {"OffIsAStraightLine", WorkCalendar{}, [](JobParameters &) {}, {}, at(kSun1, 15, 40)},
};

class SketchLayingPath : public testing::TestWithParam<PathCase> {};

TEST_P(SketchLayingPath, StepsThroughTheWorkingWindows)
{
    const PathCase &c = GetParam();
    JobParameters p = jobParameterDefaults();
    c.change(p);
    computePrediction(p, c.calendar);
    const PredictionSketch s = sketchOf(p, c.calendar);
    EXPECT_EQ(std::lround(s.layingEndTime * 1440), std::lround(c.layingEnd * 1440));
    ASSERT_EQ(s.layingPath.size(), c.path.size());
    for (std::size_t i = 0; i < c.path.size(); ++i) {
        EXPECT_EQ(std::lround(s.layingPath[i].first * 1440), std::lround(c.path[i].first * 1440)) << "point " << i;
        EXPECT_NEAR(s.layingPath[i].second, c.path[i].second, 1e-9) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SketchLayingPath, testing::ValuesIn(kPaths),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrun
