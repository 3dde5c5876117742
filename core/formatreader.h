// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/regionalsettings.h"
#include "core/scanner.h"

#include <optional>

namespace kestrun {

// Regional formats carry literal text around and between their fields ("d. M. yyyy.",
// "H 'h' mm 'min' ss 's'", "'kl'. HH:mm:ss"). The readers of regionalparse take what users type;
// these take a text laid out as the format writes it, literal text included, so that
// whatever the program shows or stores reads back.
// Each reads where sc stands and leaves sc after what it read; nullopt when the text is
// not laid out as the format writes it.
std::optional<DateTime> scanDateByPattern(Scanner &sc, const RegionalSettings &settings, int currentYear);
std::optional<DateTime> scanTimeByPattern(Scanner &sc, const RegionalSettings &settings);

} // namespace kestrun
