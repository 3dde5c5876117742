// SPDX-License-Identifier: MIT
// The beading time a deadline requires, by the clock and by a working-time calendar.
#include "core/productionrate.h"

#include "core/dateops.h"
#include "core/engine.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <algorithm>
#include <array>
#include <random>
#include <vector>
#include <string>

namespace kestrun {
namespace {

constexpr DateTime kJanuary1 = 38718; // 1 January 2006, a Sunday
constexpr DateTime kJanuary2 = 38719;

constexpr DateTime at(DateTime day, int hour, int minute)
{
    return day + hour / 24.0 + minute / 1440.0;
}

// ---------------------------------------------------------------------------------------
// The required beading time

using Change = void (*)(JobParameters &);

struct RequiredCase {
    const char *name;
    PredictTarget target;
    Change change;
    DateTime deadline;
    RequiredRateStatus status;
    double beadingTime; // when Found
};

void PrintTo(const RequiredCase &c, std::ostream *os) { *os << c.name; }

class RequiredRateTable : public testing::TestWithParam<RequiredCase> {};

void noChange(JobParameters &) {}

constexpr RequiredRateStatus Found = RequiredRateStatus::Found;
constexpr DateTime kDefaultDeadline = at(kJanuary2, 21, 0);

// The defaults: baseline 1 January 2006 09:00, 80 joints to the target of every position
// kind, 12 hours of delay. A deadline of 2 January 21:00 leaves 36 − 12 = 24 hours of
// laying: 1440 minutes for 80 joints, 18 minutes a joint.
const RequiredCase kRequiredCases[] = {
    {"KpDefaults", PredictTarget::ptKP, noChange, kDefaultDeadline, Found, 18.0},
    {"DistanceDefaults", PredictTarget::ptDistance, noChange, kDefaultDeadline, Found, 18.0},
    {"FjDefaults", PredictTarget::ptFJ, noChange, kDefaultDeadline, Found, 18.0},
    {"NumFjDefaults", PredictTarget::ptNumFJ, noChange, kDefaultDeadline, Found, 18.0},
    {"KpDecreasing", PredictTarget::ptKP, [](JobParameters &p) { p.BaselineKp = 10; p.TargetKp = 9; },
     kDefaultDeadline, Found, 18.0},
    {"FjDecreasing", PredictTarget::ptFJ, [](JobParameters &p) { p.BaselineFj = 100; p.TargetFj = 20; },
     kDefaultDeadline, Found, 18.0},
    {"NoDelay", PredictTarget::ptKP, [](JobParameters &p) { p.DelayHours = 0; },
     kDefaultDeadline, Found, 27.0},
    {"DelayOneDayNoHours", PredictTarget::ptNumFJ, [](JobParameters &p) { p.DelayDays = 1; p.DelayHours = 0; },
     kDefaultDeadline, Found, 9.0},
    {"DoubleLengthPipe", PredictTarget::ptKP, [](JobParameters &p) { p.PipeLength = 25; },
     kDefaultDeadline, Found, 36.0},
    {"DateTimeIsNoPositionTarget", PredictTarget::ptDateTime, noChange, kDefaultDeadline,
     RequiredRateStatus::NotAPositionTarget, 0},
    {"DaysHoursIsNoPositionTarget", PredictTarget::ptDaysHours, noChange, kDefaultDeadline,
     RequiredRateStatus::NotAPositionTarget, 0},
    {"DeadlineAtBaseline", PredictTarget::ptKP, noChange, at(kJanuary1, 9, 0),
     RequiredRateStatus::DeadlineNotAfterBaseline, 0},
    {"DeadlineBeforeBaseline", PredictTarget::ptFJ, noChange, at(kJanuary1, 3, 0),
     RequiredRateStatus::DeadlineNotAfterBaseline, 0},
    {"DelaysFillTheTimeExactly", PredictTarget::ptKP, noChange, at(kJanuary1, 21, 0),
     RequiredRateStatus::DelaysUseUpTime, 0},
    {"DelaysLongerThanTheTime", PredictTarget::ptDistance, [](JobParameters &p) { p.DelayDays = 2; },
     kDefaultDeadline, RequiredRateStatus::DelaysUseUpTime, 0},
    {"TargetAtBaseline", PredictTarget::ptKP, [](JobParameters &p) { p.TargetKp = 0; },
     kDefaultDeadline, RequiredRateStatus::NoJointsToLay, 0},
    {"NoJointsAndDelaysTooLong", PredictTarget::ptNumFJ, [](JobParameters &p) { p.TargetFjInterval = 0; p.DelayDays = 3; },
     kDefaultDeadline, RequiredRateStatus::DelaysUseUpTime, 0},
    // Its own beading time is not read: a zero from an edited settings file changes nothing.
    {"OwnBeadingTimeNotRead", PredictTarget::ptKP, [](JobParameters &p) { p.BeadingTime = 0; },
     kDefaultDeadline, Found, 18.0},
};

TEST_P(RequiredRateTable, GivesTheDocumentedAnswer)
{
    const RequiredCase &c = GetParam();
    JobParameters p = jobParameterDefaults();
    p.Target = c.target;
    c.change(p);

    const RequiredRate required = requiredBeadingTime(p, c.deadline);

    EXPECT_EQ(required.status, c.status);
    if (c.status == Found) {
        EXPECT_DOUBLE_EQ(required.beadingTime, c.beadingTime);
    }
}

INSTANTIATE_TEST_SUITE_P(ProductionRate, RequiredRateTable, testing::ValuesIn(kRequiredCases),
                         [](const testing::TestParamInfo<RequiredCase> &info) { return std::string(info.param.name); });

TEST(ProductionRate, RequiredRateFailsAsThePredictionDoes)
{
    JobParameters p = jobParameterDefaults();
    p.PipeLength = 0;
    try {
        requiredBeadingTime(p, kDefaultDeadline);
        FAIL() << "no error";
    } catch (const FloatingPointError &error) {
        EXPECT_EQ(error.kind(), FloatingPointError::Kind::DivisionByZero);
    }
}

// Predicting with the required beading time reaches the target at the deadline, to the
// millisecond, over random baselines, positions, pipe lengths, delays and deadlines.
class RequiredRateInverse : public testing::TestWithParam<PredictTarget> {};

std::string positionKindName(const testing::TestParamInfo<PredictTarget> &info)
{
    static const char *const names[] = {"KP", "Distance", "FJ", "NumFJ"};
    return names[static_cast<int>(info.param)];
}

double millisecondsApart(DateTime a, DateTime b)
{
    return std::fabs(static_cast<long double>(a) - b) * kMillisecondsPerDay;
}

TEST_P(RequiredRateInverse, PredictionReachesTheTargetAtTheDeadline)
{
    std::mt19937_64 random(static_cast<unsigned>(GetParam()) + 1);
    std::uniform_real_distribution<double> uniform(0, 1);
    for (int i = 0; i < 5000; ++i) {
        JobParameters p = jobParameterDefaults();
        p.Target = GetParam();
        p.BaselineDate = std::floor(36000 + 20000 * uniform(random));
        p.BaselineTime = uniform(random);
        p.BaselineKp = 200 * uniform(random) - 100;
        p.BaselineFj = std::floor(10000 * uniform(random));
        p.PipeLength = 6 + 18 * uniform(random);
        p.TargetKp = p.BaselineKp + (uniform(random) < 0.5 ? -1 : 1) * (0.001 + 50 * uniform(random));
        p.TargetKpInterval = 50 * uniform(random) - 25;
        p.TargetFj = p.BaselineFj + 1 + std::floor(5000 * uniform(random));
        p.TargetFjInterval = (uniform(random) < 0.5 ? -1 : 1) * (0.5 + 5000 * uniform(random));
        p.DelayDays = std::floor(5 * uniform(random));
        p.DelayHours = 24 * uniform(random);
        const double layingDays = std::pow(10.0, 4 * uniform(random) - 2); // 15 minutes to 27 years
        const DateTime deadline = p.BaselineDate + p.BaselineTime + p.DelayDays + p.DelayHours / 24 + layingDays;
        if (p.TargetKpInterval == 0)
            continue;

        const RequiredRate required = requiredBeadingTime(p, deadline);
        ASSERT_EQ(required.status, RequiredRateStatus::Found) << "case " << i;
        p.BeadingTime = required.beadingTime;
        computePrediction(p);

        EXPECT_LT(millisecondsApart(p.PredictDateTime, deadline), 1.0)
            << "case " << i << ": " << p.PredictDateTime << " for " << deadline;
    }
}

INSTANTIATE_TEST_SUITE_P(ProductionRate, RequiredRateInverse,
                         testing::Values(PredictTarget::ptKP, PredictTarget::ptDistance, PredictTarget::ptFJ,
                                         PredictTarget::ptNumFJ),
                         positionKindName);

} // namespace
} // namespace kestrun

// ---------------------------------------------------------------------------------------
// With the working-time calendar

namespace kestrun {
namespace {

constexpr std::array<bool, 7> kMonToSat{true, true, true, true, true, true, false};
constexpr std::array<bool, 7> kMonToFri{true, true, true, true, true, false, false};

WorkCalendar shift(int startHour, int endHour, std::array<bool, 7> days, std::vector<DateTime> holidays = {})
{
    return WorkCalendar{.enabled = true, .dayStartMinutes = startHour * 60, .dayEndMinutes = endHour * 60,
                        .workDays = days, .holidays = std::move(holidays)};
}

constexpr DateTime kJanuary3 = 38720; // Tuesday
constexpr DateTime kJanuary6 = 38723; // Friday, a holiday in the worked example

// 06:00 to 18:00, Monday to Saturday, holiday 6 January 2006.
const WorkCalendar kExampleShift = shift(6, 18, kMonToSat, {kJanuary6});

TEST(ProductionRateOnCalendar, DailyRatesCountOneWorkingWindow)
{
    EXPECT_EQ(rateBasis(12.5, WorkCalendar{}).dayMinutes, 1440);
    EXPECT_EQ(rateBasis(12.5, kExampleShift).dayMinutes, 720);
    EXPECT_EQ(rateBasis(12.5, shift(22, 6, kMonToFri)).dayMinutes, 480);
    EXPECT_EQ(rateBasis(12.5, shift(7, 7, kMonToFri)).dayMinutes, 1440);
    // A calendar's day is a working day, even a 24-hour one.
    EXPECT_FALSE(rateBasis(12.5, WorkCalendar{}).workingDay);
    EXPECT_TRUE(rateBasis(12.5, shift(7, 7, kMonToFri)).workingDay);
    // 5 minutes a joint on a 12-hour shift: 144 joints, 1.8 km a working day.
    EXPECT_DOUBLE_EQ(*rateFromBeadingTime(RateUnit::JointsPerDay, 5, rateBasis(12.5, kExampleShift)), 144);
    EXPECT_DOUBLE_EQ(*rateFromBeadingTime(RateUnit::KmPerDay, 5, rateBasis(12.5, kExampleShift)), 1.8);
}

struct CalendarCase {
    const char *name;
    WorkCalendar calendar;
    Change change;
    DateTime deadline;
    RequiredRateStatus status;
    double beadingTime;
};

void PrintTo(const CalendarCase &c, std::ostream *os) { *os << c.name; }

class RequiredRateOnCalendar : public testing::TestWithParam<CalendarCase> {};

// The defaults: baseline Sunday 1 January 09:00, outside the shift; 80 joints; 12 delay hours.
const CalendarCase kCalendarCases[] = {
    // Monday's 12 hours and Tuesday's 6:40 are 18:40 of work: less the 12 delay hours,
    // 400 minutes for 80 joints (the worked example read backwards).
    {"WorkedExampleBackwards", kExampleShift, noChange, at(kJanuary3, 12, 40), Found, 5.0},
    // After Tuesday's shift the deadline offers Monday and Tuesday, 24 hours: 720 minutes.
    {"DeadlineAfterTheShift", kExampleShift, noChange, at(kJanuary3, 20, 0), Found, 9.0},
    // A delay day is one window, 12 hours, as 12 delay hours are.
    {"DelayDayIsOneWindow", kExampleShift, [](JobParameters &p) { p.DelayDays = 1; p.DelayHours = 0; },
     at(kJanuary3, 12, 40), Found, 5.0},
    // Friday is a holiday: Monday to Thursday and Saturday are 60 hours, less 12.
    {"HolidayCountsNothing", kExampleShift, [](JobParameters &p) { p.Target = PredictTarget::ptNumFJ; },
     at(38724, 18, 0), Found, 48 * 60 / 80.0},
    {"NoWorkingTimeBeforeTheDeadline", kExampleShift, noChange, at(kJanuary1, 20, 0),
     RequiredRateStatus::NoWorkingTime, 0},
    {"DelaysUseUpTheWorkingTime", kExampleShift, noChange, at(kJanuary2, 17, 0),
     RequiredRateStatus::DelaysUseUpTime, 0},
    {"DeadlineBeforeTheBaseline", kExampleShift, noChange, at(kJanuary1, 8, 0),
     RequiredRateStatus::DeadlineNotAfterBaseline, 0},
    {"TargetAtTheBaseline", kExampleShift, [](JobParameters &p) { p.TargetKp = 0; },
     at(kJanuary3, 12, 40), RequiredRateStatus::NoJointsToLay, 0},
    {"TimeKindHasNone", kExampleShift, [](JobParameters &p) { p.Target = PredictTarget::ptDaysHours; },
     at(kJanuary3, 12, 40), RequiredRateStatus::NotAPositionTarget, 0},
    // Switched off, the calendar is the clock: 36 hours less 12 for 80 joints.
    {"OffIsTheClock", WorkCalendar{}, noChange, kDefaultDeadline, Found, 18.0},
};

TEST_P(RequiredRateOnCalendar, GivesTheDocumentedAnswer)
{
    const CalendarCase &c = GetParam();
    JobParameters p = jobParameterDefaults();
    c.change(p);

    const RequiredRate required = requiredBeadingTime(p, c.deadline, c.calendar);

    ASSERT_EQ(required.status, c.status);
    if (c.status == Found) {
        // A deadline such as 12:40 is not exact in binary: its last bit is a microsecond.
        EXPECT_NEAR(required.beadingTime, c.beadingTime, 1e-9);
        p.BeadingTime = required.beadingTime;
        computePrediction(p, c.calendar);
        EXPECT_LE(p.PredictDateTime, c.deadline + static_cast<double>(kOneMillisecond));
    }
}

INSTANTIATE_TEST_SUITE_P(ProductionRate, RequiredRateOnCalendar, testing::ValuesIn(kCalendarCases),
                         [](const testing::TestParamInfo<CalendarCase> &info) { return std::string(info.param.name); });

// Switched off, the calendar overload answers as the clock one does, bit for bit.
TEST(ProductionRateOnCalendar, OffGivesTheClockAnswers)
{
    for (const RequiredCase &c : kRequiredCases) {
        JobParameters p = jobParameterDefaults();
        p.Target = c.target;
        c.change(p);
        const RequiredRate clock = requiredBeadingTime(p, c.deadline);
        const RequiredRate off = requiredBeadingTime(p, c.deadline, WorkCalendar{});
        EXPECT_EQ(off.status, clock.status) << c.name;
        EXPECT_EQ(off.beadingTime, clock.beadingTime) << c.name;
    }
}

// A deadline exactly at a shift's end is where rounding would hurt most: a required rate a
// last bit too slow would finish the final joint in the next shift, twelve hours late. Over
// random joint counts, baseline times and delays, to the ends of a fortnight's shifts, the
// prediction with the required beading time stays at the deadline.
TEST(ProductionRateOnCalendar, DeadlineAtAShiftsEndIsNotPassed)
{
    JobParameters p = jobParameterDefaults();
    p.Target = PredictTarget::ptNumFJ;
    int passed = 0;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(0, 1);
    for (int most = 1; most <= 3000; ++most) {
        for (int day = 0; day < 14; ++day) {
            const DateTime deadline = at(kJanuary2 + day, 18, 0);
            p.TargetFjInterval = 1 + most * uniform(random);
            p.BaselineTime = std::floor(1440 * uniform(random)) / 1440;
            p.DelayHours = std::floor(48 * uniform(random)) / 4;
            const RequiredRate required = requiredBeadingTime(p, deadline, kExampleShift);
            if (required.status != Found)
                continue;
            JobParameters predicted = p;
            predicted.BeadingTime = required.beadingTime;
            computePrediction(predicted, kExampleShift);
            if (predicted.PredictDateTime > deadline + static_cast<double>(kOneMillisecond)) {
                ADD_FAILURE() << p.TargetFjInterval << " joints to " << deadline << ": predicted "
                              << predicted.PredictDateTime;
            } else {
                ++passed;
            }
        }
    }
    EXPECT_GT(passed, 30000);
}

// Over random calendars (day and night shifts, all-day windows, random weekdays and
// holidays), baselines, positions, delays and deadlines: predicting with the required
// beading time leaves no working time between the prediction and the deadline, never
// passes the deadline, and meets it to the millisecond when it lies in a working window.
class RequiredRateOnCalendarInverse : public testing::TestWithParam<PredictTarget> {};

TEST_P(RequiredRateOnCalendarInverse, PredictionUsesAllTheWorkingTimeToTheDeadline)
{
    std::mt19937_64 random(static_cast<unsigned>(GetParam()) + 101);
    std::uniform_real_distribution<double> uniform(0, 1);
    const auto chance = [&](double p) { return uniform(random) < p; };
    constexpr long double kMillisecondInHours = 1.0L / 3'600'000;
    int found = 0;
    for (int i = 0; i < 3000; ++i) {
        WorkCalendar c;
        c.enabled = true;
        c.dayStartMinutes = static_cast<int>(1440 * uniform(random));
        c.dayEndMinutes = chance(0.1) ? c.dayStartMinutes : static_cast<int>(1440 * uniform(random));
        for (bool &day : c.workDays)
            day = chance(0.7);
        c.workDays[static_cast<std::size_t>(7 * uniform(random))] = true;
        const DateTime baselineDate = std::floor(38000 + 5000 * uniform(random));
        for (int h = 0; h < 20; ++h)
            c.holidays.push_back(baselineDate + std::floor(400 * uniform(random)));
        std::sort(c.holidays.begin(), c.holidays.end());
        c.holidays.erase(std::unique(c.holidays.begin(), c.holidays.end()), c.holidays.end());

        JobParameters p = jobParameterDefaults();
        p.Target = GetParam();
        p.BaselineDate = baselineDate;
        p.BaselineTime = std::floor(1440 * uniform(random)) / 1440;
        p.BaselineFj = std::floor(1000 * uniform(random));
        p.PipeLength = 6 + 18 * uniform(random);
        p.TargetKp = (chance(0.5) ? -1 : 1) * (0.01 + 20 * uniform(random));
        p.TargetKpInterval = (chance(0.5) ? -1 : 1) * (0.01 + 20 * uniform(random));
        p.TargetFj = p.BaselineFj + 1 + std::floor(2000 * uniform(random));
        p.TargetFjInterval = 1 + 2000 * uniform(random);
        p.DelayDays = std::floor(3 * uniform(random));
        p.DelayHours = std::floor(48 * uniform(random)) / 4;
        // Deadlines on whole seconds, inside or outside the windows.
        const DateTime deadline =
            p.BaselineDate + p.BaselineTime + std::floor(86400 * 200 * uniform(random) + 1) / 86400;

        const RequiredRate required = requiredBeadingTime(p, deadline, c);
        if (required.status != RequiredRateStatus::Found)
            continue;
        ++found;
        p.BeadingTime = required.beadingTime;
        computePrediction(p, c);

        const DateTime predicted = p.PredictDateTime;
        EXPECT_LE(predicted, deadline + static_cast<double>(kOneMillisecond)) << "case " << i;
        EXPECT_LT(workingHoursBetween(c, predicted, deadline), kMillisecondInHours) << "case " << i;
        const bool deadlineInWindow =
            workingHoursBetween(c, deadline - 1.0 / 1440, deadline) > 1.0L / 60 - kMillisecondInHours;
        if (deadlineInWindow) {
            EXPECT_LT(millisecondsApart(predicted, deadline), 1.0) << "case " << i;
        }
    }
    EXPECT_GT(found, 1000) << "too few cases reached a rate to test anything";
}

INSTANTIATE_TEST_SUITE_P(ProductionRate, RequiredRateOnCalendarInverse,
                         testing::Values(PredictTarget::ptKP, PredictTarget::ptDistance, PredictTarget::ptFJ,
                                         PredictTarget::ptNumFJ),
                         positionKindName);

} // namespace
} // namespace kestrun
