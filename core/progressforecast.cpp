// SPDX-License-Identifier: MIT
#include "core/progressforecast.h"

#include "core/engine.h"

#include <cmath>

namespace kestrun {

// The entry's moment is split with floor into whole days for BaselineDate and the remaining
// fraction for BaselineTime, so the two add back to the moment: 45000.75 gives 45000 and 0.75,
// that is 18:00.
JobParameters forecastParameters(const ResolvedEntry &latest, double beadingTime, double pipeLength)
{
    JobParameters p;
    p.Target = PredictTarget::ptKP;
    p.BeadingTime = beadingTime;
    p.PipeLength = pipeLength;
    p.BaselineKp = latest.kp;
    p.BaselineFj = latest.fieldJoint;
    p.BaselineDate = std::floor(latest.moment);
    p.BaselineTime = latest.moment - p.BaselineDate;
    p.TargetKp = latest.kp;
    p.DelayDays = 0;
    p.DelayHours = 0;
    return p;
}

std::optional<JobParameters> forecastParameters(const ResolvedEntry &latest, const AchievedRate &rate,
                                                double pipeLength)
{
    // An achieved rate without minutes per joint gives no parameters at all, rather than
    // parameters built on a zero beading time.
    if (!rate.minutesPerJoint)
        return std::nullopt;
    return forecastParameters(latest, *rate.minutesPerJoint, pipeLength);
}

std::optional<DateTime> forecastArrival(const JobParameters &parameters, const WorkCalendar &calendar,
                                        LayingDirection direction, double kp)
{
    // Only a KP strictly behind the baseline is refused; a KP equal to the baseline still goes to
    // the engine.
    if (kpAhead(kp, parameters.BaselineKp, direction) < 0)
        return std::nullopt;
    // A copy, so that the caller's parameters keep their own target while this prediction sets the
    // KP target.
    JobParameters p = parameters;
    p.Target = PredictTarget::ptKP;
    p.TargetKp = kp;
    computePrediction(p, calendar);
    return p.PredictDateTime;
}

} // namespace kestrun
