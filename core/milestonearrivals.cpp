// SPDX-License-Identifier: MIT
#include "core/milestonearrivals.h"

#include "core/extended.h"
#include "core/progressforecast.h"

#include <algorithm>

namespace kestrun {

std::vector<MilestoneArrival> milestoneArrivals(std::span<const Milestone> milestones, const MilestoneBasis &basis)
{
    std::vector<MilestoneArrival> arrivals;
    arrivals.reserve(milestones.size());
    const auto entries = basis.entries;
    for (const Milestone &milestone : milestones) {
        MilestoneArrival arrival;
        // The KPs of resolved entries never move back, so the first entry at or beyond the
        // milestone is found by halving.
        const auto passing = std::ranges::partition_point(entries, [&](const ResolvedEntry &entry) {
            return kpAhead(entry.kp, milestone.kp, basis.direction) < 0;
        });
        if (passing != entries.end()) {
            arrival.passedBy = static_cast<std::size_t>(passing - entries.begin());
            arrival.passedAt = passing->moment;
        } else if (basis.forecast) {
            arrival.forecast = forecastArrival(*basis.forecast, basis.forecastCalendar, basis.direction, milestone.kp);
        }
        if (basis.plan)
            arrival.planned = plannedArrival(*basis.plan, basis.direction, milestone.kp);
        const std::optional<DateTime> reached = arrival.passedAt ? arrival.passedAt : arrival.forecast;
        if (milestone.due && reached)
            arrival.daysBeforeDue = narrow(Extended(*milestone.due) - *reached);
        arrivals.push_back(arrival);
    }
    return arrivals;
}

} // namespace kestrun
