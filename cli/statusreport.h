// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clisettings.h"
#include "store/projectfile.h"

#include <optional>
#include <string>

// The figures of `kestrun-cli status`: one a line, a name, a tab and the value, every
// value locale-free (date-times "2024-05-10T18:00:00", numbers with a full stop, to nine
// decimals); a figure the project cannot give (no entries, no plan) has an empty value. The linepipe length and calendar of the rates and the forecast are those of
// `settings` when given, else those of the crew's plan, else the crew's linepipe length
// with no calendar.
std::string statusReport(const kestrun::ProjectContents &project, const std::optional<CliSettings> &settings);
