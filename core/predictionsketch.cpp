// SPDX-License-Identifier: MIT
#include "core/predictionsketch.h"

#include "core/dateops.h"
#include "core/engine.h"
#include "core/error.h"
#include "core/targetkinds.h"

#include <algorithm>

namespace kestrun {

namespace {

// Which way the results move from the baseline. Each quantity has its own: a KP target
// may lay toward lower KPs while the field joints count up, a field joint target may
// count the joints down while the KP rises.
double kpDirection(const JobParameters &p)
{
    return p.PredictKp < p.BaselineKp ? -1.0 : 1.0;
}

double fjDirection(const JobParameters &p)
{
    return p.PredictFj < p.BaselineFj ? -1.0 : 1.0;
}

// The laying line through the working windows: the KP follows the working time done.
std::vector<std::pair<double, double>> layingPathOf(const JobParameters &p, const PredictionSketch &s,
                                                    const WorkCalendar &calendar)
{
    const auto windows = workingWindows(calendar, s.baselineTime, s.layingEndTime, kMostWindowsDrawn + 1);
    if (windows.size() > kMostWindowsDrawn)
        return {};
    const double hours = p.PredictProductionHours;
    std::vector<std::pair<double, double>> path{{s.baselineTime, s.baselineKp}};
    double done = 0; // working days done
    for (const WorkingWindow &w : windows) {
        const double from = std::max(w.start, s.baselineTime);
        const double to = std::min(w.end, s.layingEndTime);
        if (!(to > from))
            continue;
        const double kpFrom = positionAfterHours(p, std::min(done * kHoursPerDay, hours)).kp;
        done += to - from;
        const double kpTo = positionAfterHours(p, std::min(done * kHoursPerDay, hours)).kp;
        if (from > path.back().first)
            path.emplace_back(from, kpFrom);
        path.emplace_back(to, kpTo);
    }
    path.back() = {s.layingEndTime, s.layingEndKp};
    return path;
}

} // namespace

PredictionSketch sketchOf(const JobParameters &p, const WorkCalendar &calendar)
{
    PredictionSketch s;
    s.baselineTime = p.BaselineDateTime;
    s.baselineKp = p.BaselineKp;
    s.predictTime = p.PredictDateTime;
    s.predictKp = p.PredictKp;
    s.laying = p.PredictProductionHours > 0;
    s.layingEndTime = s.baselineTime;
    s.layingEndKp = s.laying ? p.PredictKp : p.BaselineKp;
    if (!s.laying)
        return s;
    if (calendar.enabled) {
        try {
            s.layingEndTime = addWorkingHours(calendar, s.baselineTime, p.PredictProductionHours);
            s.layingPath = layingPathOf(p, s, calendar);
            return s;
        } catch (const Error &) {
            // Beyond the calendar's range: drawn as around the clock.
            s.layingPath.clear();
        }
    }
    try {
        s.layingEndTime = AddHours(s.baselineTime, p.PredictProductionHours);
    } catch (const FloatingPointError &) {
        // Hours beyond any date: the laying runs to the predicted moment.
        s.layingEndTime = s.predictTime;
    }
    return s;
}

LinePosition positionAfterHours(const JobParameters &p, double hours)
{
    const double joints = jointsToFj(p, fjAfterHours(p, hours));
    return {kpAfterJoints(p, kpDirection(p) * joints), fjAfterJoints(p, fjDirection(p) * joints)};
}

TargetReference targetReferenceOf(const JobParameters &p)
{
    const TargetKind *kind = findTargetKind(p.Target);
    if (kind == nullptr)
        return {};
    JobParameters reached = p;
    try {
        computePrediction(reached);
    } catch (const Error &) {
        return {};
    }
    if (kind->position)
        return {reached.PredictKp, {}};
    return {{}, reached.PredictDateTime};
}

std::optional<double> fieldJointAt(const JobParameters &p, double kp)
{
    if (!(p.PipeLength > 0))
        return std::nullopt;
    try {
        const double ahead = kpDirection(p) * jointsOverDistance(p, distanceFromBaseline(p, kp));
        return fjAfterJoints(p, fjDirection(p) * ahead);
    } catch (const FloatingPointError &) {
        return std::nullopt;
    }
}

} // namespace kestrun
