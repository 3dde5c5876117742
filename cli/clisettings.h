// SPDX-License-Identifier: MIT
#pragma once

#include "core/workcalendar.h"

#include <filesystem>
#include <optional>

// What the command line takes from a settings file as the window writes it: the
// linepipe length row (in the system's regional form) and the working-time calendar.
struct CliSettings {
    std::optional<double> pipeLength; // none when the file has no linepipe length row
    kestrun::WorkCalendar calendar;   // off when the file has no [WorkingTime] section
};

// Reads them as the window would at its start, except that what the window would pass
// over with its design value is an error here: a report computed from values the file
// does not hold must not look like a good one. Throws kestrun::Error naming the file and
// the key for a linepipe length that does not read under the system's regional settings
// (a file written under others: "18,5" read with a decimal point) or is not positive,
// and for a [WorkingTime] value that does not read; and for a file that is missing or
// cannot be read.
CliSettings readCliSettings(const std::filesystem::path &path);
