// SPDX-License-Identifier: MIT
#include "core/productionratetext.h"

#include "core/valueforms.h"

#include <charconv>
#include <cstdint>
#include <cmath>

namespace kestrun {

double roundedForDisplay(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // |value| = mantissa × 10^(exponent − 14), mantissa of 15 digits.
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14);
    std::int64_t mantissa = 0;
    const char *p = text;
    for (; p < written.ptr && *p != 'e'; ++p)
        if (*p != '.')
            mantissa = mantissa * 10 + (*p - '0');
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, exponent);
    const int dropped = 14 - exponent - decimals;
    if (dropped <= 0)
        return value; // no more decimals than asked for
    std::int64_t kept = 0;
    if (dropped <= 15) {
        std::int64_t scale = 1;
        for (int i = 0; i < dropped; ++i)
            scale *= 10;
        kept = (mantissa + scale / 2) / scale;
    }
    // kept × 10^−decimals, read back as the nearest double.
    char rounded[48];
    auto end = std::to_chars(rounded, rounded + sizeof rounded, kept).ptr;
    *end++ = 'e';
    end = std::to_chars(end, rounded + sizeof rounded, -decimals).ptr;
    double result = 0;
    std::from_chars(rounded, end, result);
    return std::signbit(value) ? -result : result;
}

std::string formatDailyRate(double beadingTime, const RateBasis &basis, const RegionalSettings &settings)
{
    const auto joints = rateFromBeadingTime(RateUnit::JointsPerDay, beadingTime, basis);
    const auto km = rateFromBeadingTime(RateUnit::KmPerDay, beadingTime, basis);
    if (!joints || !km)
        return {};
    const bool fewJoints = roundedForDisplay(*joints, 1) < 10;
    std::string text = formatNumberPattern(roundedForDisplay(*joints, fewJoints ? 1 : 0), fewJoints ? "0.0" : "0", settings);
    text += " joints/day \u00B7 ";
    text += formatNumberPattern(roundedForDisplay(*km, 3), "0.000", settings);
    text += " km/day";
    return text;
}

} // namespace kestrun
