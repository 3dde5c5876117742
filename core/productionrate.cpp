// SPDX-License-Identifier: MIT
#include "core/productionrate.h"

#include "core/dateops.h"
#include "core/engine.h"
#include "core/extended.h"

#include <cmath>
#include <limits>

namespace kestrun {

namespace {

using X = Extended;

bool positive(long double value)
{
    return std::isfinite(value) && value > 0;
}

// A rate or a beading time exists only as a positive finite double.
std::optional<double> positiveDouble(long double value)
{
    if (!positive(value) || value > static_cast<long double>(std::numeric_limits<double>::max()))
        return std::nullopt;
    const double narrowed = static_cast<double>(value);
    if (narrowed <= 0)
        return std::nullopt;
    return narrowed;
}

bool basisServes(RateUnit unit, const RateBasis &basis)
{
    switch (unit) {
    case RateUnit::MinutesPerJoint:
    case RateUnit::JointsPerHour: return true;
    case RateUnit::JointsPerDay: return positive(basis.dayMinutes);
    case RateUnit::KmPerDay: return positive(basis.dayMinutes) && positive(basis.pipeLength);
    }
    return false;
}

// Minutes per joint and "so many per period" are each other's reciprocal over the
// period: 60 minutes for joints per hour, a day's minutes for joints per day.
long double periodMinutes(RateUnit unit, const RateBasis &basis)
{
    return unit == RateUnit::JointsPerHour ? static_cast<long double>(kMinutesPerHour) : basis.dayMinutes;
}

enum class Direction { ToRate, ToBeadingTime };

// Minutes per joint and joints per period are each other's reciprocal over the period, the
// same map both ways; km per day are joints per day times the joint length in km.
std::optional<double> convert(RateUnit unit, double value, const RateBasis &basis, Direction direction)
{
    if (!positive(value) || !basisServes(unit, basis))
        return std::nullopt;
    const long double given = value;
    const long double jointKm = static_cast<long double>(basis.pipeLength) / kMetresPerKilometre;
    switch (unit) {
    case RateUnit::MinutesPerJoint: return value;
    case RateUnit::JointsPerHour:
    case RateUnit::JointsPerDay: return positiveDouble(periodMinutes(unit, basis) / given);
    case RateUnit::KmPerDay:
        return positiveDouble(direction == Direction::ToRate ? basis.dayMinutes / given * jointKm
                                                             : basis.dayMinutes / (given / jointKm));
    }
    return std::nullopt;
}

} // namespace

std::optional<double> rateFromBeadingTime(RateUnit unit, double beadingTime, const RateBasis &basis)
{
    return convert(unit, beadingTime, basis, Direction::ToRate);
}

std::optional<double> beadingTimeFromRate(RateUnit unit, double rate, const RateBasis &basis)
{
    return convert(unit, rate, basis, Direction::ToBeadingTime);
}

RateBasis rateBasis(double pipeLength, const WorkCalendar &calendar)
{
    if (!calendar.enabled)
        return {pipeLength, kMinutesPerCalendarDay, false};
    return {pipeLength, dayHours(calendar) * kMinutesPerHour, true};
}

namespace {

// The baseline and the joints to lay of a position target. The position results of these
// kinds do not depend on the beading time: the engine's own run gives the number of
// joints exactly as the prediction will count it.
JobParameters positionOf(const JobParameters &p)
{
    JobParameters position = p;
    position.BeadingTime = 1;
    computePrediction(position);
    return position;
}

bool notAfter(DateTime deadline, DateTime baseline)
{
    return deadline <= baseline || SameMoment(baseline, deadline);
}

// What every answer starts with: a position target, its joints and baseline as the
// prediction counts them, and a deadline after the baseline. Fills `position` and returns
// nothing when all holds, else the reason there is no answer.
std::optional<RequiredRateStatus> refusedBeforeCounting(const JobParameters &p, DateTime deadline,
                                                        JobParameters &position)
{
    if (!isPositionTarget(p.Target))
        return RequiredRateStatus::NotAPositionTarget;
    position = positionOf(p);
    if (notAfter(deadline, position.BaselineDateTime))
        return RequiredRateStatus::DeadlineNotAfterBaseline;
    return std::nullopt;
}

// The answer from the laying time that the deadline leaves once the delays are taken out,
// given in units of `minutesPerUnit` minutes (days or hours).
RequiredRate fromLayingTime(X laying, long double minutesPerUnit, double joints)
{
    if (laying.value() <= 0)
        return {RequiredRateStatus::DelaysUseUpTime};
    if (joints == 0)
        return {RequiredRateStatus::NoJointsToLay};
    const std::optional<double> beadingTime = positiveDouble((laying * minutesPerUnit / joints).value());
    if (!beadingTime)
        return {RequiredRateStatus::DelaysUseUpTime};
    return {RequiredRateStatus::Found, *beadingTime};
}

} // namespace

RequiredRate requiredBeadingTime(const JobParameters &p, DateTime deadline)
{
    JobParameters position;
    if (const auto refused = refusedBeforeCounting(p, deadline, position))
        return {*refused};
    // The prediction adds the laying time, then the delay days, then the delay hours to
    // the baseline; what the deadline leaves for laying is that sum undone, in days.
    const X laying = X(deadline) - position.BaselineDateTime - p.DelayDays - X(p.DelayHours) * kOneHour;
    return fromLayingTime(laying, kMinutesPerCalendarDay, position.PredictNumFj);
}

RequiredRate requiredBeadingTime(const JobParameters &p, DateTime deadline, const WorkCalendar &calendar)
{
    if (!calendar.enabled)
        return requiredBeadingTime(p, deadline);
    JobParameters position;
    if (const auto refused = refusedBeforeCounting(p, deadline, position))
        return {*refused};
    const long double available = workingHoursBetween(calendar, position.BaselineDateTime, deadline);
    if (available <= 0)
        return {RequiredRateStatus::NoWorkingTime};
    // Delays are lost working time, a delay day one window, as the prediction counts them.
    const long double delay = delayHours(p, calendar);
    const double joints = position.PredictNumFj;
    RequiredRate required = fromLayingTime(X(available) - delay, kMinutesPerHour, joints);
    if (required.status != RequiredRateStatus::Found)
        return required;
    // The working time the prediction will need, in its own arithmetic, must not exceed
    // what the deadline offers: a need past a window's end belongs to the next window.
    // Rounding can leave it a few last bits above, so the beading time steps down until it
    // fits; one step moves the need by more than its last bit, so this ends in a step or two.
    for (int step = 0; step < 64 && workingHoursNeeded(joints, required.beadingTime, delay) > available; ++step)
        required.beadingTime = std::nextafter(required.beadingTime, 0.0);
    return required;
}

} // namespace kestrun
