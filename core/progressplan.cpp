// SPDX-License-Identifier: MIT
#include "core/progressplan.h"

#include "core/engine.h"
#include "core/extended.h"
#include "core/progressforecast.h"

#include <cmath>

namespace kestrun {

namespace {

using X = Extended;

} // namespace

JobParameters planParameters(const JobParameters &parameters)
{
    JobParameters p;
    p.BeadingTime = parameters.BeadingTime;
    p.PipeLength = parameters.PipeLength;
    p.BaselineKp = parameters.BaselineKp;
    p.BaselineFj = parameters.BaselineFj;
    p.BaselineDate = parameters.BaselineDate;
    p.BaselineTime = parameters.BaselineTime;
    p.DelayReason = parameters.DelayReason;
    p.DelayDays = parameters.DelayDays;
    p.DelayHours = parameters.DelayHours;
    return p;
}

PlannedPosition plannedPositionAt(const ProgressPlan &plan, LayingDirection direction, DateTime moment)
{
    JobParameters p = planParameters(plan.parameters);
    const PlannedPosition baseline{p.BaselineKp, p.BaselineFj};
    if (wholeMilliseconds(moment) <= wholeMilliseconds(p.BaselineDate + p.BaselineTime))
        return baseline;
    p.Target = PredictTarget::ptDateTime;
    p.TargetDate = std::floor(moment);
    p.TargetTime = moment - p.TargetDate;
    computePrediction(p, plan.calendar);
    // The prediction to a date-time takes the delays first: until they are used up the
    // crew has not moved (its hours come out negative, which would count joints back).
    if (!(p.PredictProductionHours > 0))
        return baseline;
    if (direction == LayingDirection::Increasing)
        return {p.PredictKp, p.PredictFj};
    return {narrow(X(p.BaselineKp) - p.PredictDistance), p.PredictFj};
}

std::optional<DateTime> plannedArrival(const ProgressPlan &plan, LayingDirection direction, double kp)
{
    const JobParameters p = planParameters(plan.parameters);
    // The plan stands at its baseline KP from its baseline time, through the delays.
    if (kpAhead(kp, p.BaselineKp, direction) == 0)
        return p.BaselineDate + p.BaselineTime;
    return forecastArrival(p, plan.calendar, direction, kp);
}

AheadBehind aheadBehind(const ProgressPlan &plan, LayingDirection direction, const ResolvedEntry &entry)
{
    AheadBehind result;
    result.planned = plannedPositionAt(plan, direction, entry.moment);
    result.km = narrow(X(directionSign(direction)) * (X(entry.kp) - result.planned.kp));
    result.joints = narrow(X(entry.fieldJoint) - result.planned.fieldJoint);
    if (const auto arrival = plannedArrival(plan, direction, entry.kp))
        result.days = narrow(X(*arrival) - entry.moment);
    return result;
}

} // namespace kestrun
