// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/targetkinds.h"
#include "core/workcalendar.h"

#include <optional>

namespace kestrun {

// Production rates: the beading time (minutes per joint) that the prediction works with,
// seen as joints per hour, joints per day and km per day, and back; and the beading time
// that reaches a position target by a deadline.

enum class RateUnit {
    MinutesPerJoint, // the beading time itself
    JointsPerHour,
    JointsPerDay,
    KmPerDay,
};

inline constexpr double kMinutesPerCalendarDay = kHoursPerDay * kMinutesPerHour;

// What turns a beading time into a daily rate: the length of one joint, and the minutes
// of the day the rate counts (a calendar day, or a working day's window).
struct RateBasis {
    double pipeLength = 0; // metres per joint
    double dayMinutes = kMinutesPerCalendarDay;
    bool workingDay = false; // the day is a working day of the calendar
};

// The day a daily rate counts: a calendar day with the calendar off, one working window
// (dayHours), a working day, with it on.
RateBasis rateBasis(double pipeLength, const WorkCalendar &calendar);

// The rate of a beading time in a unit. nullopt when there is no such rate: a beading
// time, linepipe length or day that is not positive, or a result beyond the double range.
std::optional<double> rateFromBeadingTime(RateUnit unit, double beadingTime, const RateBasis &basis);

// The beading time of a rate given in a unit; the exact inverse of rateFromBeadingTime up
// to the last bits. nullopt for a rate that is not positive (or a basis that is not).
std::optional<double> beadingTimeFromRate(RateUnit unit, double rate, const RateBasis &basis);

enum class RequiredRateStatus {
    Found,                    // beadingTime holds the answer
    NotAPositionTarget,       // ptDateTime, ptDaysHours: the time is the target, not the position
    DeadlineNotAfterBaseline, // the deadline is at or before the baseline
    DelaysUseUpTime,          // the delay allowance alone fills the time to the deadline
    NoJointsToLay,            // the target is where the spread stands at the baseline
    NoWorkingTime,            // with the calendar: no working window between baseline and deadline
};

// The kinds whose target is a position, reached at a time the beading time decides.
constexpr bool isPositionTarget(PredictTarget target)
{
    const auto index = static_cast<std::size_t>(target);
    return index < kTargetKinds.size() && kTargetKinds[index].position;
}

struct RequiredRate {
    RequiredRateStatus status = RequiredRateStatus::NotAPositionTarget;
    double beadingTime = 0; // minutes per joint, when Found
};

// The beading time with which the prediction for p's position target (p.Target is ptKP,
// ptDistance, ptFJ or ptNumFJ) reaches the target at `deadline`, the delays of p taken
// into account. Predicting with it gives a PredictDateTime within a millisecond of the
// deadline. p's own BeadingTime and results are not read. A linepipe length of 0 with
// ptKP or ptDistance throws kestrun::FloatingPointError as the prediction does.
RequiredRate requiredBeadingTime(const JobParameters &p, DateTime deadline);

// The same with a working-time calendar; switched off, it is the one above. Switched on,
// laying and delays take working time only, so the prediction with the answer reaches the
// target by the deadline with no working time to spare: at the deadline to the
// millisecond when the deadline lies in a working window, else at the end of the last
// window before it (the prediction never runs on into a later window).
RequiredRate requiredBeadingTime(const JobParameters &p, DateTime deadline, const WorkCalendar &calendar);

} // namespace kestrun
