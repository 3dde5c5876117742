// SPDX-License-Identifier: MIT
#include "core/regionalformat.h"

#include "core/civildatetime.h"
#include "core/regionalpattern.h"

#include <charconv>

namespace kestrun {

namespace {

// Pads with zeros to at least `width` characters and never cuts: 7 at width 2 gives "07", 2024 at
// width 2 stays "2024". The 24-byte buffer holds the digits and sign of any long long.
void appendNumber(std::string &out, long long n, int width)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    for (auto len = res.ptr - buf; len < width; ++len)
        out += '0';
    out.append(buf, res.ptr);
}

} // namespace

std::string formatByPattern(DateTime value, std::string_view pattern, const RegionalSettings &settings)
{
    const CivilDateTime c = decodeDateTime(value);
    const auto tokens = tokenize(pattern);
    const bool twelveHour = hasMarker(tokens);
    std::string out;
    for (const PatternToken &t : tokens) {
        // One letter writes the number without padding; two or more pad it to two digits.
        const int wide = t.count >= 2 ? 2 : 1;
        switch (t.letter) {
        case 0: out += t.literal; break;
        case 'd':
            // Three or more d's are the weekday name, which is written as nothing.
            if (t.count <= 2)
                appendNumber(out, c.day, wide);
            break;
        case 'M':
            // MMM and MMMM both take the abbreviated name; month 1 to 12 indexes names 0 to 11.
            if (t.count >= 3)
                out += settings.shortMonthNames[c.month - 1];
            else
                appendNumber(out, c.month, wide);
            break;
        case 'y':
            if (t.count >= 4)
                appendNumber(out, c.year, 4);
            else
                appendNumber(out, c.year % 100, 2);
            break;
        case 'h': {
            unsigned hour = c.hour;
            if (twelveHour) {
                // With a marker the hours run 1 to 12: hour 0 gives 12, 13 gives 1, 12 stays 12.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            appendNumber(out, hour, wide);
            break;
        }
        case 'H': appendNumber(out, c.hour, wide); break;
        case 'm': appendNumber(out, c.minute, wide); break;
        case 's': appendNumber(out, c.second, wide); break;
        case 'z':
            // zzz always writes three digits. A single z drops trailing zeros but keeps at least
            // one: 500 ms gives "5", 120 gives "12", 0 gives "0".
            if (t.count >= 3) {
                appendNumber(out, c.millisecond, 3);
            } else {
                std::string fraction;
                appendNumber(fraction, c.millisecond, 3);
                while (fraction.size() > 1 && fraction.back() == '0')
                    fraction.pop_back();
                out += fraction;
            }
            break;
        case 'P':
        case 'p':
            // The designator follows the hour, AM below 12. P forces ASCII upper case and p lower
            // case on each character; other bytes pass unchanged.
            for (char ch : c.hour < 12 ? settings.amDesignator : settings.pmDesignator)
                out += t.letter == 'P' ? asciiUpper(ch) : asciiLower(ch);
            break;
        default: break; // 't': no time zone
        }
    }
    // A dropped time zone or weekday leaves its blank behind.
    while (!out.empty() && isBlank(out.back()))
        out.pop_back();
    return out;
}

std::string formatShortDate(DateTime value, const RegionalSettings &settings)
{
    return formatByPattern(value, settings.shortDateFormat, settings);
}

std::string formatLongTime(DateTime value, const RegionalSettings &settings)
{
    return formatByPattern(value, settings.longTimeFormat, settings);
}

std::string formatShortDateTime(DateTime value, const RegionalSettings &settings)
{
    std::string text = formatShortDate(value, settings);
    const CivilDateTime c = decodeDateTime(value);
    // A time of exactly midnight, milliseconds included, writes the date alone without a trailing
    // blank.
    if (c.hour != 0 || c.minute != 0 || c.second != 0 || c.millisecond != 0) {
        text += ' ';
        text += formatLongTime(value, settings);
    }
    return text;
}

} // namespace kestrun
