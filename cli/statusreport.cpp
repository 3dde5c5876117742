// SPDX-License-Identifier: MIT
#include "cli/statusreport.h"

#include "core/isodatetime.h"
#include "core/plainnumber.h"
#include "core/progressfigures.h"
#include "core/valueforms.h"

#include <algorithm>

namespace {

using namespace kestrun;

void line(std::string &out, std::string_view name, const std::string &value)
{
    out.append(name);
    out += '\t';
    out += value;
    out += '\n';
}

template <typename T, typename Format>
std::string optionalText(const std::optional<T> &value, Format format)
{
    return value ? format(*value) : std::string();
}

// Nine decimals (a micrometre in km, a tenth of a millisecond in days) and no trailing
// zeros: a difference of two KPs shows 0.425, not the last bits of its doubles.
constexpr int kDecimals = 9;

std::string number(double value)
{
    return formatPlainNumber(roundedForDisplay(value, kDecimals));
}

// A date-time in the years 1 to 9999, which the form holds; empty beyond them (a
// milestone that the forecast reaches only in the year 20000).
std::string moment(DateTime value)
{
    try {
        return formatIsoDateTime(value);
    } catch (const Error &) {
        return {};
    }
}

// A milestone at or behind the crew's start: passed before the record began, by no entry.
constexpr std::string_view kBeforeStart = "before_start";

} // namespace

std::string statusReport(const ProjectContents &project, const std::optional<CliSettings> &settings)
{
    const ProjectContents::CrewContents &crew = project.crews.front();
    const ProgressPlan *plan = crew.plans.empty() ? nullptr : &crew.plans.back().plan;

    std::vector<ProgressEntry> entries;
    entries.reserve(crew.entries.size());
    for (const StoredEntry &stored : crew.entries)
        entries.push_back(stored.entry);
    std::vector<Milestone> milestones;
    for (const StoredMilestone &stored : project.milestones)
        milestones.push_back(stored.milestone);
    // Along the line in the direction the crew lays.
    if (crew.crew.start.direction == LayingDirection::Decreasing)
        std::ranges::reverse(milestones);

    ProgressInputs inputs;
    inputs.start = crew.crew.start;
    inputs.entries = entries;
    inputs.milestones = milestones;
    inputs.plan = plan;
    if (settings)
        inputs.calendar = settings->calendar;
    else if (plan)
        inputs.calendar = plan->calendar;
    const ProgressFigures figures = computeProgressFigures(inputs);

    const ResolvedEntry *latest = figures.entries.empty() ? nullptr : &figures.entries.back();
    const auto &rates = figures.rates;
    const auto jointsPerDay = [](const AchievedRate &r) { return number(r.jointsPerDay); };
    const auto kmPerDay = [](const AchievedRate &r) { return number(r.kmPerDay); };

    std::string out;
    line(out, "entries", std::to_string(figures.entries.size()));
    line(out, "last_entry", latest ? moment(latest->moment) : std::string());
    line(out, "kp", latest ? number(latest->kp) : std::string());
    line(out, "field_joint", latest ? number(latest->fieldJoint) : std::string());
    line(out, "rate_7d_joints_per_day", optionalText(rates.lastSevenDays, jointsPerDay));
    line(out, "rate_7d_km_per_day", optionalText(rates.lastSevenDays, kmPerDay));
    line(out, "rate_to_date_joints_per_day", optionalText(rates.toDate, jointsPerDay));
    line(out, "rate_to_date_km_per_day", optionalText(rates.toDate, kmPerDay));
    const auto &ahead = figures.aheadBehind;
    line(out, "ahead_km", ahead ? number(ahead->km) : std::string());
    line(out, "ahead_days", ahead ? optionalText(ahead->days, number) : std::string());
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        const MilestoneArrival &arrival = figures.milestones[i];
        const auto when = arrival.passedAt ? arrival.passedAt : arrival.forecast;
        line(out, "milestone:" + milestones[i].name,
             arrival.passedBeforeStart ? std::string(kBeforeStart) : optionalText(when, moment));
    }
    return out;
}
