// SPDX-License-Identifier: MIT
#include "ui/main/predictionsketch.h"

#include "core/error.h"

#include <algorithm>
#include <cmath>

using kestrun::PredictTarget;

namespace {

// The laying line through the working windows: the KP grows with the working time done.
std::vector<std::pair<double, double>> layingPathOf(const PredictionSketch &s, const kestrun::WorkCalendar &calendar,
                                                    double hours)
{
    const auto windows = kestrun::workingWindows(calendar, s.baselineTime, s.layingEndTime, kMostWindowsDrawn + 1);
    if (windows.size() > kMostWindowsDrawn)
        return {};
    std::vector<std::pair<double, double>> path{{s.baselineTime, s.baselineKp}};
    double done = 0; // working days done
    for (const kestrun::WorkingWindow &w : windows) {
        const double from = std::max(w.start, s.baselineTime);
        const double to = std::min(w.end, s.layingEndTime);
        if (!(to > from))
            continue;
        const double kpFrom = s.baselineKp + (s.layingEndKp - s.baselineKp) * done * kestrun::kHoursPerDay / hours;
        done += to - from;
        const double kpTo = s.baselineKp + (s.layingEndKp - s.baselineKp) * std::min(1.0, done * kestrun::kHoursPerDay / hours);
        if (from > path.back().first)
            path.emplace_back(from, kpFrom);
        path.emplace_back(to, kpTo);
    }
    path.back() = {s.layingEndTime, s.layingEndKp};
    return path;
}

} // namespace

PredictionSketch sketchOf(const kestrun::JobParameters &p, const kestrun::WorkCalendar &calendar)
{
    PredictionSketch s;
    s.baselineTime = p.BaselineDate + p.BaselineTime;
    s.baselineKp = p.BaselineKp;
    s.predictTime = p.PredictDateTime;
    s.predictKp = p.PredictKp;
    s.laying = p.PredictProductionHours > 0;
    s.layingEndTime = s.baselineTime;
    s.layingEndKp = s.laying ? p.PredictKp : p.BaselineKp;
    if (!s.laying)
        return s;
    if (!calendar.enabled) {
        s.layingEndTime = s.baselineTime + p.PredictProductionHours / kestrun::kHoursPerDay;
        return s;
    }
    try {
        s.layingEndTime = kestrun::addWorkingHours(calendar, s.baselineTime, p.PredictProductionHours);
        s.layingPath = layingPathOf(s, calendar, p.PredictProductionHours);
    } catch (const kestrun::Error &) {
        // Beyond the calendar's range: drawn as around the clock.
        s.layingEndTime = s.baselineTime + p.PredictProductionHours / kestrun::kHoursPerDay;
    }
    return s;
}

TargetReference targetReferenceOf(const kestrun::JobParameters &p)
{
    const double jointKm = p.PipeLength / 1000;
    switch (p.Target) {
    case PredictTarget::ptKP: return {p.TargetKp, {}};
    case PredictTarget::ptDistance: return {p.BaselineKp + p.TargetKpInterval, {}};
    case PredictTarget::ptFJ: return {std::fabs(p.TargetFj - p.BaselineFj) * jointKm + p.BaselineKp, {}};
    case PredictTarget::ptNumFJ: return {std::fabs(p.TargetFjInterval) * jointKm + p.BaselineKp, {}};
    case PredictTarget::ptDateTime: return {{}, p.TargetDate + p.TargetTime};
    case PredictTarget::ptDaysHours:
        return {{}, p.BaselineDate + p.BaselineTime + p.TargetDays + p.TargetHours / kestrun::kHoursPerDay};
    }
    return {};
}

std::optional<double> fieldJointAt(const kestrun::JobParameters &p, double kp)
{
    if (!(p.PipeLength > 0))
        return std::nullopt;
    // Ahead of the baseline in the direction of laying the numbers rise, behind it they
    // fall; a prediction that does not move lays toward higher KPs.
    const double direction = p.PredictKp < p.BaselineKp ? -1.0 : 1.0;
    return p.BaselineFj + direction * (kp - p.BaselineKp) / (p.PipeLength / 1000);
}
