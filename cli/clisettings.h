// SPDX-License-Identifier: MIT
#pragma once

#include "core/workcalendar.h"

#include <filesystem>

// What the command line takes from a settings file as the window writes it: the
// linepipe length row (in the system's regional form) and the working-time calendar.
struct CliSettings {
    double pipeLength = 0;
    kestrun::WorkCalendar calendar;
};

// Reads them as the window would at its start: a row value that does not read, or a
// missing row, gives the row's design value; a missing or unreadable [WorkingTime]
// section leaves the calendar off. Throws kestrun::Error for a file that is missing or
// cannot be read, and for a linepipe length that is not positive.
CliSettings readCliSettings(const std::filesystem::path &path);
