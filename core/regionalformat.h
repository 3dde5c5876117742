// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/regionalsettings.h"

#include <string>
#include <string_view>

namespace kestrun {

// Text of a date-time by a regional format (pattern letters in regionalsettings.h).
// Throws Error for moments outside the years 1 to 9999.
std::string formatByPattern(DateTime value, std::string_view pattern, const RegionalSettings &settings);
std::string formatShortDate(DateTime value, const RegionalSettings &settings);
std::string formatLongTime(DateTime value, const RegionalSettings &settings);
// The short date, then a blank and the long time unless the time of day is 00:00:00.
std::string formatShortDateTime(DateTime value, const RegionalSettings &settings);

} // namespace kestrun
