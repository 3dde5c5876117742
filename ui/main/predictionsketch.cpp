// SPDX-License-Identifier: MIT
#include "ui/main/predictionsketch.h"

#include <cmath>

using kestrun::PredictTarget;

// Times are counts of days, so the moments here are a date plus a time of day, and production
// hours are turned into days by dividing by kHoursPerDay.
PredictionSketch sketchOf(const kestrun::JobParameters &p)
{
    PredictionSketch s;
    s.baselineTime = p.BaselineDate + p.BaselineTime;
    s.baselineKp = p.BaselineKp;
    s.predictTime = p.PredictDateTime;
    s.predictKp = p.PredictKp;
    // With zero or negative production hours the end of laying falls back onto the baseline point,
    // so no laying line is drawn and the flat delay runs from the baseline itself.
    s.laying = p.PredictProductionHours > 0;
    s.layingEndTime = s.laying ? s.baselineTime + p.PredictProductionHours / kestrun::kHoursPerDay : s.baselineTime;
    s.layingEndKp = s.laying ? p.PredictKp : p.BaselineKp;
    return s;
}

TargetReference targetReferenceOf(const kestrun::JobParameters &p)
{
    // The KP length of one field joint, from PipeLength divided by 1000: with a PipeLength of 12.2
    // a joint is 0.0122 of KP.
    const double jointKm = p.PipeLength / 1000;
    switch (p.Target) {
    case PredictTarget::ptKP: return {p.TargetKp, {}};
    case PredictTarget::ptDistance: return {p.BaselineKp + p.TargetKpInterval, {}};
    // The joint difference is taken as an absolute value and added to the baseline KP. With
    // baseline FJ 500, target FJ 400 and 0.0122 per joint, the target KP is the baseline KP plus
    // 1.22.
    case PredictTarget::ptFJ: return {std::fabs(p.TargetFj - p.BaselineFj) * jointKm + p.BaselineKp, {}};
    case PredictTarget::ptNumFJ: return {std::fabs(p.TargetFjInterval) * jointKm + p.BaselineKp, {}};
    case PredictTarget::ptDateTime: return {{}, p.TargetDate + p.TargetTime};
    case PredictTarget::ptDaysHours:
        return {{}, p.BaselineDate + p.BaselineTime + p.TargetDays + p.TargetHours / kestrun::kHoursPerDay};
    }
    // Reached only for a value outside the enumerators: neither KP nor time is set.
    return {};
}

std::optional<double> fieldJointAt(const kestrun::JobParameters &p, double kp)
{
    // Written as a negated comparison, so a NaN length is refused as well as zero or a negative
    // one.
    if (!(p.PipeLength > 0))
        return std::nullopt;
    // With baseline FJ 500 at KP 10 and 0.0122 per joint, KP 10.122 gives 500 + 0.122 / 0.0122 =
    // 510; a KP behind the baseline also counts upward because of fabs.
    return p.BaselineFj + std::fabs(kp - p.BaselineKp) / (p.PipeLength / 1000);
}
