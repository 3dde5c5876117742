// SPDX-License-Identifier: MIT
#include "ui/main/targetcommands.h"

#include "core/targetkinds.h"
#include "ui/main/mainform.h"

#include <array>
#include <stdexcept>

using kestrun::PredictTarget;

namespace {

using M = MainForm;

// One row per kind, in the order of kestrun::PredictTarget; followsTheKindsTable() checks that
// order at compile time. Rows that leave recentlyUsed out take its default of true, so only the KP
// and FJ rows start outside the Predict menu's short form.
constexpr std::array<TargetCommand, kestrun::kPredictTargetCount> kTargetCommands{{
    {.target = PredictTarget::ptKP,
     .action = "PredictKPAction",
     .item = "FavouriteAdd",
     .caption = "&KP Number",
     .hint = "Predict to KP",
     .picture = Picture::Kp,
     .recentlyUsed = false,
     .execute = &M::PredictKPActionExecute,
     .update = &M::PredictKPActionUpdate},
    {.target = PredictTarget::ptDistance,
     .action = "PredictDistanceAction",
     .item = "PredictDistance",
     .caption = "&Distance",
     .hint = "Predict to distance",
     .picture = Picture::Distance,
     .execute = &M::PredictDistanceActionExecute,
     .update = &M::PredictDistanceActionUpdate},
    {.target = PredictTarget::ptFJ,
     .action = "PredictFJAction",
     .item = "PredictFJNumber",
     .caption = "&FJ Number",
     .hint = "Predict to field joint number",
     .picture = Picture::FieldJoint,
     .recentlyUsed = false,
     .execute = &M::PredictFJActionExecute,
     .update = &M::PredictFJActionUpdate},
    {.target = PredictTarget::ptNumFJ,
     .action = "PredictNumFJAction",
     .item = "PredictNumberFJs",
     .caption = "&Number of FJ's",
     .hint = "Predict to number of field joints",
     .picture = Picture::NumberOfJoints,
     .execute = &M::PredictNumFJActionExecute,
     .update = &M::PredictNumFJActionUpdate},
    {.target = PredictTarget::ptDateTime,
     .action = "PredictDateTimeAction",
     .item = "PredictDateTime",
     .caption = "&Date and Time",
     .hint = "Predict to date/time",
     .picture = Picture::DateTime,
     .execute = &M::PredictDateTimeActionExecute,
     .update = &M::PredictDateTimeActionUpdate},
    {.target = PredictTarget::ptDaysHours,
     .action = "PredictDaysHoursAction",
     .item = "PredictDaysHours",
     .caption = "Days and &Hours",
     .hint = "Predict to days/hours",
     .picture = Picture::DaysHours,
     .execute = &M::PredictDaysHoursActionExecute,
     .update = &M::PredictDaysHoursActionUpdate},
}};

// Compares the rows index by index with the core's kinds table, so the two tables stay row for row
// beside each other.
constexpr bool followsTheKindsTable()
{
    for (std::size_t i = 0; i < kTargetCommands.size(); ++i)
        if (kTargetCommands[i].target != kestrun::kTargetKinds[i].target)
            return false;
    return true;
}
// Evaluated at compile time, so a row moved, added out of place or given the wrong target fails
// the build instead of pairing a command with another kind's fields.
static_assert(followsTheKindsTable());

} // namespace

std::span<const TargetCommand> targetCommands()
{
    // The span views the namespace-scope constexpr array, which lives for the whole program, so
    // callers may keep it.
    return kTargetCommands;
}

// A linear search over both handlers of each row; the table above gives each row its own pair, so
// at most one row matches.
const TargetCommand &targetCommandOf(void (MainForm::*handler)())
{
    for (const TargetCommand &command : kTargetCommands)
        if (command.execute == handler || command.update == handler)
            return command;
    // Reached only for a handler that is in no row; callers get an exception, never a default row.
    throw std::logic_error("The handler is no target kind's");
}
