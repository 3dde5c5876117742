// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

enum class MilestoneKind {
    Crossing,
    Valve,
    TieIn,
    TestSectionEnd,
    Other,
};

// What the program knows about a kind of milestone: the word files and the command line
// use for it, and its name in the window.
struct MilestoneKindRow {
    MilestoneKind kind;
    std::string_view key;
    std::string_view caption;
};

inline constexpr std::array<MilestoneKindRow, 5> kMilestoneKinds{{
    {.kind = MilestoneKind::Crossing, .key = "crossing", .caption = "Crossing"},
    {.kind = MilestoneKind::Valve, .key = "valve", .caption = "Valve"},
    {.kind = MilestoneKind::TieIn, .key = "tie-in", .caption = "Tie-in"},
    {.kind = MilestoneKind::TestSectionEnd, .key = "test section end", .caption = "Test section end"},
    {.kind = MilestoneKind::Other, .key = "other", .caption = "Other"},
}};

constexpr bool milestoneKindsFollowTheirIndex()
{
    for (std::size_t i = 0; i < kMilestoneKinds.size(); ++i)
        if (static_cast<std::size_t>(kMilestoneKinds[i].kind) != i)
            return false;
    return true;
}
static_assert(milestoneKindsFollowTheirIndex());

constexpr const MilestoneKindRow &milestoneKindRow(MilestoneKind kind)
{
    return kMilestoneKinds[static_cast<std::size_t>(kind)];
}

// The kind a word names, without regard to ASCII letter case.
std::optional<MilestoneKind> milestoneKindFromKey(std::string_view key);

// Whether a name is blank: empty, or spaces, tabs and no-break spaces alone. A milestone
// needs a name that shows.
bool isBlankName(std::string_view name);

// A place along the line the spread must reach: a road crossing, a valve, a tie-in.
struct Milestone {
    std::string name;
    double kp = 0;
    MilestoneKind kind = MilestoneKind::Other;
    std::optional<DateTime> due;

    friend bool operator==(const Milestone &, const Milestone &) = default;
};

} // namespace kestrun
