// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/predicttarget.h"

#include <array>
#include <span>
#include <string_view>

namespace kestrun {

// What the core knows about one kind of target. The user interface keeps its own facts
// (action, caption, picture) in a table that follows this one row for row.
struct TargetKind {
    PredictTarget target;
    std::string_view displayName; // the status bar's name of the kind
    std::string_view reportName;  // the "Target to" line of a report block
    // The fields the kind predicts to, in the order their rows stand; a null second slot
    // for a kind with one field.
    std::array<double JobParameters::*, 2> fields{};
    // The target is a position, reached at a time the beading time decides (not a time).
    bool position = false;

    constexpr std::span<double JobParameters::* const> targetFields() const
    {
        return {fields.data(), fields[1] ? std::size_t{2} : std::size_t{1}};
    }
};

// The list of the kinds, indexed by PredictTarget.
inline constexpr std::array<TargetKind, kPredictTargetCount> kTargetKinds{{
    {.target = PredictTarget::ptKP, .displayName = "KP Number", .reportName = "KP", .fields = {&JobParameters::TargetKp}, .position = true},
    {.target = PredictTarget::ptDistance,
     .displayName = "Distance",
     .reportName = "Distance",
     .fields = {&JobParameters::TargetKpInterval}, .position = true},
    {.target = PredictTarget::ptFJ,
     .displayName = "Field Joint Number",
     .reportName = "Field Joint Number",
     .fields = {&JobParameters::TargetFj}, .position = true},
    {.target = PredictTarget::ptNumFJ,
     .displayName = "Number of Field Joints",
     .reportName = "Number of Field Joints",
     .fields = {&JobParameters::TargetFjInterval}, .position = true},
    {.target = PredictTarget::ptDateTime,
     .displayName = "Date and Time",
     .reportName = "Date and time",
     .fields = {&JobParameters::TargetDate, &JobParameters::TargetTime}},
    {.target = PredictTarget::ptDaysHours,
     .displayName = "Days and Hours",
     .reportName = "Days and Hours",
     .fields = {&JobParameters::TargetDays, &JobParameters::TargetHours}},
}};

constexpr bool kindsFollowTheirIndex()
{
    for (std::size_t i = 0; i < kTargetKinds.size(); ++i)
        if (static_cast<std::size_t>(kTargetKinds[i].target) != i)
            return false;
    return true;
}
static_assert(kindsFollowTheirIndex());

// The row of a kind; null for a value outside 0 to 5.
constexpr const TargetKind *findTargetKind(PredictTarget target)
{
    return isKnownTarget(target) ? &kTargetKinds[static_cast<std::size_t>(target)] : nullptr;
}

// The name the status bar shows for a kind; empty for a value outside 0 to 5.
constexpr std::string_view targetDisplayName(PredictTarget target)
{
    const TargetKind *kind = findTargetKind(target);
    return kind ? kind->displayName : std::string_view{};
}

} // namespace kestrun
