// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

// Dates and times in the locale-free ISO 8601 forms of files and the command line:
// "2024-05-10", "18:30", "2024-05-10T18:30:00". Every writer rounds to the unit it
// writes and throws kestrun::Error for a moment outside the years 1 to 9999.

// "YYYY-MM-DD", the date of a moment.
std::string formatIsoDate(DateTime value);
// "HH:MM" for a time of day on whole minutes; ":SS" and then ".mmm" are added when the
// time holds seconds or milliseconds, so the text reads back to the same millisecond.
std::string formatIsoTime(DateTime timeOfDay);
// "YYYY-MM-DDTHH:MM:SS", rounded to the nearest second.
std::string formatIsoDateTime(DateTime value);

// The readers take exactly these forms (four-digit years, two-digit fields), nothing
// around them; nullopt for anything else, an impossible date included.
std::optional<DateTime> parseIsoDate(std::string_view text);
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.mmm"; the time of day as a fraction of a day.
std::optional<DateTime> parseIsoTime(std::string_view text);
// A date, "T" (or one blank) and a time as parseIsoTime takes it; a date alone is that
// date at 00:00.
std::optional<DateTime> parseIsoDateTime(std::string_view text);

} // namespace kestrun
