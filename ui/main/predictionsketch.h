// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"

#include <optional>

// What the time-distance chart draws of one prediction: the baseline point, the end of
// laying (baseline plus the production hours, at the predicted KP) and the predicted
// point. The delay allowance runs flat from the end of laying to the predicted moment.
struct PredictionSketch {
    double baselineTime = 0, baselineKp = 0;
    double layingEndTime = 0, layingEndKp = 0;
    double predictTime = 0, predictKp = 0;
    // False when the production hours are zero or negative: no laying line; the end of
    // laying is then the baseline itself.
    bool laying = false;
};

// The sketch of the results as they stand (those of the latest recalculation).
PredictionSketch sketchOf(const kestrun::JobParameters &p);

// The target as a reference line: a KP for the position kinds (the target KP, the
// baseline KP plus the distance, or the KP of the target field joint as the engine
// counts it), a moment for the time kinds (the target date-time, or the end of the days
// and hours window). Nothing for an unknown kind.
struct TargetReference {
    std::optional<double> kp;
    std::optional<double> time;
};
TargetReference targetReferenceOf(const kestrun::JobParameters &p);

// The field joint number at a KP, as the engine counts it: the baseline field joint plus
// the joints between. Nothing when the linepipe length is not positive.
std::optional<double> fieldJointAt(const kestrun::JobParameters &p, double kp);
