// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/milestone.h"
#include "core/progressentry.h"
#include "core/progressplan.h"
#include "core/workcalendar.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace kestrun {

// When a milestone is, or will be, reached.
struct MilestoneArrival {
    // The first entry at or beyond the milestone's KP (its position in the resolved list),
    // and that entry's date-time: the milestone is passed.
    std::optional<std::size_t> passedBy;
    std::optional<DateTime> passedAt;
    // At or behind the crew's start: passed before the record began. passedAt is then the
    // start's date-time, and no entry passed it.
    bool passedBeforeStart = false;
    // Not passed: when the forecast parameters reach it (none without them, for a KP
    // behind their baseline, or one so far that the date overflows). The date may lie
    // past the year 9999, which no form writes.
    std::optional<DateTime> forecast;
    // When the plan reaches it (none without a plan, behind its baseline, or overflowing).
    std::optional<DateTime> planned;
    // The due date-time less the arrival (passed, else forecast) in days: positive when
    // it comes before it is due. None without a due date or an arrival.
    std::optional<double> daysBeforeDue;
};

// What milestoneArrivals works from besides the milestones.
struct MilestoneBasis {
    // The crew's start, where its record begins; without it a milestone behind the first
    // entry is passed by that entry.
    const CrewStart *start = nullptr;
    std::span<const ResolvedEntry> entries; // in date order
    LayingDirection direction = LayingDirection::Increasing;
    // The forecast: the current parameters in the window, the forecast from progress on
    // the command line; with their calendar.
    std::optional<JobParameters> forecast;
    WorkCalendar forecastCalendar;
    const ProgressPlan *plan = nullptr;
};

// One arrival for each milestone, in the milestones' order.
std::vector<MilestoneArrival> milestoneArrivals(std::span<const Milestone> milestones, const MilestoneBasis &basis);

} // namespace kestrun
