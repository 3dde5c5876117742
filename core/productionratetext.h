// SPDX-License-Identifier: MIT
#pragma once

#include "core/productionrate.h"
#include "core/regionalsettings.h"
#include "core/valueforms.h"

#include <string>
#include <string_view>

namespace kestrun {

// The daily rate of a beading time as the status bar and the rate dialog show it, in the
// regional number form with the thousands grouped: "288 joints/day · 3.600 km/day", or
// "joints/working day" and "km/working day" when the basis counts a working day. Joints
// are whole from 10 a day on and carry one decimal below (a slow tie-in crew's 2.5 is
// not rounded to 3); kilometres three decimals, as KPs are shown; a rate below 1 gets
// the decimals of two significant digits ("0.04 joints/day", "0.0005 km/day"). Empty when
// the beading time or the basis gives no rate. `between` stands between the two figures (a
// line break where they stand one above the other).
std::string formatDailyRate(double beadingTime, const RateBasis &basis, const RegionalSettings &settings,
                            std::string_view between = " \u00B7 ");

// The same figures in the few characters a status bar has beside the working time: "120 FJ
// \u00B7 1.500 km/shift" for a working day (the calendar's shift), "288 FJ \u00B7 3.600 km/day"
// for a calendar day. Empty when formatDailyRate is.
std::string formatDailyRateBrief(double beadingTime, const RateBasis &basis, const RegionalSettings &settings);

} // namespace kestrun
