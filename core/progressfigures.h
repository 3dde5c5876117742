// SPDX-License-Identifier: MIT
#pragma once

#include "core/achievedrate.h"
#include "core/jobparameters.h"
#include "core/milestone.h"
#include "core/milestonearrivals.h"
#include "core/progressentry.h"
#include "core/progressplan.h"
#include "core/workcalendar.h"

#include <optional>
#include <span>
#include <vector>

namespace kestrun {

// What the figures of one crew are computed from. The window and the command line fill
// it from the same project; they differ only in where a milestone's forecast comes from.
// The crew's linepipe length (start.pipeLength) is the one of every figure: the entries
// are resolved with it, so the rates and the forecast from progress take it too.
struct ProgressInputs {
    CrewStart start;
    std::span<const ProgressEntry> entries; // as typed, in any order
    std::span<const Milestone> milestones;
    const ProgressPlan *plan = nullptr;     // the current version, if the crew has one
    // The calendar of the rates and of the forecast from progress.
    WorkCalendar calendar;
    // The parameters a milestone's forecast runs from (the window's current rows, with
    // `calendar`); null: the forecast from progress.
    const JobParameters *forecastFrom = nullptr;
};

struct ProgressFigures {
    std::vector<ResolvedEntry> entries;        // in date order
    AchievedRates rates;
    std::optional<AheadBehind> aheadBehind;    // the latest entry against the plan
    // The prediction's parameters from the latest entry at the 7-day rate (its target a
    // KP at the entry); none without a 7-day rate that laid joints.
    std::optional<JobParameters> forecastFromProgress;
    std::vector<MilestoneArrival> milestones;  // in the order of inputs.milestones
};

// Every figure at once: resolves the entries (throwing ProgressCheckError as
// resolveEntries does), then the rates, the plan's figures and the milestones' arrivals.
ProgressFigures computeProgressFigures(const ProgressInputs &inputs);

} // namespace kestrun
