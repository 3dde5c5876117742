// SPDX-License-Identifier: MIT
#include "core/workcalendar.h"

#include "core/dateops.h"
#include "core/engine.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <string>

namespace kestrun {
namespace {

// 1 January 2006 was a Sunday.
constexpr DateTime kSun1 = 38718;
// Consecutive day numbers from the Sunday; 38725, Sunday 8 January, is written out where it is
// used.
constexpr DateTime kMon2 = 38719;
constexpr DateTime kTue3 = 38720;
constexpr DateTime kWed4 = 38721;
constexpr DateTime kThu5 = 38722;
constexpr DateTime kFri6 = 38723;
constexpr DateTime kSat7 = 38724;
constexpr DateTime kMon9 = 38726;
constexpr DateTime kSat31Dec2005 = 38717;

// Builds a moment from a day number and a clock time: at(kTue3, 12, 40) is 38720 + 0.5 + 40 /
// 1440.
constexpr DateTime at(DateTime day, int hour, int minute = 0)
{
    return day + hour / 24.0 + minute / 1440.0;
}

// Index 0 is Monday and index 6 Sunday, the order that NaiveCalendar::worksOn reads through
// std::chrono.
constexpr std::array<bool, 7> kMonToSat{true, true, true, true, true, true, false};
constexpr std::array<bool, 7> kMonToFri{true, true, true, true, true, false, false};
constexpr std::array<bool, 7> kEveryDay{true, true, true, true, true, true, true};

// Takes whole hours and stores minutes. An end at or before the start gives a window that crosses
// midnight, and an equal end gives a 24-hour window, as dayHours checks below.
WorkCalendar calendar(int startHour, int endHour, std::array<bool, 7> days, std::vector<DateTime> holidays = {})
{
    return WorkCalendar{.enabled = true, .dayStartMinutes = startHour * 60, .dayEndMinutes = endHour * 60,
                        .workDays = days, .holidays = std::move(holidays)};
}

// Twelve hours a day, six days a week: 72 working hours each week.
const WorkCalendar kDayShift = calendar(6, 18, kMonToSat);
// Runs 22:00 to 06:00, so each window belongs to its start day and ends the next morning.
const WorkCalendar kNightShift = calendar(22, 6, kMonToFri);
// Start equals end, so each weekday is worked from midnight to midnight.
const WorkCalendar kAllDayWeekdays = calendar(0, 0, kMonToFri);

// Scales in long double so that the small difference of two large day numbers keeps its precision
// until the narrowing to double.
double milliseconds(long double days)
{
    return static_cast<double>(days * kMillisecondsPerDay);
}

void expectSameMillisecond(DateTime actual, DateTime expected)
{
    // Passes when the two moments differ by less than half a millisecond, that is, when they round
    // to the same millisecond.
    EXPECT_LT(std::fabs(milliseconds(static_cast<long double>(actual) - expected)), 0.5)
        << "off by " << milliseconds(static_cast<long double>(actual) - expected) << " ms";
}

// addWorkingHours(from, hours) == to, and back: workingHoursBetween(from, to) == hours.
struct AddCase {
    const char *name;
    WorkCalendar calendar;
    DateTime from;
    double hours;
    DateTime to;
};

void PrintTo(const AddCase &c, std::ostream *os) { *os << c.name; }

class AddWorkingHours : public testing::TestWithParam<AddCase> {};

// Take SaturdayLastHourRollsToMonday: from Saturday 17:00 the window gives one hour to 18:00,
// Sunday is off, and Monday's window from 06:00 gives the second hour, ending at 07:00. A need
// that runs out exactly at 18:00 returns 18:00, not the next window's start.
const AddCase kAddCases[] = {
    {"DayShiftInsideWindow", kDayShift, at(kMon2, 10), 2, at(kMon2, 12)},
    {"BaselineBeforeWindowStartsAtIt", kDayShift, at(kMon2, 4), 1, at(kMon2, 7)},
    {"BaselineOnDayOffStartsAtNextWindow", kDayShift, at(kSun1, 9), 1, at(kMon2, 7)},
    {"NeedEndingAtWindowEndGivesThatEnd", kDayShift, at(kMon2, 10), 8, at(kMon2, 18)},
    {"NeedJustPastWindowEndGoesOn", kDayShift, at(kMon2, 10), 8.5, at(kTue3, 6, 30)},
    {"SaturdayLastHourRollsToMonday", kDayShift, at(kSat7, 17), 2, at(kMon9, 7)},
    {"WorkedExampleWithoutHoliday", kDayShift, at(kSun1, 9), 18 + 40 / 60.0, at(kTue3, 12, 40)},
    {"HolidaySkipped", calendar(6, 18, kMonToSat, {kTue3}), at(kMon2, 17), 2, at(kWed4, 7)},
    {"HolidaysInARowMadeUpAfter", calendar(6, 18, kMonToSat, {kTue3, kWed4, kThu5}), at(kMon2, 17), 14, at(kSat7, 7)},
    {"HolidayOnDayOffChangesNothing", calendar(6, 18, kMonToSat, {38725}), at(kSat7, 17), 2, at(kMon9, 7)},
    {"HolidayAtBaselineDaySkipsItsWindow", calendar(6, 18, kMonToSat, {kMon2}), at(kMon2, 10), 1, at(kTue3, 7)},
    {"NightShiftRunsPastMidnight", kNightShift, at(kMon2, 23), 5, at(kTue3, 4)},
    {"NightShiftOfFridayEndsSaturdayMorning", kNightShift, at(kSat7, 5), 2, at(kMon9, 23)},
    {"NightShiftEndingAtSixGivesSix", kNightShift, at(kMon2, 22), 8, at(kTue3, 6)},
    {"NightShiftHolidayIsItsStartDay", calendar(22, 6, kMonToFri, {kTue3}), at(kTue3, 2), 5, at(kWed4, 23)},
    {"AllDayWindowOnWeekdays", kAllDayWeekdays, at(kFri6, 20), 6, at(kMon9, 2)},
    {"AllDayEveryDayIsTheClock", calendar(7, 7, kEveryDay), at(kSun1, 9), 18 + 40 / 60.0, at(kMon2, 3, 40)},
    {"OneWorkdayAWeek", calendar(8, 9, {false, false, true, false, false, false, false}), at(kMon2, 0), 3,
     at(kWed4 + 14, 9)},
    // 520 weeks of 72 hours end on the Saturday of the 520th week at 18:00.
    {"TenYearsOfWholeWeeks", kDayShift, at(kMon2, 6), 520 * 72, at(kMon2 + 519 * 7 + 5, 18)},
};

// Each row is checked both ways. In HolidaysInARowMadeUpAfter, Monday 17:00 to 18:00 gives 1 hour,
// Tuesday to Thursday are holidays, Friday gives 12, and Saturday 06:00 to 07:00 gives the 14th.
TEST_P(AddWorkingHours, ReachesTheMomentAndCountsBack)
{
    const AddCase &c = GetParam();
    expectSameMillisecond(addWorkingHours(c.calendar, c.from, c.hours), c.to);
    EXPECT_NEAR(static_cast<double>(workingHoursBetween(c.calendar, c.from, c.to)), c.hours, 1e-9);
}

// In NightShiftHolidayIsItsStartDay, Tuesday 02:00 lies in Monday's window and is worked to 06:00
// for 4 hours. Tuesday's own 22:00 window is the holiday, so the fifth hour is Wednesday 22:00 to
// 23:00.
INSTANTIATE_TEST_SUITE_P(WorkCalendar, AddWorkingHours, testing::ValuesIn(kAddCases),
                         [](const testing::TestParamInfo<AddCase> &info) { return std::string(info.param.name); });

struct SpanCase {
    const char *name;
    WorkCalendar calendar;
    DateTime from;
    DateTime to;
    double hours;
};

void PrintTo(const SpanCase &c, std::ostream *os) { *os << c.name; }

class WorkingHoursBetween : public testing::TestWithParam<SpanCase> {};

// Sunday 38725 is off, so Saturday 12:00 to 18:00 gives 6 hours whether the span ends on Sunday or
// on Monday, where 06:00 to noon adds 6 more. In the night shift, Saturday 00:00 to 06:00 still
// counts as Friday's window. All-day windows meet at midnight, so Monday noon to Wednesday noon is
// 48 hours. A default WorkCalendar counts plain clock time.
const SpanCase kSpanCases[] = {
    {"EndBeforeStartIsNothing", kDayShift, at(kMon2, 12), at(kMon2, 10), 0},
    {"SpanOffShiftIsNothing", kDayShift, at(kMon2, 19), at(kTue3, 5), 0},
    {"SpanOverWeekend", kDayShift, at(kSat7, 12), at(kMon9, 12), 12},
    {"SpanEndingOnDayOff", kDayShift, at(kSat7, 12), at(38725, 12), 6},
    {"NightShiftAcrossMidnight", kNightShift, at(kMon2, 23), at(kTue3, 2), 3},
    {"NightShiftSaturdayMorningIsFridays", kNightShift, at(kSat7, 0), at(kSun1 + 7, 23), 6},
    {"HolidayCountsNothing", calendar(6, 18, kMonToSat, {kTue3}), at(kMon2, 0), at(kWed4, 0), 12},
    {"AllDayWindowsAbut", kAllDayWeekdays, at(kMon2, 12), at(kWed4, 12), 48},
    {"OffCalendarIsTheClock", WorkCalendar{}, at(kSun1, 9), at(kMon2, 3, 40), 18 + 40 / 60.0},
};

TEST_P(WorkingHoursBetween, CountsTheWindows)
{
    const SpanCase &c = GetParam();
    EXPECT_NEAR(static_cast<double>(workingHoursBetween(c.calendar, c.from, c.to)), c.hours, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(WorkCalendar, WorkingHoursBetween, testing::ValuesIn(kSpanCases),
                         [](const testing::TestParamInfo<SpanCase> &info) { return std::string(info.param.name); });

// 6:30 to 17:15 is 645 minutes, or 10.75 hours. The night shift's 22 to 6 counts 8, and 0 to 0
// counts a full 24.
TEST(WorkCalendar, DayHoursIsTheWindowLength)
{
    EXPECT_EQ(dayHours(kDayShift), 12);
    EXPECT_EQ(dayHours(kNightShift), 8);
    EXPECT_EQ(dayHours(kAllDayWeekdays), 24);
    EXPECT_EQ(dayHours(calendar(6, 18, kMonToSat) /* minutes */), 12);
    WorkCalendar c = kDayShift;
    c.dayStartMinutes = 6 * 60 + 30;
    c.dayEndMinutes = 17 * 60 + 15;
    EXPECT_EQ(dayHours(c), 10.75);
}

// With no weekday worked there is no window at all. A span of 700 days holds nothing, a zero need
// returns the start unchanged, and any positive need throws Error.
TEST(WorkCalendar, NoWorkingWeekdayNeverReachesANeed)
{
    const WorkCalendar none = calendar(6, 18, {});
    EXPECT_EQ(workingHoursBetween(none, at(kMon2, 0), at(kMon2 + 700, 0)), 0);
    EXPECT_EQ(addWorkingHours(none, at(kMon2, 9), 0), at(kMon2, 9));
    EXPECT_THROW(addWorkingHours(none, at(kMon2, 9), 1), Error);
}

// Both a need of 1e300 hours and an end day of 1e300 surface as FloatingPointError.
TEST(WorkCalendar, NeedsBeyondTheDateRangeOverflow)
{
    EXPECT_THROW(addWorkingHours(kDayShift, at(kMon2, 9), 1e300), FloatingPointError);
    EXPECT_THROW(workingHoursBetween(kDayShift, at(kMon2, 9), 1e300), FloatingPointError);
}

// ---- The property: a naive model stepping minute by minute, in whole milliseconds.

using Ms = long long;
constexpr Ms kMsPerMinute = 60'000;
constexpr Ms kMsPerDay = 86'400'000;

// Divides rounding toward negative infinity, where C++ truncates toward zero: floorDiv(-1, 1440)
// is 0 - 1 = -1, so the minute before day 0 falls on day -1.
Ms floorDiv(Ms a, Ms b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// A reference model in whole milliseconds: it asks of each single minute whether it is worked and
// adds or counts it, so its answers follow from that definition alone.
class NaiveCalendar {
public:
    // Keeps a reference to the calendar, which must outlive the model; holidays are truncated to
    // whole day numbers for lookup.
    NaiveCalendar(const WorkCalendar &c) : m_c(c)
    {
        for (DateTime h : c.holidays)
            m_holidays.insert(static_cast<Ms>(h));
    }

    // The minute [m, m + 1) (minutes since day 0) lies in a window of its day or of the
    // day before (a night shift).
    bool working(Ms minute) const
    {
        const Ms day = floorDiv(minute, 1440);
        int length = m_c.dayEndMinutes - m_c.dayStartMinutes;
        // The same rule as the calendar: an end at or before the start wraps, so 22:00 to 06:00 is
        // 480 minutes, and equal times give 1440.
        if (length <= 0)
            length += 1440;
        // A minute can belong to today's window or to yesterday's window running past midnight.
        // Tuesday 02:00 is offset 1560 from Monday, inside Monday's night window [1320, 1800).
        for (Ms d : {day, day - 1}) {
            const Ms offset = minute - d * 1440;
            if (offset >= m_c.dayStartMinutes && offset < m_c.dayStartMinutes + length && worksOn(d))
                return true;
        }
        return false;
    }

    // Walks minute by minute from a moment that may start mid-minute, takes only the rest of a
    // working minute, and then moves to the next minute's start.
    Ms add(Ms from, Ms need) const
    {
        Ms t = from;
        while (need > 0) {
            const Ms minute = floorDiv(t, kMsPerMinute);
            const Ms minuteEnd = (minute + 1) * kMsPerMinute;
            if (working(minute)) {
                const Ms take = std::min(need, minuteEnd - t);
                need -= take;
                t += take;
                // Breaking here leaves t inside the working minute or at its end, so a need that
                // runs out at a window end returns that end and not the next window's start.
                if (need == 0)
                    break;
            }
            // A minute off shift is skipped whole.
            t = minuteEnd;
        }
        return t;
    }

    // Sums the worked part of each minute from `from` up to `to`, clipping the last minute at
    // `to`; a `to` at or before `from` gives 0.
    Ms between(Ms from, Ms to) const
    {
        Ms total = 0;
        for (Ms t = from; t < to;) {
            const Ms minute = floorDiv(t, kMsPerMinute);
            const Ms next = std::min(to, (minute + 1) * kMsPerMinute);
            if (working(minute))
                total += next - t;
            t = next;
        }
        return total;
    }

private:
    // The weekday from the standard calendar, not from the day-number arithmetic under test.
    bool worksOn(Ms day) const
    {
        using namespace std::chrono;
        // 30 December 1899 is day 0 of the day numbers, so adding the day count gives the calendar
        // date.
        const weekday wd{sys_days{1899y / December / 30} + days{day}};
        // c_encoding is 0 for Sunday, and adding 6 modulo 7 moves Monday to index 0 and Sunday to
        // 6.
        return m_c.workDays[(wd.c_encoding() + 6) % 7] && !m_holidays.contains(day);
    }

    const WorkCalendar &m_c;
    // A set for lookup by day number; repeated holidays collapse into one entry.
    std::set<Ms> m_holidays;
};

// `around` is a moment in ms. Holidays are drawn from 5 days before its day to 40 after it, so
// some fall inside the spans the property test checks.
WorkCalendar randomCalendar(std::mt19937_64 &rng, Ms around)
{
    WorkCalendar c;
    c.enabled = true;
    c.dayStartMinutes = std::uniform_int_distribution<int>(0, 1439)(rng);
    // Often a whole-hour shift, sometimes any minute, sometimes a 24-hour window.
    const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
    // Start equal to end gives the 24-hour window; the next branch can also produce one by chance.
    if (kind == 0)
        c.dayEndMinutes = c.dayStartMinutes;
    else if (kind < 5)
        c.dayEndMinutes = std::uniform_int_distribution<int>(0, 1439)(rng);
    else
        c.dayEndMinutes = (c.dayStartMinutes + 60 * std::uniform_int_distribution<int>(1, 23)(rng)) % 1440;
    // Redrawn until at least one weekday works, so a working minute exists for the naive add to
    // reach.
    do {
        for (bool &works : c.workDays)
            works = std::bernoulli_distribution(0.6)(rng);
    } while (std::count(c.workDays.begin(), c.workDays.end(), true) == 0);
    const int holidays = std::uniform_int_distribution<int>(0, 12)(rng);
    std::set<Ms> days;
    for (int i = 0; i < holidays; ++i)
        days.insert(around / kMsPerDay + std::uniform_int_distribution<int>(-5, 40)(rng));
    for (Ms d : days)
        c.holidays.push_back(static_cast<DateTime>(d));
    return c;
}

// Prints what a failing iteration needs to be rerun by hand, with the start and the need in ms.
std::string describe(const WorkCalendar &c, Ms from, Ms need)
{
    std::string s = "window " + std::to_string(c.dayStartMinutes) + "-" + std::to_string(c.dayEndMinutes) + " days ";
    for (bool w : c.workDays)
        s += w ? '1' : '0';
    s += " holidays";
    for (DateTime h : c.holidays)
        s += " " + std::to_string(static_cast<Ms>(h));
    return s + " from " + std::to_string(from) + " ms need " + std::to_string(need) + " ms";
}

TEST(WorkCalendarProperty, AgreesWithMinuteSteppingToTheMillisecond)
{
    // A fixed seed keeps the 400 drawn cases the same on every run.
    std::mt19937_64 rng(20060101);
    for (int i = 0; i < 400; ++i) {
        // A millisecond-exact start within 400 days either side of 1 January 2006.
        const Ms from = static_cast<Ms>(kSun1) * kMsPerDay
                        + std::uniform_int_distribution<Ms>(-400 * kMsPerDay, 400 * kMsPerDay)(rng);
        const WorkCalendar c = randomCalendar(rng, from);
        const NaiveCalendar naive(c);
        int length = c.dayEndMinutes - c.dayStartMinutes;
        if (length <= 0)
            length += 1440;
        // Up to three weeks of work; whole windows and whole minutes now and then.
        const Ms weekly = std::count(c.workDays.begin(), c.workDays.end(), true) * length * kMsPerMinute;
        Ms need = std::uniform_int_distribution<Ms>(0, 3 * weekly)(rng);
        // A quarter of the needs are rounded down to whole windows and a quarter to whole minutes,
        // so window ends and minute edges are hit exactly.
        if (i % 4 == 0)
            need = need / (length * kMsPerMinute) * length * kMsPerMinute;
        else if (i % 4 == 1)
            need = need / kMsPerMinute * kMsPerMinute;
        SCOPED_TRACE(describe(c, from, need));

        // The calendar functions take days and hours, while the expected values stay as whole ms.
        // Results are scaled back to ms and may differ by less than half a ms.
        const DateTime fromDays = static_cast<double>(from) / kMsPerDay;
        const Ms expected = naive.add(from, need);
        const DateTime actual = addWorkingHours(c, fromDays, static_cast<long double>(need) / 3'600'000);
        EXPECT_LT(std::fabs(static_cast<double>(static_cast<long double>(actual) * kMsPerDay - expected)), 0.5);

        // The span to a random moment up to four weeks on.
        const Ms to = from + std::uniform_int_distribution<Ms>(0, 28 * kMsPerDay)(rng);
        // The span is compared in ms too: hours times 3 600 000 against the model's count.
        const long double hours = workingHoursBetween(c, fromDays, static_cast<double>(to) / kMsPerDay);
        EXPECT_LT(std::fabs(static_cast<double>(hours * 3'600'000 - naive.between(from, to))), 0.5);
    }
}

// Rows generated from a rule: for a moment `to` inside a working window (after its start)
// and any earlier `from`, the working time between them leads back to `to` exactly.
struct RoundTrip {
    std::string name;
    WorkCalendar calendar;
    DateTime from;
    DateTime to;
};

void PrintTo(const RoundTrip &r, std::ostream *os) { *os << r.name; }

std::vector<RoundTrip> roundTrips()
{
    // The holiday lists are ascending, which the std::binary_search below requires.
    const std::pair<const char *, WorkCalendar> calendars[] = {
        {"DayShift", calendar(6, 18, kMonToSat, {kFri6, kFri6 + 7, kFri6 + 358})},
        {"NightShift", calendar(22, 6, kMonToFri, {kTue3, kTue3 + 1})},
        {"AllDayWeekdays", kAllDayWeekdays},
        {"OddMinutes", WorkCalendar{.enabled = true, .dayStartMinutes = 437, .dayEndMinutes = 1103,
                                    .workDays = {true, false, true, false, true, false, true}, .holidays = {}}},
    };
    std::vector<RoundTrip> rows;
    std::mt19937_64 rng(1);
    for (const auto &[name, c] : calendars) {
        int length = c.dayEndMinutes - c.dayStartMinutes;
        if (length <= 0)
            length += 1440;
        // At most 50 rows per calendar and 200 in all.
        for (int i = 0; rows.size() < 200 && i < 50; ++i) {
            // A working day within a year and a half, a moment 1 ms to the whole window in.
            DateTime day = kSun1 + std::uniform_int_distribution<int>(1, 540)(rng);
            // (day + 5) % 7 maps Monday to 0: 38719 + 5 is 38724, a multiple of 7. Days off and
            // holidays are stepped past.
            while (!(c.workDays[static_cast<int>(static_cast<long long>(day + 5) % 7)]
                     && !std::binary_search(c.holidays.begin(), c.holidays.end(), day)))
                day += 1;
            // `into` is at least 1 ms, so `to` lies after the window start. A moment at the start,
            // or off shift, would lead back to the previous window's end instead.
            const Ms into = std::uniform_int_distribution<Ms>(1, length * kMsPerMinute)(rng);
            const DateTime to = day + (c.dayStartMinutes * kMsPerMinute + into) / static_cast<double>(kMsPerDay);
            const DateTime from = to - std::uniform_int_distribution<Ms>(1, 400 * kMsPerDay)(rng)
                                           / static_cast<double>(kMsPerDay);
            rows.push_back({std::string(name) + "Row" + std::to_string(i), c, from, to});
        }
    }
    return rows;
}

class WorkingHoursRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(WorkingHoursRoundTrip, LeadsBackToTheMoment)
{
    const RoundTrip &r = GetParam();
    // Counting the working hours to `to` and adding them again from `from` must land on `to`
    // itself.
    expectSameMillisecond(addWorkingHours(r.calendar, r.from, workingHoursBetween(r.calendar, r.from, r.to)), r.to);
}

INSTANTIATE_TEST_SUITE_P(WorkCalendar, WorkingHoursRoundTrip, testing::ValuesIn(roundTrips()),
                         [](const testing::TestParamInfo<RoundTrip> &info) { return info.param.name; });

// ---- The prediction with the calendar on.

using Change = void (*)(JobParameters &);

void noChange(JobParameters &) {}

// The expected results of one computePrediction run, after `change` has edited the defaults.
struct PredictionCase {
    const char *name;
    PredictTarget target;
    WorkCalendar calendar;
    Change change;
    DateTime dateTime;
    double productionHours;
    double kp;
    double fj;
    double numFj;
};

void PrintTo(const PredictionCase &c, std::ostream *os) { *os << c.name; }

class CalendarPrediction : public testing::TestWithParam<PredictionCase> {};

// Shift 06:00 to 18:00, Monday to Saturday, holiday 6 January 2006.
const WorkCalendar kExample = calendar(6, 18, kMonToSat, {kFri6});

// With the night shift and no delay, Sunday is off, so the 6 h 40 min of joints run from Monday
// 22:00 to Tuesday 04:40.
void noDelay(JobParameters &p) { p.DelayHours = 0; }

// Inputs are the defaults (baseline Sunday 1 January 2006 09:00, 80 joints of 5 minutes,
// delay 12 hours) unless the row changes them.
const PredictionCase kPredictionCases[] = {
    // 6 h 40 min of joints and 12 h of delay: Monday's window and 6 h 40 min of Tuesday's.
    {"KpWorkedExample", PredictTarget::ptKP, kExample, noChange, at(kTue3, 12, 40), 20 / 3.0, 1, 80, 80},
    {"DistanceWorkedExample", PredictTarget::ptDistance, kExample, noChange, at(kTue3, 12, 40), 20 / 3.0, 1, 80, 80},
    {"FjWorkedExample", PredictTarget::ptFJ, kExample, noChange, at(kTue3, 12, 40), 20 / 3.0, 1, 80, 80},
    {"NumFjWorkedExample", PredictTarget::ptNumFJ, kExample, noChange, at(kTue3, 12, 40), 20 / 3.0, 1, 80, 80},
    // Sunday 09:00 to Monday 21:00 holds Monday's 12 hours, all lost to the delay.
    {"DateTimeDelayTakesTheWindow", PredictTarget::ptDateTime, kExample, noChange, at(kMon2, 21), 0, 0, 0, 0},
    {"DateTimeNoDelay", PredictTarget::ptDateTime, kExample, noDelay, at(kMon2, 21), 12, 1.8, 144, 144},
    {"DaysHoursNoDelay", PredictTarget::ptDaysHours, kExample, noDelay, at(kMon2, 21), 12, 1.8, 144, 144},
    {"DaysHoursDelayTakesTheWindow", PredictTarget::ptDaysHours, kExample, noChange, at(kMon2, 21), 0, 0, 0, 0},
    // A delay day is one 12-hour window.
    {"DelayDayIsOneWindow", PredictTarget::ptKP, kExample, [](JobParameters &p) { p.DelayDays = 1; p.DelayHours = 0; },
     at(kTue3, 12, 40), 20 / 3.0, 1, 80, 80},
    {"DelayDaysAndHours", PredictTarget::ptKP, kExample, [](JobParameters &p) { p.DelayDays = 1; p.DelayHours = 2; },
     at(kTue3, 14, 40), 20 / 3.0, 1, 80, 80},
    {"DateTimeDelayDayAndHours", PredictTarget::ptDateTime, kExample,
     [](JobParameters &p) { p.TargetDate = kWed4; p.DelayDays = 1; p.DelayHours = 2; },
     at(kWed4, 21), 22, 3.3, 264, 264},
    {"BaselineInsideWindow", PredictTarget::ptKP, kExample,
     [](JobParameters &p) { p.BaselineDate = kMon2; p.BaselineTime = 10 / 24.0; p.DelayHours = 0; },
     at(kMon2, 16, 40), 20 / 3.0, 1, 80, 80},
    // 96 joints of 5 minutes are 8 hours: from 10:00 the need ends at 18:00 sharp.
    {"NeedEndingAtWindowEnd", PredictTarget::ptFJ, kExample,
     [](JobParameters &p) { p.BaselineDate = kMon2; p.BaselineTime = 10 / 24.0; p.DelayHours = 0; p.TargetFj = 96; },
     at(kMon2, 18), 8, 1.2, 96, 96},
    // Thursday 09:00 to 18:00 is 9 hours, Friday a holiday, the rest on Saturday.
    {"HolidayInTheSpan", PredictTarget::ptKP, kExample, [](JobParameters &p) { p.BaselineDate = kThu5; },
     at(kSat7, 15, 40), 20 / 3.0, 1, 80, 80},
    {"NightShiftAcrossMidnight", PredictTarget::ptKP, kNightShift, noDelay, at(kTue3, 4, 40), 20 / 3.0, 1, 80, 80},
    {"AllDayEveryDayIsTheClock", PredictTarget::ptKP, calendar(0, 0, kEveryDay), noChange,
     at(kMon2, 3, 40), 20 / 3.0, 1, 80, 80},
    // A target before the baseline counts the working hours of the span between them.
    {"DateTimeBeforeBaseline", PredictTarget::ptDateTime, kExample,
     [](JobParameters &p) { p.TargetDate = kSat31Dec2005; p.TargetTime = 10 / 24.0; p.DelayHours = 0; },
     at(kSat31Dec2005, 10), 8, 1.2, 96, 96},
    {"KpAtBaselineNoDelay", PredictTarget::ptKP, kExample, [](JobParameters &p) { p.TargetKp = 0; p.DelayHours = 0; },
     at(kSun1, 9), 0, 0, 0, 0},
    {"BeadingTimeZeroIsDelayOnly", PredictTarget::ptKP, kExample, [](JobParameters &p) { p.BeadingTime = 0; },
     at(kMon2, 18), 0, 1, 80, 80},
};

// When the 12-hour delay takes Monday's window, the 6 h 40 min of joints run from Tuesday 06:00 to
// 12:40. A 14-hour delay (one 12-hour day plus 2 h) leaves 8 h 40 min for Tuesday, ending at
// 14:40. A date-time target of Wednesday 21:00 holds 36 working hours; less 14 of delay, that
// leaves 22, which at 12 joints an hour is 264 joints.
TEST_P(CalendarPrediction, GivesTheWorkingTimePrediction)
{
    const PredictionCase &c = GetParam();
    // Starts from the defaults each time, so the row's change is the only difference.
    JobParameters p = jobParameterDefaults();
    p.Target = c.target;
    c.change(p);

    // Fills the Predict fields of p in place from the parameters and the calendar.
    computePrediction(p, c.calendar);

    expectSameMillisecond(p.PredictDateTime, c.dateTime);
    EXPECT_NEAR(p.PredictProductionHours, c.productionHours, 1e-7);
    EXPECT_NEAR(p.PredictKp, c.kp, 1e-9);
    // Distance is checked against the baseline kp, whatever the default baseline is.
    EXPECT_NEAR(p.PredictDistance, c.kp - p.BaselineKp, 1e-9);
    EXPECT_NEAR(p.PredictFj, c.fj, 1e-6);
    EXPECT_NEAR(p.PredictNumFj, c.numFj, 1e-6);
}

// kp grows with the joints: 80 give 1, 144 give 1.8 and 264 give 3.3. A target before the baseline
// counts Saturday 10:00 to 18:00 as a positive 8 hours and 96 joints. With a beading time of zero,
// only the 12-hour delay remains; it ends at Monday 18:00 with no production hours.
INSTANTIATE_TEST_SUITE_P(WorkCalendar, CalendarPrediction, testing::ValuesIn(kPredictionCases),
                         [](const testing::TestParamInfo<PredictionCase> &info) { return std::string(info.param.name); });

// The division by zero of the position steps stays where it is: the date-time and the
// hours keep the previous run's values.
TEST(CalendarPrediction, PipeLengthZeroStillStopsAtTheJointCount)
{
    JobParameters p = jobParameterDefaults();
    computePrediction(p, kExample);
    // A copy of the first run's results, to show that the failing second run leaves them
    // untouched.
    const JobParameters before = p;
    p.PipeLength = 0;

    // A pipe length of zero makes the position steps divide by zero, which surfaces as
    // FloatingPointError.
    EXPECT_THROW(computePrediction(p, kExample), FloatingPointError);
    EXPECT_EQ(p.PredictDateTime, before.PredictDateTime);
    EXPECT_EQ(p.PredictProductionHours, before.PredictProductionHours);
}

} // namespace
} // namespace kestrun
