// SPDX-License-Identifier: MIT
#include "core/engine.h"

#include "core/dateops.h"
#include "core/extended.h"
#include "core/workcalendar.h"

#include <algorithm>
#include <cmath>

namespace kestrun {

namespace {

using X = Extended;

// Every assignment below is one formula: evaluated in extended precision, left to right,
// narrowed once where it is stored. The stores happen step by step, so a failing step
// leaves the earlier results new and the later ones as they were.

// ptKP steps 3 and 4.
void jointsFromDistance(JobParameters &p)
{
    p.PredictNumFj = std::fabs(jointsOverDistance(p, p.PredictDistance));
    p.PredictFj = fjAfterJoints(p, p.PredictNumFj);
}

// ptFJ steps 2 to 4, also the end of position from hours.
void positionFromFj(JobParameters &p)
{
    p.PredictNumFj = jointsToFj(p, p.PredictFj);
    p.PredictKp = kpAfterJoints(p, p.PredictNumFj);
    p.PredictDistance = distanceFromBaseline(p, p.PredictKp);
}

// The production hours between baseline and prediction, less the delays.
void productionHoursLessDelays(JobParameters &p)
{
    p.PredictProductionHours = HoursApart(p.PredictDateTime, p.BaselineDateTime);
    p.PredictProductionHours = narrow(X(p.PredictProductionHours) - DaysToHours(p.DelayDays));
    p.PredictProductionHours = narrow(X(p.PredictProductionHours) - p.DelayHours);
}

void timeFromJoints(JobParameters &p)
{
    p.PredictDateTime = narrow(X(p.BaselineDate) + p.BaselineTime);
    p.PredictDateTime = AddMinutes(p.PredictDateTime, (X(p.PredictNumFj) * p.BeadingTime).value());
    p.PredictDateTime = AddDays(p.PredictDateTime, p.DelayDays);
    p.PredictDateTime = AddHours(p.PredictDateTime, p.DelayHours);
    productionHoursLessDelays(p);
}

void timeFromJointsOnCalendar(JobParameters &p, const WorkCalendar &calendar)
{
    const long double delay = delayHours(p, calendar);
    const long double need = workingHoursNeeded(p.PredictNumFj, p.BeadingTime, delay);
    p.PredictDateTime = addWorkingHours(calendar, p.BaselineDateTime, need);
    p.PredictProductionHours =
        narrow(X(workingHoursBetween(calendar, p.BaselineDateTime, p.PredictDateTime)) - delay);
}

// The working hours between baseline and the fixed predicted date-time (either order),
// less the delays.
void workingHoursLessDelays(JobParameters &p, const WorkCalendar &calendar)
{
    const DateTime earlier = std::min(p.BaselineDateTime, p.PredictDateTime);
    const DateTime later = std::max(p.BaselineDateTime, p.PredictDateTime);
    p.PredictProductionHours =
        narrow(X(workingHoursBetween(calendar, earlier, later)) - delayHours(p, calendar));
}

// Reads the stored (narrowed) production hours.
void positionFromHours(JobParameters &p)
{
    p.PredictFj = fjAfterHours(p, p.PredictProductionHours);
    positionFromFj(p);
}

// The one walk over the kinds. `calendar` is null for the clock model: then every step is
// the one of the clock-time formulas, bit for bit.
void compute(JobParameters &p, const WorkCalendar *calendar)
{
    const auto timeFromJointsOf = [&] {
        if (calendar)
            timeFromJointsOnCalendar(p, *calendar);
        else
            timeFromJoints(p);
    };

    p.BaselineDateTime = narrow(X(p.BaselineDate) + p.BaselineTime);
    // A kind from an edited settings file: the results stay as they are.
    if (!isKnownTarget(p.Target))
        return;

    switch (p.Target) {
    case PredictTarget::ptKP:
        p.PredictKp = p.TargetKp;
        p.PredictDistance = distanceFromBaseline(p, p.PredictKp);
        jointsFromDistance(p);
        timeFromJointsOf();
        break;
    case PredictTarget::ptDistance:
        p.PredictKp = narrow(X(p.BaselineKp) + p.TargetKpInterval);
        p.PredictDistance = p.TargetKpInterval;
        jointsFromDistance(p);
        timeFromJointsOf();
        break;
    case PredictTarget::ptFJ:
        p.PredictFj = p.TargetFj;
        positionFromFj(p);
        timeFromJointsOf();
        break;
    case PredictTarget::ptNumFJ:
        p.PredictFj = narrow(X(p.BaselineFj) + p.TargetFjInterval);
        positionFromFj(p);
        timeFromJointsOf();
        break;
    case PredictTarget::ptDateTime:
        p.PredictDateTime = narrow(X(p.TargetDate) + p.TargetTime);
        if (calendar)
            workingHoursLessDelays(p, *calendar);
        else
            productionHoursLessDelays(p);
        positionFromHours(p);
        break;
    case PredictTarget::ptDaysHours:
        p.PredictDateTime = narrow(X(p.BaselineDate) + p.BaselineTime);
        p.PredictDateTime = AddDays(p.PredictDateTime, p.TargetDays);
        p.PredictDateTime = AddHours(p.PredictDateTime, p.TargetHours);
        if (calendar) {
            // Calendar time from the baseline; a window before it holds no working time.
            p.PredictProductionHours = narrow(
                X(workingHoursBetween(*calendar, p.BaselineDateTime, p.PredictDateTime)) - delayHours(p, *calendar));
        } else {
            p.PredictProductionHours = narrow(X(p.TargetDays) * kHoursPerDay + p.TargetHours
                                              - X(p.DelayDays) * kHoursPerDay - p.DelayHours);
        }
        positionFromHours(p);
        break;
    }
}

} // namespace

void computePrediction(JobParameters &p)
{
    compute(p, nullptr);
}

void computePrediction(JobParameters &p, const WorkCalendar &calendar)
{
    compute(p, calendar.enabled ? &calendar : nullptr);
}

// With a working-time calendar delays are lost working time: a delay day is one
// working window.
long double delayHours(const JobParameters &p, const WorkCalendar &calendar)
{
    return (X(p.DelayDays) * dayHours(calendar) + p.DelayHours).value();
}

long double workingHoursNeeded(double joints, double beadingTime, long double delay)
{
    return (X(joints) * beadingTime / kMinutesPerHour + delay).value();
}

double elapsedDaysForDisplay(const JobParameters &p)
{
    return narrow(ElapsedDays(p.BaselineDateTime, p.PredictDateTime));
}

double distanceFromBaseline(const JobParameters &p, double kp)
{
    return narrow(X(kp) - p.BaselineKp);
}

// The distance is divided by the joint length in km, not multiplied by 1000 and divided
// by the length: the order shows in the last bits.
double jointsOverDistance(const JobParameters &p, double distance)
{
    return narrow(X(distance) / (X(p.PipeLength) / kMetresPerKilometre));
}

double jointsToFj(const JobParameters &p, double fj)
{
    return narrow(abs(X(fj) - p.BaselineFj));
}

double kpAfterJoints(const JobParameters &p, double joints)
{
    return narrow(X(joints) * p.PipeLength / kMetresPerKilometre + p.BaselineKp);
}

double fjAfterJoints(const JobParameters &p, double joints)
{
    return narrow(X(p.BaselineFj) + joints);
}

double fjAfterHours(const JobParameters &p, double hours)
{
    return narrow(X(hours) * kMinutesPerHour / p.BeadingTime + p.BaselineFj);
}

} // namespace kestrun
