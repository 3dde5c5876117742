// SPDX-License-Identifier: MIT
#include "core/valueforms.h"

#include "core/civildatetime.h"

#include <charconv>
#include <cmath>

namespace kestrun {

namespace {

// The first 18 significant digits of a double, which is all the rounding rules look at:
// value = 0.d[0]d[1]... x 10^exponent. Trailing zeros are not counted; zero has count 0.
struct Digits {
    bool negative = false;
    int count = 0;
    int exponent = 1;
    // Only the first `count` entries are meaningful. They hold digit characters, not digit values,
    // and rounding shortens `count` without clearing the entries past it.
    char d[18] = {};
};

constexpr int kHeldDigits = 18;
constexpr int kGeneralDigits = 15;
// From 1E18 on, a magnitude has more whole digits than the 18 held, so the fixed forms fall back
// to the general form.
constexpr double kFixedLimit = 1e18;

void stripTrailingZeros(Digits &dg)
{
    while (dg.count > 0 && dg.d[dg.count - 1] == '0')
        --dg.count;
}

// Precondition: value is finite.
Digits decompose(double value)
{
    // Scientific with precision 17 gives exactly 18 correctly rounded digits:
    // [-]d.ddddddddddddddddde[+-]XX
    char buf[40];
    // 40 bytes hold the longest text, about 24 characters. For example, 1234.5 gives
    // "1.23450000000000000e+03", which becomes the digits 12345 with exponent 4.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kHeldDigits - 1);
    const char *p = buf;
    Digits dg;
    if (*p == '-') {
        dg.negative = true;
        ++p;
    }
    dg.d[0] = *p++;
    ++p; // '.'
    for (int i = 1; i < kHeldDigits; ++i)
        dg.d[i] = *p++;
    ++p; // 'e'
    int exponent = 0;
    const bool negativeExponent = *p == '-';
    ++p;
    // The sign has already been skipped, so only the exponent's digits are read; the sign is
    // applied on the next line.
    std::from_chars(p, res.ptr, exponent);
    dg.exponent = (negativeExponent ? -exponent : exponent) + 1;
    dg.count = kHeldDigits;
    stripTrailingZeros(dg);
    // Zero, including minus zero, strips to no digits; its exponent is set to 1 so every zero has
    // the same form.
    if (dg.count == 0)
        dg.exponent = 1;
    return dg;
}

// Keeps `keep` significant digits, half away from zero (the sign is separate, so
// rounding the magnitude up is rounding away from zero).
void roundToDigits(Digits &dg, int keep)
{
    if (keep >= dg.count)
        return;
    // A negative `keep` means the rounding place lies above the leading digit by more than one
    // place, so the value rounds to zero. With `keep` 0, the leading digit alone decides: 0.6
    // becomes 1 and 0.4 becomes 0.
    if (keep < 0) {
        dg.count = 0;
        return;
    }
    const bool up = dg.d[keep] >= '5';
    dg.count = keep;
    if (up) {
        int i = keep - 1;
        // The carry passes over trailing nines. For example, 1999 kept to 3 digits becomes the
        // single digit 2 with the exponent unchanged, which reads as 2000.
        while (i >= 0 && dg.d[i] == '9')
            --i;
        // Every kept digit was a nine, so the result is a 1 one place higher, as in 999 rounding
        // to 1000.
        if (i < 0) {
            dg.d[0] = '1';
            dg.count = 1;
            dg.exponent += 1;
        } else {
            ++dg.d[i];
            dg.count = i + 1;
        }
    }
    // A kept part can end in zeros without any carry: 103 kept to 2 digits leaves "10", which
    // strips to "1".
    stripTrailingZeros(dg);
}

void appendInt(std::string &out, long long value)
{
    // 24 bytes hold any long long with its sign.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// Returns true when it has written the value, so the caller writes nothing more.
bool appendNonFinite(std::string &out, double value)
{
    if (std::isnan(value)) {
        out += "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

// Fixed notation of already rounded digits: at least minIntDigits digits before the
// separator (leading zeros), exactly `decimals` after it.
void appendFixedDigits(std::string &out, const Digits &dg, int minIntDigits, int decimals, const RegionalSettings &settings)
{
    // Zero has no digits and is treated as exponent 0, so only the padding zeros are written
    // before the separator.
    const int e = dg.count == 0 ? 0 : dg.exponent;
    const int intDigits = e > 0 ? e : 0;
    for (int i = intDigits; i < minIntDigits; ++i)
        out += '0';
    for (int i = 0; i < intDigits; ++i)
        out += i < dg.count ? dg.d[i] : '0';
    if (decimals <= 0)
        return;
    out += settings.decimalSeparator;
    for (int j = 0; j < decimals; ++j) {
        // Decimal place j reads digit e + j. For small values that index is negative, which gives
        // leading zeros: 0.05 is 5 with e = -1, so 2 decimals give "05".
        const int idx = e + j;
        out += idx >= 0 && idx < dg.count ? dg.d[idx] : '0';
    }
}

// Rounds for `decimals` places and drops the sign of a result that is zero.
Digits roundedForDecimals(double value, int decimals)
{
    Digits dg = decompose(value);
    // Keeps the whole-number digits plus `decimals`. For example, 2.345 has exponent 1, so it
    // keeps 3 digits; its fourth digit, 5, rounds it up to 2.35.
    if (dg.count > 0)
        roundToDigits(dg, dg.exponent + decimals);
    // A negative value that rounds to nothing, such as -0.001 with 2 decimals, prints "0.00"
    // rather than "-0.00".
    if (dg.count == 0)
        dg.negative = false;
    return dg;
}

} // namespace

void appendGeneral(std::string &out, double value, const RegionalSettings &settings)
{
    if (appendNonFinite(out, value))
        return;
    Digits dg = decompose(value);
    roundToDigits(dg, kGeneralDigits);
    if (dg.count == 0) {
        out += '0';
        return;
    }
    if (dg.negative)
        out += '-';
    const int e = dg.exponent;
    // The limits match 0.0001, which is 1 with e = -3, and 1E15, which has e = 16.
    if (e >= -3 && e <= kGeneralDigits) {
        const int intDigits = e > 0 ? e : 0;
        if (intDigits == 0)
            out += '0';
        for (int i = 0; i < intDigits; ++i)
            out += i < dg.count ? dg.d[i] : '0';
        if (dg.count > intDigits) {
            out += settings.decimalSeparator;
            // A value below 0.1 gets -e zeros after the separator: 0.00012 has e = -3, which gives
            // "0.000" followed by "12".
            for (int i = e; i < 0; ++i)
                out += '0';
            out.append(dg.d + intDigits, dg.d + dg.count);
        }
        return;
    }
    // The scientific form is d.ddd followed by E and (e - 1): 5E-5 has e = -4, and 1.5E17 has e =
    // 18.
    out += dg.d[0];
    if (dg.count > 1) {
        out += settings.decimalSeparator;
        out.append(dg.d + 1, dg.d + dg.count);
    }
    out += 'E';
    appendInt(out, e - 1);
}

void appendFixed(std::string &out, double value, int decimals, const RegionalSettings &settings)
{
    if (!std::isfinite(value) || std::fabs(value) >= kFixedLimit) {
        appendGeneral(out, value, settings);
        return;
    }
    // Clamped to 0 to 18 decimals, the digits that are held.
    decimals = decimals < 0 ? 0 : (decimals > kHeldDigits ? kHeldDigits : decimals);
    const Digits dg = roundedForDecimals(value, decimals);
    if (dg.negative)
        out += '-';
    appendFixedDigits(out, dg, 1, decimals, settings);
}

double roundedForDisplay(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    Digits dg = decompose(value);
    roundToDigits(dg, kGeneralDigits);
    // The first rounding settles the binary noise; this second one can leave `keep` at or below 0,
    // and then the count reaches 0.
    roundToDigits(dg, dg.exponent + decimals);
    if (dg.count == 0)
        return std::copysign(0.0, value);
    // The digits back as the nearest double: d.ddd…e(exponent − 1).
    std::string text(1, dg.d[0]);
    text += '.';
    text.append(dg.d + 1, dg.d + dg.count);
    text += 'e';
    appendInt(text, dg.exponent - 1);
    double result = 0;
    // The text carries no sign, and the sign is applied afterwards. For example, "1.388e0" is read
    // back as the nearest double.
    std::from_chars(text.data(), text.data() + text.size(), result);
    return dg.negative ? -result : result;
}

std::string formatGeneral(double value, const RegionalSettings &settings)
{
    std::string out;
    appendGeneral(out, value, settings);
    return out;
}

std::string formatFixed(double value, int decimals, const RegionalSettings &settings)
{
    std::string out;
    appendFixed(out, value, decimals, settings);
    return out;
}

std::string formatGroupedFixed(double value, int decimals, const RegionalSettings &settings)
{
    std::string text = formatFixed(value, decimals, settings);
    // Grouping starts after a leading minus.
    std::size_t begin = text.empty() || text.front() != '-' ? 0 : 1;
    std::size_t end = begin;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // The general form of a huge value ("1E18") is left as it is.
    if (end < text.size() && text.compare(end, settings.decimalSeparator.size(), settings.decimalSeparator) != 0)
        return text;
    // Inserting from the right leaves the positions still to be visited unchanged. For example,
    // "2880.5" has its integer end at 4, so a separator goes in at position 1.
    for (std::size_t at = end; at > begin + 3; at -= 3)
        text.insert(at - 3, settings.groupSeparator);
    return text;
}

std::string formatNumberPattern(double value, std::string_view pattern, const RegionalSettings &settings)
{
    if (pattern.empty())
        return formatGeneral(value, settings);

    const auto isPlaceholder = [](char c) { return c == '0' || c == '.'; };
    std::size_t begin = 0;
    // The prefix is every character before the first '0' or '.'.
    while (begin < pattern.size() && !isPlaceholder(pattern[begin]))
        ++begin;
    std::size_t end = begin;
    int intZeros = 0;
    int decimals = 0;
    bool afterPoint = false;
    // For example, "0.000 m" gives 1 integer zero, 3 decimals and the suffix " m". A second full
    // stop in the run is read as part of the decimals.
    for (; end < pattern.size() && isPlaceholder(pattern[end]); ++end) {
        if (pattern[end] == '.')
            afterPoint = true;
        else if (afterPoint)
            ++decimals;
        else
            ++intZeros;
    }
    decimals = decimals > kHeldDigits ? kHeldDigits : decimals;

    std::string number;
    // With no placeholder the number stays empty, and the whole pattern is copied as the prefix.
    if (begin == pattern.size()) {
        // No digit placeholder: the pattern is all literal text.
    } else if (!std::isfinite(value) || std::fabs(value) >= kFixedLimit) {
        appendGeneral(number, value, settings);
    } else {
        const Digits dg = roundedForDecimals(value, decimals);
        if (dg.negative)
            number += '-';
        // With no zeros before the point, as in ".00", a value below 1 has no whole digit: 0.5
        // gives ".50".
        appendFixedDigits(number, dg, intZeros, afterPoint ? decimals : 0, settings);
        // "0." asks for the separator even with no decimal digits after it.
        if (afterPoint && decimals == 0)
            number += settings.decimalSeparator;
    }

    std::string out;
    const std::string_view prefix = pattern.substr(0, begin);
    // A minus sign from either branch, including "-INF", is moved in front of the prefix.
    const bool minus = !number.empty() && number.front() == '-';
    if (minus)
        out += '-';
    out += prefix;
    out.append(number, minus ? 1 : 0);
    if (end < pattern.size())
        out += pattern.substr(end);
    return out;
}

void appendDateTime(std::string &out, DateTime value, std::string_view pattern, const RegionalSettings &settings)
{
    const CivilDateTime c = decodeDateTime(value);
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    // The magnitude is padded with zeros to `width`, and any sign goes before the padding.
    const auto number = [&out](long long n, int width) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, n < 0 ? -n : n);
        if (n < 0)
            out += '-';
        for (auto len = res.ptr - buf; len < width; ++len)
            out += '0';
        out.append(buf, res.ptr);
    };

    bool minuteNext = false; // an "m" right after an hour field is the minute
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char ch = pattern[i];
        if (ch == '"' || ch == '\'') {
            // A quote that is never closed copies the rest of the pattern.
            const std::size_t close = pattern.find(ch, i + 1);
            const std::size_t stop = close == std::string_view::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, stop - i - 1);
            i = stop == pattern.size() ? stop : stop + 1;
            continue;
        }
        const char letter = lower(ch);
        std::size_t run = 1;
        // A run is a sequence of the same letter in either case, such as "Dd".
        while (i + run < pattern.size() && lower(pattern[i + run]) == letter)
            ++run;
        const int n = static_cast<int>(run);
        switch (letter) {
        case 'd': number(c.day, n >= 2 ? 2 : 1); break;
        case 'y':
            // "y" and "yy" give two digits; three or more letters give four.
            if (n <= 2)
                number(c.year % 100, 2);
            else
                number(c.year, 4);
            break;
        case 'h':
            number(c.hour, n >= 2 ? 2 : 1);
            minuteNext = true;
            i += run;
            // Skips the reset below, so a following "m" reads the minute.
            continue;
        case 'n': number(c.minute, n >= 2 ? 2 : 1); break;
        case 'm':
            if (minuteNext)
                number(c.minute, n >= 2 ? 2 : 1);
            else if (n >= 3)
                out += settings.shortMonthNames[c.month - 1];
            else
                number(c.month, n);
            break;
        case 's': number(c.second, n >= 2 ? 2 : 1); break;
        case 'z': number(c.millisecond, n >= 3 ? 3 : 1); break;
        case ':': for (int k = 0; k < n; ++k) out += settings.timeSeparator; break;
        case '/': for (int k = 0; k < n; ++k) out += settings.dateSeparator; break;
        default: out.append(run, ch); i += run; continue; // literal text keeps the minute state
        }
        // Separators keep the minute state, which is what lets "hh:mm" write minutes.
        if (letter != ':' && letter != '/')
            minuteNext = false;
        i += run;
    }
}

std::string formatDateTime(DateTime value, std::string_view pattern, const RegionalSettings &settings)
{
    std::string out;
    appendDateTime(out, value, pattern, settings);
    return out;
}

} // namespace kestrun
