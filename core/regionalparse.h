// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/regionalsettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

// A two-digit year takes the century that puts it within 50 years of
// currentYear. Leading and trailing blanks are ignored. nullopt when unreadable.
// A date is read in the field order of the short date format, its fields separated by
// the date separator or by the format's own separator; day and month take 1 or 2
// digits, the month also its abbreviated name, the year 2 or 4 digits. Day and month
// alone are a date in currentYear.
std::optional<DateTime> parseDate(std::string_view text, const RegionalSettings &settings, int currentYear);
// h[:mm[:ss[.zzz]]] with the time separator (or the long time format's own), and an
// optional AM/PM designator before or after it; with an empty separator the digits
// are read in pairs from the hour on ("0930" is 09:30).
std::optional<DateTime> parseTime(std::string_view text, const RegionalSettings &settings);
// A date optionally followed by a blank and a time.
std::optional<DateTime> parseDateTime(std::string_view text, const RegionalSettings &settings, int currentYear);

// A number typed by the user: optional sign, digits with the regional decimal separator,
// optional exponent. Blanks around it are ignored. nullopt when unreadable.
std::optional<double> parseFloat(std::string_view text, const RegionalSettings &settings);

} // namespace kestrun
