// SPDX-License-Identifier: MIT
#include "core/planpath.h"

#include "core/engine.h"
#include "core/error.h"
#include "core/extended.h"
#include "core/workcalendar.h"

#include <algorithm>

namespace kestrun {

namespace {

using X = Extended;
using Path = std::vector<std::pair<DateTime, double>>;

// The line from the baseline flat to the end of the delays; nothing more is laid before
// until when laying starts at it or later.
Path flatToLayingStart(DateTime baseline, double kp, DateTime layingStart, DateTime until)
{
    Path path{{baseline, kp}};
    if (layingStart >= until)
        path.emplace_back(until, kp);
    else if (layingStart > baseline)
        path.emplace_back(layingStart, kp);
    return path;
}

// The around-the-clock line: flat to the end of the delays, then straight.
Path aroundTheClock(DateTime baseline, double kp, double kmPerHour, DateTime layingStart, DateTime until)
{
    Path path = flatToLayingStart(baseline, kp, layingStart, until);
    if (layingStart < until)
        path.emplace_back(until, narrow(X(kp) + X(until - layingStart) * kHoursPerDay * kmPerHour));
    return path;
}

} // namespace

Path planPath(const ProgressPlan &plan, LayingDirection direction, DateTime until, std::size_t mostWindows)
{
    const JobParameters p = planParameters(plan.parameters);
    const DateTime baseline = narrow(X(p.BaselineDate) + p.BaselineTime);
    const double kp = p.BaselineKp;
    if (!(until > baseline))
        return {{baseline, kp}};
    if (!(p.BeadingTime > 0) || !(p.PipeLength > 0))
        return {{baseline, kp}, {until, kp}};
    // Signed km per working hour: joints per hour by the linepipe length.
    const double kmPerHour =
        narrow(X(kMinutesPerHour) / p.BeadingTime * p.PipeLength / 1000 * directionSign(direction));

    const DateTime clockLayingStart = narrow(X(baseline) + p.DelayDays + X(p.DelayHours) / kHoursPerDay);
    if (!plan.calendar.enabled)
        return aroundTheClock(baseline, kp, kmPerHour, clockLayingStart, until);

    const WorkCalendar &calendar = plan.calendar;
    DateTime layingStart = 0;
    std::vector<WorkingWindow> windows;
    try {
        layingStart = addWorkingHours(calendar, baseline, delayHours(p, calendar));
        if (layingStart < until)
            windows = workingWindows(calendar, layingStart, until, mostWindows + 1);
    } catch (const Error &) {
        // Beyond the calendar's years: around the clock, as the chart draws a prediction.
        return aroundTheClock(baseline, kp, kmPerHour, clockLayingStart, until);
    }
    Path path = flatToLayingStart(baseline, kp, layingStart, until);
    if (layingStart >= until)
        return path;
    if (windows.size() > mostWindows) {
        path.emplace_back(until, narrow(X(kp) + X(workingHoursBetween(calendar, layingStart, until)) * kmPerHour));
        return path;
    }
    X hours(0.0L); // working hours laid so far
    for (const WorkingWindow &window : windows) {
        const DateTime from = std::max(window.start, layingStart);
        const DateTime to = std::min(window.end, until);
        if (!(to > from))
            continue;
        if (from > path.back().first)
            path.emplace_back(from, narrow(X(kp) + hours * kmPerHour));
        hours = hours + X(to - from) * kHoursPerDay;
        path.emplace_back(to, narrow(X(kp) + hours * kmPerHour));
    }
    if (until > path.back().first)
        path.emplace_back(until, path.back().second);
    return path;
}

} // namespace kestrun
