// SPDX-License-Identifier: MIT
#include "core/milestonearrivals.h"

#include "core/error.h"
#include "core/extended.h"
#include "core/progressforecast.h"

#include <algorithm>

namespace kestrun {

namespace {

// An arrival so far off that its date overflows the calendar is none, as one that the
// forecast cannot give: it must not take the other milestones' arrivals with it.
template <typename Arrival>
std::optional<DateTime> unlessOverflowing(Arrival arrival)
{
    try {
        return arrival();
    } catch (const FloatingPointError &) {
        return std::nullopt;
    }
}

} // namespace

std::vector<MilestoneArrival> milestoneArrivals(std::span<const Milestone> milestones, const MilestoneBasis &basis)
{
    std::vector<MilestoneArrival> arrivals;
    arrivals.reserve(milestones.size());
    const auto entries = basis.entries;
    // The furthest KP each entry had reached, in the direction of laying: a typed KP may
    // lie a little behind the one before it, the furthest never does, so the first entry
    // at or beyond a milestone is found by halving.
    std::vector<double> furthest;
    furthest.reserve(entries.size());
    for (const ResolvedEntry &entry : entries)
        furthest.push_back(furthest.empty() || kpAhead(entry.kp, furthest.back(), basis.direction) > 0
                               ? entry.kp
                               : furthest.back());
    for (const Milestone &milestone : milestones) {
        MilestoneArrival arrival;
        const auto passing = std::ranges::partition_point(
            furthest, [&](double kp) { return kpAhead(kp, milestone.kp, basis.direction) < 0; });
        if (basis.start && kpAhead(basis.start->kp, milestone.kp, basis.direction) >= 0) {
            arrival.passedBeforeStart = true;
            arrival.passedAt = basis.start->moment();
        } else if (passing != furthest.end()) {
            arrival.passedBy = static_cast<std::size_t>(passing - furthest.begin());
            arrival.passedAt = entries[*arrival.passedBy].moment;
        } else if (basis.forecast) {
            arrival.forecast = unlessOverflowing([&] {
                return forecastArrival(*basis.forecast, basis.forecastCalendar, basis.direction, milestone.kp);
            });
        }
        if (basis.plan)
            arrival.planned =
                unlessOverflowing([&] { return plannedArrival(*basis.plan, basis.direction, milestone.kp); });
        const std::optional<DateTime> reached = arrival.passedAt ? arrival.passedAt : arrival.forecast;
        if (milestone.due && reached)
            arrival.daysBeforeDue = narrow(Extended(*milestone.due) - *reached);
        arrivals.push_back(arrival);
    }
    return arrivals;
}

} // namespace kestrun
