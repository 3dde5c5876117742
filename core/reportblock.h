// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/jobparameters.h"
#include "core/regionalsettings.h"
#include "core/workcalendar.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// The text of one report block, line by line, the empty separating line last:
// 25 lines when the target kind has one target line, 26 when it has two (date and
// time, days and hours), 24 for a kind outside 0 to 5. `now` is the moment the block
// is made, shown in the heading line after the title. Throws kestrun::Error when one
// of its date-times lies outside the years 1 to 9999; no lines are returned then.
std::vector<std::string> RenderReportBlock(const JobParameters &p, std::string_view title, DateTime now,
                                           const RegionalSettings &settings);

// The same block for a prediction made with a working-time calendar. Switched on, a
// "Working time" section of three lines stands between "Delay" and "Prediction": the
// shift, the working weekdays in the regional order and names, and the holidays from the
// baseline's date to the predicted date. Switched off, the block is the one above.
std::vector<std::string> RenderReportBlock(const JobParameters &p, std::string_view title, DateTime now,
                                           const RegionalSettings &settings, const WorkCalendar &calendar);

} // namespace kestrun
