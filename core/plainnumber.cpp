// SPDX-License-Identifier: MIT
#include "core/plainnumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kestrun {

namespace {

constexpr int kSignificantDigits = 15;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string formatPlainNumber(double value)
{
    // -0.0 compares equal to 0, so assigning 0 replaces a negative zero with a positive one.
    if (value == 0)
        value = 0; // no "-0"
    // 32 characters hold 15 significant digits with sign, point and exponent.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                      kSignificantDigits);
    return {buffer, result.ptr};
}

std::optional<double> parsePlainNumber(std::string_view text)
{
    // Only spaces and tabs are trimmed.
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // The plus sign is dropped here; after it a '-' is not allowed, so "+-5" fails the digit check
    // below.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    // from_chars would also take "inf" and "nan"; only digits may start a number here.
    const std::size_t first = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
    // The character after any sign must be a digit or a full stop; this shuts out "inf", "nan",
    // empty text and a sign alone.
    if (text.size() <= first || !(std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be read, so "12abc" fails; a value out of the double range returns an
    // error code and gives nullopt.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace kestrun
