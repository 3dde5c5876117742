// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clisettings.h"
#include "store/projectfile.h"

#include <optional>
#include <string>

// The figures of `kestrun-cli status` for a project as ProjectFile::read() gives it (with
// its crew): one a line, a name, a tab and the value, every value locale-free (date-times
// "2024-05-10T18:00:00", numbers with a full stop, to nine decimals); a figure the
// project cannot give (no entries, no plan) has an empty value. Every figure counts the
// crew's joints at the crew's linepipe length; the calendar of the rates and the forecast
// is that of `settings` when given, else that of the crew's plan, else none.
std::string statusReport(const kestrun::ProjectContents &project, const std::optional<CliSettings> &settings);
