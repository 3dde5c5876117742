// SPDX-License-Identifier: MIT
#include "core/isodatetime.h"

#include "core/civildatetime.h"

#include <chrono>
#include <cmath>

namespace kestrun {

namespace {

// Writes the lowest `width` decimal digits of value, zero-padded, filling from the right: 7 with
// width 2 gives "07". width may not exceed the 8-character buffer.
void appendDigits(std::string &out, unsigned value, int width)
{
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

void appendDate(std::string &out, const CivilDateTime &c)
{
    // Four digits are enough for the years 1 to 9999 that the header allows: year 5 is written
    // "0005".
    appendDigits(out, static_cast<unsigned>(c.year), 4);
    out += '-';
    appendDigits(out, c.month, 2);
    out += '-';
    appendDigits(out, c.day, 2);
}

// A fixed count of digits at `pos`; nullopt when any of them is not a digit.
std::optional<unsigned> fixedDigits(std::string_view text, std::size_t pos, std::size_t count)
{
    // Text too short for the field gives nullopt instead of reading past its end.
    if (pos + count > text.size())
        return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        // Only ASCII digits are taken, so a sign or a blank inside a field fails the field.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return value;
}

// A moment rounded to a whole number of `unit` milliseconds, as days.
DateTime roundedTo(DateTime value, long long unitMs)
{
    // Whole milliseconds, then rounded half away from zero to the unit; the offset follows the
    // sign because integer division truncates toward zero. With unit 1000, 1500 gives
    // (1500+500)/1000*1000 = 2000, and -1500 gives -2000.
    const long long ms = std::llround(value * kMillisecondsPerDay);
    const long long rounded = (ms >= 0 ? ms + unitMs / 2 : ms - unitMs / 2) / unitMs * unitMs;
    return static_cast<double>(rounded) / kMillisecondsPerDay;
}

} // namespace

std::string formatIsoDate(DateTime value)
{
    std::string out;
    appendDate(out, decodeDateTime(value));
    return out;
}

std::string formatIsoTime(DateTime timeOfDay)
{
    const CivilDateTime c = decodeDateTime(timeOfDay);
    std::string out;
    appendDigits(out, c.hour, 2);
    out += ':';
    appendDigits(out, c.minute, 2);
    // Seconds are written whenever seconds or milliseconds are not zero: 18:30:00 writes "18:30",
    // and 18:30:00.250 writes "18:30:00.250".
    if (c.second != 0 || c.millisecond != 0) {
        out += ':';
        appendDigits(out, c.second, 2);
    }
    if (c.millisecond != 0) {
        out += '.';
        appendDigits(out, c.millisecond, 3);
    }
    return out;
}

std::string formatIsoDateTime(DateTime value)
{
    // Rounded to whole seconds before decoding, so the milliseconds left out of the text are
    // rounded, not cut: 18:29:59.600 writes as 18:30:00.
    const CivilDateTime c = decodeDateTime(roundedTo(value, 1000));
    std::string out;
    appendDate(out, c);
    out += 'T';
    appendDigits(out, c.hour, 2);
    out += ':';
    appendDigits(out, c.minute, 2);
    out += ':';
    appendDigits(out, c.second, 2);
    return out;
}

std::optional<DateTime> parseIsoDate(std::string_view text)
{
    // Exactly ten characters with hyphens at 4 and 7; nothing else may surround the date.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = fixedDigits(text, 0, 4);
    const auto month = fixedDigits(text, 5, 2);
    const auto day = fixedDigits(text, 8, 2);
    // Year 0 is refused; four digits cannot go past 9999.
    if (!year || !month || !day || *year < 1)
        return std::nullopt;
    // chrono checks the day against the month, leap years included: "2024-02-29" passes,
    // "2023-02-29" and month 13 fail.
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(*year)}, std::chrono::month{*month},
                                           std::chrono::day{*day}};
    if (!date.ok())
        return std::nullopt;
    return encodeDate(static_cast<int>(*year), *month, *day);
}

std::optional<DateTime> parseIsoTime(std::string_view text)
{
    // Only three lengths are taken: 5 for "HH:MM", 8 for "HH:MM:SS" and 12 for "HH:MM:SS.mmm".
    // text[2] is in range since the length is at least 5.
    if ((text.size() != 5 && text.size() != 8 && text.size() != 12) || text[2] != ':')
        return std::nullopt;
    const auto hour = fixedDigits(text, 0, 2);
    const auto minute = fixedDigits(text, 3, 2);
    // Zero when the shorter form leaves them out; a field with a non-digit turns into nullopt and
    // fails below.
    std::optional<unsigned> second = 0;
    std::optional<unsigned> millisecond = 0;
    if (text.size() >= 8) {
        if (text[5] != ':')
            return std::nullopt;
        second = fixedDigits(text, 6, 2);
    }
    if (text.size() == 12) {
        if (text[8] != '.')
            return std::nullopt;
        millisecond = fixedDigits(text, 9, 3);
    }
    // Milliseconds need no bound, since three digits cannot exceed 999.
    if (!hour || !minute || !second || !millisecond || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return encodeTime(*hour, *minute, *second, *millisecond);
}

std::optional<DateTime> parseIsoDateTime(std::string_view text)
{
    // On text shorter than ten characters, substr takes all of it, and parseIsoDate then fails on
    // the length.
    const auto date = parseIsoDate(text.substr(0, 10));
    if (!date)
        return std::nullopt;
    if (text.size() == 10)
        return date;
    // text[10] exists here, since the text is longer than ten characters.
    if (text[10] != 'T' && text[10] != ' ')
        return std::nullopt;
    const auto time = parseIsoTime(text.substr(11));
    if (!time)
        return std::nullopt;
    // The time is a fraction of a day added to the whole-day date: "2024-05-10T18:00" is the date
    // plus 0.75.
    return *date + *time;
}

} // namespace kestrun
