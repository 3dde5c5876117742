// SPDX-License-Identifier: MIT
#pragma once

#include "core/civildatetime.h"
#include "core/regionalpattern.h"
#include "core/regionalsettings.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

// Shared by the regional readers (regionalparse.cpp, formatreader.cpp); not an interface
// of the core.
namespace kestrun {

// Walks a text left to right for the regional readers.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    std::size_t pos() const { return m_pos; }
    void setPos(std::size_t pos) { m_pos = pos; }
    std::string_view rest() const { return m_text.substr(m_pos); }

    // Returns whether any blank was skipped.
    bool skipBlanks()
    {
        const std::size_t start = m_pos;
        while (!atEnd() && isBlank(m_text[m_pos]))
            ++m_pos;
        return m_pos > start;
    }

    // Up to maxCount (at most 9) decimal digits; count is 0 when none stand here.
    int digits(int &count, int maxCount = 9)
    {
        int value = 0;
        count = 0;
        while (!atEnd() && count < maxCount && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++count;
        }
        return value;
    }

    bool match(std::string_view word)
    {
        if (word.empty() || m_text.size() - m_pos < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (asciiLower(m_text[m_pos + i]) != asciiLower(word[i]))
                return false;
        }
        m_pos += word.size();
        return true;
    }

    // The longest of the words that stands here; -1 when none.
    template <typename Words>
    int matchLongest(const Words &words)
    {
        int best = -1;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < std::size(words); ++i) {
            const std::string_view word = words[i];
            const std::size_t start = m_pos;
            if (word.size() > bestLength && match(word)) {
                best = static_cast<int>(i);
                bestLength = word.size();
            }
            m_pos = start;
        }
        m_pos += bestLength;
        return best;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// A two-digit year in the century that puts it within 50 years of currentYear.
inline int windowedYear(int twoDigits, int currentYear)
{
    const int pivot = currentYear - 50; // years pivot .. pivot + 99
    int year = pivot / 100 * 100 + twoDigits;
    if (year < pivot)
        year += 100;
    return year;
}

// The AM/PM designator standing here: 0 for none, 1 for AM, 2 for PM.
inline int scanDesignator(Scanner &sc, const RegionalSettings &settings)
{
    const std::array<std::string_view, 4> words{settings.amDesignator, settings.pmDesignator, "AM", "PM"};
    const int found = sc.matchLongest(words);
    return found < 0 ? 0 : found % 2 + 1;
}

// The date of the fields read, when they make one of the years 1 to 9999.
inline std::optional<DateTime> dateOfFields(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt;
    return encodeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

// The time of the fields read, the hour on a 12-hour clock when a designator was read
// (1 AM, 2 PM), when they make a time of day.
inline std::optional<DateTime> timeOfFields(int hour, int minute, int second, int millisecond, int designator)
{
    if (designator != 0) {
        if (hour > 12)
            return std::nullopt;
        if (hour == 12)
            hour = 0;
        if (designator == 2)
            hour += 12;
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return encodeTime(static_cast<unsigned>(hour), static_cast<unsigned>(minute), static_cast<unsigned>(second),
                      static_cast<unsigned>(millisecond));
}

} // namespace kestrun
