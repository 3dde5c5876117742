// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/workcalendar.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kestrun {

// What the time-distance chart draws of one prediction: the baseline point, the end of
// laying (the baseline plus the production hours, at the predicted KP) and the predicted
// point. The delay allowance runs flat from the end of laying to the predicted moment.
// The points are the results of the engine; the positions between them come from its
// steps (see positionAfterHours).
struct PredictionSketch {
    DateTime baselineTime = 0;
    double baselineKp = 0;
    DateTime layingEndTime = 0;
    double layingEndKp = 0;
    DateTime predictTime = 0;
    double predictKp = 0;
    // False when the production hours are zero or negative: no laying line; the end of
    // laying is then the baseline itself.
    bool laying = false;
    // With a working-time calendar: the laying line as (time, KP) points from the baseline
    // to the end of laying, rising inside working windows and flat between them. Empty: a
    // straight line.
    std::vector<std::pair<double, double>> layingPath;
};

// The sketch of the results as they stand (those of the latest computation, its
// BaselineDateTime included), laid around the clock or, with a calendar on, in its
// working windows.
PredictionSketch sketchOf(const JobParameters &p, const WorkCalendar &calendar = {});

// Beyond this many working windows the laying line is drawn straight.
inline constexpr std::size_t kMostWindowsDrawn = 2000;

// Where the laying line of the results stands after some hours of laying: the joints
// those hours lay, counted as the engine's position-from-hours steps count them, taken
// from the baseline in the directions the prediction moves (the KP and the field joints
// each up or down, as the results say; one that does not move counts up). Throws
// kestrun::FloatingPointError as those steps do (a beading time of 0).
struct LinePosition {
    double kp = 0;
    double fj = 0;
};
LinePosition positionAfterHours(const JobParameters &p, double hours);

// The target as a reference line: the KP a position kind reaches, the moment a time kind
// reaches, both as the engine computes them for the parameters' inputs and kind. Nothing
// for an unknown kind, or when the computation fails.
struct TargetReference {
    std::optional<double> kp;
    std::optional<DateTime> time;
};
TargetReference targetReferenceOf(const JobParameters &p);

// The field joint number at a KP, as the results count it: the baseline field joint and
// the joints between, in the direction the field joints move, ahead of the baseline in
// the direction the KP moves (behind it: the other way). Nothing when the linepipe length
// is not positive.
std::optional<double> fieldJointAt(const JobParameters &p, double kp);

} // namespace kestrun
