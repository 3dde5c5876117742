// SPDX-License-Identifier: MIT
#include "core/milestoneblock.h"

#include "core/error.h"
#include "core/reportlines.h"
#include "core/valueforms.h"

#include <optional>

namespace kestrun {

namespace {

// The pattern of every date-time in the block, the heading line's included.
constexpr std::string_view kMomentPattern = "dd mmm yyyy hh:mm";
constexpr std::string_view kNone = "none";

// A name as one line of the block: a control character (a file edited elsewhere may hold
// a tab or a line break) becomes a blank.
void appendOneLine(std::string &line, std::string_view text)
{
    // Each byte below 0x20, and 0x7f, becomes one blank: "a\tb" gives "a b". Bytes of 0x80 and
    // above pass unchanged through the unsigned comparison.
    for (char c : text)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
}

void appendMoment(std::string &line, const std::optional<DateTime> &moment, const RegionalSettings &settings)
{
    // A missing moment is written "none".
    if (moment)
        appendDateTime(line, *moment, kMomentPattern, settings);
    else
        line += kNone;
}

} // namespace

std::string dueDifferenceText(double daysBeforeDue, const RegionalSettings &settings)
{
    // Rounded first, so the sign and the choice of "on time" follow the written number: 0.04
    // rounds to 0.0, "on time"; -1.46 rounds to -1.5, "1.5 days late".
    const double shown = roundedForDisplay(daysBeforeDue, 1);
    if (shown == 0)
        return "on time";
    // The magnitude is written; the words carry the direction.
    std::string text = formatFixed(shown < 0 ? -shown : shown, 1, settings);
    text += shown > 0 ? " days early" : " days late";
    return text;
}

std::vector<std::string> RenderMilestoneBlock(std::span<const Milestone> milestones,
                                              std::span<const MilestoneArrival> arrivals, std::string_view title,
                                              DateTime now, const RegionalSettings &settings)
{
    using namespace reportlines;
    // Checked before any line is built, so no partial block is returned.
    if (milestones.size() != arrivals.size())
        throw Error("The milestones and their arrivals do not match");

    std::vector<std::string> lines;
    // Two heading lines and the trailing empty line, plus six lines per milestone.
    lines.reserve(3 + 6 * milestones.size());
    // References into lines stay valid only until the next emplace_back or push_back may grow the
    // vector; each line is finished before the next one is added.
    std::string &top = lines.emplace_back(title);
    top += " || ";
    appendDateTime(top, now, kMomentPattern, settings);
    lines.push_back(heading("Milestones"));
    if (milestones.empty())
        lines.push_back(label("Milestone") + std::string(kNone));

    for (std::size_t i = 0; i < milestones.size(); ++i) {
        const Milestone &milestone = milestones[i];
        const MilestoneArrival &arrival = arrivals[i];
        std::string &name = lines.emplace_back(label("Milestone"));
        appendOneLine(name, milestone.name);
        name += " (";
        name += milestoneKindRow(milestone.kind).caption;
        name += ')';
        appendFixed(lines.emplace_back(label("KP")), milestone.kp, 3, settings);
        // One of Passed or Forecast per milestone: passing before the start comes first, then a
        // passing entry, else the forecast, which may be "none".
        if (arrival.passedBeforeStart) {
            // Behind the crew's start: passed before the record began, by no entry.
            std::string &passed = lines.emplace_back(label("Passed"));
            passed += "before the start of ";
            appendMoment(passed, arrival.passedAt, settings);
        } else if (arrival.passedAt) {
            appendMoment(lines.emplace_back(label("Passed")), arrival.passedAt, settings);
        } else {
            appendMoment(lines.emplace_back(label("Forecast")), arrival.forecast, settings);
        }
        appendMoment(lines.emplace_back(label("Plan")), arrival.planned, settings);
        appendMoment(lines.emplace_back(label("Due")), milestone.due, settings);
        std::string &difference = lines.emplace_back(label("Difference"));
        difference += arrival.daysBeforeDue ? dueDifferenceText(*arrival.daysBeforeDue, settings) : std::string(kNone);
    }
    // The empty line that separates this block from the next.
    lines.emplace_back();
    return lines;
}

} // namespace kestrun
