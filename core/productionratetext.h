// SPDX-License-Identifier: MIT
#pragma once

#include "core/productionrate.h"
#include "core/regionalsettings.h"

#include <string>

namespace kestrun {

// A rate as it is shown with `decimals` decimals (0 to 15): rounded half away from zero
// from its 15 significant digits, as the general form writes it, so that the last-bit
// error of a division does not decide a shown digit: 1440 / (1440 / 111) × 0.0125 km is
// 1.38749999... in binary, which stands for 1.3875 and is shown 1.388.
double roundedForDisplay(double value, int decimals);

// The daily rate of a beading time as the status bar shows it, in the regional number
// form: "288 joints/day · 3.600 km/day". Joints are whole from 10 a day on and carry one
// decimal below (a slow tie-in crew's 2.5 is not rounded to 3); kilometres three
// decimals, as KPs are shown. Empty when the beading time or the basis gives no rate.
std::string formatDailyRate(double beadingTime, const RateBasis &basis, const RegionalSettings &settings);

} // namespace kestrun
