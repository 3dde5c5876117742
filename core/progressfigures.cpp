// SPDX-License-Identifier: MIT
#include "core/progressfigures.h"

#include "core/extended.h"
#include "core/isodatetime.h"
#include "core/progressentries.h"
#include "core/progressforecast.h"

namespace kestrun {

ProgressFigures computeProgressFigures(const ProgressInputs &inputs)
{
    ProgressFigures figures;
    // Resolved without a mustAgreeFrom, so entries whose typed positions disagree are flagged
    // rather than refused; any other broken rule throws here, before any figure is computed.
    figures.entries = resolveEntries(inputs.start, inputs.entries);
    figures.rates = achievedRates(figures.entries, inputs.start.pipeLength, inputs.calendar);
    // The latest entry is the last one in date order; the emptiness test keeps back() off an empty
    // list.
    if (inputs.plan && !figures.entries.empty()) {
        const ResolvedEntry &latest = figures.entries.back();
        try {
            figures.aheadBehind = aheadBehind(*inputs.plan, inputs.start.direction, latest);
        } catch (const FloatingPointError &error) {
            // A plan set from parameters the engine cannot lay from: the entry it failed
            // at is named, not the bare failure.
            throw Error("The latest entry, of " + formatIsoDate(latest.moment)
                        + ", cannot be held against the plan: " + error.what());
        }
    }
    // Without a seven-day rate, forecastFromProgress stays empty.
    if (figures.rates.lastSevenDays)
        figures.forecastFromProgress =
            forecastParameters(figures.entries.back(), *figures.rates.lastSevenDays, inputs.start.pipeLength);

    MilestoneBasis basis;
    // Points into inputs, so the basis is only good for the milestoneArrivals call below.
    basis.start = &inputs.start;
    basis.entries = figures.entries;
    basis.direction = inputs.start.direction;
    // Parameters passed in take precedence; otherwise the forecast from progress is used, which
    // may itself be empty.
    basis.forecast = inputs.forecastFrom ? std::optional<JobParameters>(*inputs.forecastFrom)
                                         : figures.forecastFromProgress;
    basis.forecastCalendar = inputs.calendar;
    basis.plan = inputs.plan;
    figures.milestones = milestoneArrivals(inputs.milestones, basis);
    return figures;
}

} // namespace kestrun
