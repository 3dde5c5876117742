// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/milestone.h"
#include "core/milestonearrivals.h"
#include "core/regionalsettings.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// The report block of a project's milestones, line by line, in the shapes of the
// prediction's block: the heading line (title, " || ", `now`), the section heading
// "Milestones", then for each milestone, in the order given:
//   Milestone       : name (kind)
//   KP              : KP in "0.000"
//   Passed          : the passing entry's date-time   or   Forecast : the forecast arrival
//   Plan            : the planned arrival
//   Due             : the due date-time
//   Difference      : days before the due date in "0.0", "days early" or "days late"
// with "none" for a value the project does not have, and the empty separating line last.
// Date-times in "dd mmm yyyy hh:mm". A project without milestones gives one line
// "Milestone       : none". `arrivals` holds one arrival per milestone (as
// milestoneArrivals gives them). Throws kestrun::Error when the counts differ or a
// date-time lies outside the years 1 to 9999; no lines are returned then.
std::vector<std::string> RenderMilestoneBlock(std::span<const Milestone> milestones,
                                              std::span<const MilestoneArrival> arrivals, std::string_view title,
                                              DateTime now, const RegionalSettings &settings);

// The difference to the due date as the block writes it, rounded to a tenth of a day:
// "0.3 days early", "1.5 days late", or "on time" when it rounds to none.
std::string dueDifferenceText(double daysBeforeDue, const RegionalSettings &settings);

} // namespace kestrun
