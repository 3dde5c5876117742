// SPDX-License-Identifier: MIT
#pragma once

#include "core/productionrate.h"
#include "core/regionalsettings.h"
#include "core/valueforms.h"

#include <string>

namespace kestrun {

// The daily rate of a beading time as the status bar shows it, in the regional number
// form: "288 joints/day · 3.600 km/day". Joints are whole from 10 a day on and carry one
// decimal below (a slow tie-in crew's 2.5 is not rounded to 3); kilometres three
// decimals, as KPs are shown. Empty when the beading time or the basis gives no rate.
std::string formatDailyRate(double beadingTime, const RateBasis &basis, const RegionalSettings &settings);

} // namespace kestrun
