// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/workcalendar.h"

#include <optional>
#include <utility>
#include <vector>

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
    // With a working-time calendar: the laying line as (time, KP) points from the baseline
    // to the end of laying, rising inside working windows and flat between them. Empty: a
    // straight line.
    std::vector<std::pair<double, double>> layingPath;
};

// The sketch of the results as they stand (those of the latest recalculation), laid
// around the clock or, with a calendar on, in its working windows.
PredictionSketch sketchOf(const kestrun::JobParameters &p, const kestrun::WorkCalendar &calendar = {});

// Beyond this many working windows the laying line is drawn straight.
inline constexpr std::size_t kMostWindowsDrawn = 2000;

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
// the joints between, ahead of the baseline in the direction of laying (less them behind
// it). Nothing when the linepipe length is not positive.
std::optional<double> fieldJointAt(const kestrun::JobParameters &p, double kp);
