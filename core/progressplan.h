// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/progressentry.h"
#include "core/workcalendar.h"

#include <optional>

namespace kestrun {

// A crew's plan: the parameters that were current when the user set it (baseline,
// beading time, linepipe length, delays; the target fields are not part of it), the
// working-time calendar of that moment, and when it was set. A project keeps every
// version; the latest is the plan, the earlier ones are there to compare with.
struct ProgressPlan {
    DateTime setAt = 0;
    JobParameters parameters;
    WorkCalendar calendar;
};

// The plan's parameters alone, as a prediction starts from them: the baseline, rates and
// delays of `parameters`, every target field and result at zero.
JobParameters planParameters(const JobParameters &parameters);

struct PlannedPosition {
    double kp = 0;
    double fieldJoint = 0;
};

// Where the plan puts the crew at a moment: the prediction to that date and time from
// the plan's parameters and calendar. Before the plan's laying begins (a moment at or
// before its baseline, or inside the delay allowance the prediction takes first) the
// crew stands at the plan's baseline. The KP moves in the direction of laying.
PlannedPosition plannedPositionAt(const ProgressPlan &plan, LayingDirection direction, DateTime moment);

// When the plan reaches a KP: the prediction to that KP from the plan's parameters and
// calendar, delays included. As plannedPositionAt, the plan takes its delays first: it
// stands at its baseline KP (to the millimetre) from its baseline time, so that is its
// arrival there, and a crew standing where a plan just set from it stands is neither
// ahead nor behind. None for a KP behind the plan's baseline.
std::optional<DateTime> plannedArrival(const ProgressPlan &plan, LayingDirection direction, double kp);

// An entry held against the plan; every figure positive ahead of the plan.
struct AheadBehind {
    PlannedPosition planned; // at the entry's date and time
    double km = 0;           // the entry's KP ahead of the planned one
    double joints = 0;       // the entry's field joint ahead of the planned one
    // The plan's arrival at the entry's KP less the entry's date-time; none when the KP
    // lies behind the plan's baseline.
    std::optional<double> days;
};

AheadBehind aheadBehind(const ProgressPlan &plan, LayingDirection direction, const ResolvedEntry &entry);

} // namespace kestrun
