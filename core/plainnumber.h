// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

// Numbers in the locale-free form of files and the command line: a full stop before the
// decimals, no grouping, whatever the user's regional settings say.

// Up to 15 significant digits, without trailing zeros, exponent form only for very large
// or very small magnitudes ("12.5", "80", "1e-05", "1e+16"); never "-0". A text that
// parsePlainNumber reads back gives the same value to those 15 digits.
std::string formatPlainNumber(double value);

// An optional sign, digits with an optional full stop and decimals, an optional
// exponent; blanks around it are ignored. nullopt for anything else, and for a value
// beyond the double range (no infinities, no NaN).
std::optional<double> parsePlainNumber(std::string_view text);

} // namespace kestrun
