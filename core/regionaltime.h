// SPDX-License-Identifier: MIT
#pragma once

// What a regional time format (pattern letters in regionalsettings.h) says about the time
// of day: the separator a time is written with, and the form without seconds. Pure
// functions on the pattern text; nothing here reads the system.

#include "core/regionalsettings.h"

#include <string>
#include <string_view>

namespace kestrun {

// Whether literal text of a pattern holds a word (a unit such as "h", "min", "時", "시",
// "นาที"), not just separators: an ASCII letter, or a character outside ASCII other than
// a blank, a direction mark or punctuation.
bool holdsWord(std::string_view literal);

// The separator the time value forms ("hh:mm:ss") write between the fields, taken from
// the long and short time formats. It is the text between the hour and the minute of the
// long format; where that text is a unit word ("H時mm分ss秒", "HH 'h' mm 'min' ss 's'"),
// repeating it between every pair of fields reads wrongly, so the one the short format
// puts between the hour and the minute is taken ("H:mm" gives ":"), and ":" when that is
// a word too. A format without an hour followed by a minute gives ":".
std::string timeSeparatorOf(std::string_view longTimeFormat, std::string_view shortTimeFormat);

// The time format without its seconds and their fraction. Where the seconds have their own
// unit after them ("H時mm分ss秒", "AP h시 m분 s초", "HH 'h' mm 'min' ss 's'"), the field
// goes with that unit, and the minute keeps its own; otherwise the field goes with the
// separator before it ("h:mm:ss AP" gives "h:mm AP", "HH.mm:ss 'h'" gives "HH.mm 'h'").
// Works on whole characters and keeps quoted text quoted.
std::string timeFormatWithoutSeconds(std::string_view timeFormat);

// The short date and the long time without seconds, separated by a blank: a moment to the
// minute in the user's forms, as a chart labels a point.
std::string shortDateTimeFormatWithoutSeconds(const RegionalSettings &settings);

} // namespace kestrun
