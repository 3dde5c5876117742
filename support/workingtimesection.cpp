// SPDX-License-Identifier: MIT
#include "support/workingtimesection.h"

#include "core/civildatetime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

namespace {

using kestrun::DateTime;
using kestrun::WorkCalendar;

constexpr std::array<std::string_view, 7> kDayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Digits only, exactly `width` of them (from_chars alone would take a sign).
std::optional<int> digits(std::string_view text, std::size_t width)
{
    if (text.size() != width || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<int> readTime(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto hour = digits(text.substr(0, colon), colon == 1 ? 1 : 2);
    const auto minute = digits(text.substr(colon + 1), 2);
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return *hour * 60 + *minute;
}

std::string writeTime(int minutes)
{
    std::string text = "00:00";
    text[0] = static_cast<char>('0' + minutes / 600);
    text[1] = static_cast<char>('0' + minutes / 60 % 10);
    text[3] = static_cast<char>('0' + minutes % 60 / 10);
    text[4] = static_cast<char>('0' + minutes % 10);
    return text;
}

template<typename Each>
bool forEachItem(std::string_view list, Each each)
{
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (!each(item))
            return false;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
        if (list.empty())
            return false; // a trailing comma
    }
    return true;
}

bool readWorkDays(std::string_view text, std::array<bool, 7> &days)
{
    days.fill(false);
    return forEachItem(text, [&](std::string_view name) {
        for (std::size_t i = 0; i < kDayNames.size(); ++i) {
            if (IniDocument::sameName(name, kDayNames[i])) {
                days[i] = true;
                return true;
            }
        }
        return false;
    });
}

// ISO dates yyyy-mm-dd of the years 1 to 9999, in any order; sorted, repeats dropped.
bool readHolidays(std::string_view text, std::vector<DateTime> &holidays)
{
    holidays.clear();
    const bool read = forEachItem(text, [&](std::string_view item) {
        if (holidays.size() == WorkingTimeSection::kMaxHolidays || item.size() != 10 || item[4] != '-'
            || item[7] != '-')
            return false;
        const auto y = digits(item.substr(0, 4), 4);
        const auto m = digits(item.substr(5, 2), 2);
        const auto d = digits(item.substr(8, 2), 2);
        if (!y || !m || !d || *y < 1)
            return false;
        const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                               std::chrono::day{static_cast<unsigned>(*d)}};
        if (!date.ok())
            return false;
        holidays.push_back(kestrun::encodeDate(*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d)));
        return true;
    });
    std::sort(holidays.begin(), holidays.end());
    holidays.erase(std::unique(holidays.begin(), holidays.end()), holidays.end());
    return read;
}

std::string writeDate(DateTime day)
{
    const kestrun::CivilDateTime date = kestrun::decodeDateTime(day);
    char text[16];
    auto put = [&](char *at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            at[i] = static_cast<char>('0' + value % 10);
    };
    put(text, date.year, 4);
    text[4] = '-';
    put(text + 5, static_cast<int>(date.month), 2);
    text[7] = '-';
    put(text + 8, static_cast<int>(date.day), 2);
    return std::string(text, 10);
}

// Reads the section into `calendar`; false when a value cannot be read, which then keeps
// the value it had.
bool readCalendar(const IniDocument::Section &section, WorkCalendar &calendar)
{
    bool readable = true;
    if (const auto *key = section.findKey("Enabled")) {
        readable &= key->value == "0" || key->value == "1";
        calendar.enabled = key->value == "1";
    }
    if (const auto *key = section.findKey("DayStart")) {
        const auto minutes = readTime(key->value);
        readable &= minutes.has_value();
        calendar.dayStartMinutes = minutes.value_or(calendar.dayStartMinutes);
    }
    if (const auto *key = section.findKey("DayEnd")) {
        const auto minutes = readTime(key->value);
        readable &= minutes.has_value();
        calendar.dayEndMinutes = minutes.value_or(calendar.dayEndMinutes);
    }
    if (const auto *key = section.findKey("WorkDays")) {
        std::array<bool, 7> days{};
        const bool read = readWorkDays(key->value, days);
        readable &= read;
        if (read)
            calendar.workDays = days;
    }
    if (const auto *key = section.findKey("Holidays")) {
        std::vector<DateTime> holidays;
        const bool read = readHolidays(key->value, holidays);
        readable &= read;
        if (read)
            calendar.holidays = std::move(holidays);
    }
    // A calendar on without a working weekday would never reach a need.
    if (calendar.enabled && std::none_of(calendar.workDays.begin(), calendar.workDays.end(), [](bool b) { return b; }))
        readable = false;
    return readable;
}

} // namespace

WorkingTimeSection WorkingTimeSection::read(const IniDocument &document)
{
    WorkingTimeSection result;
    const IniDocument::Section *section = document.findSection(kName);
    if (!section)
        return result;
    result.m_present = true;
    WorkCalendar calendar;
    if (readCalendar(*section, calendar)) {
        result.m_calendar = std::move(calendar);
    } else {
        result.m_keptAsRead = *section;
        result.m_draft = std::move(calendar);
    }
    return result;
}

void WorkingTimeSection::setCalendar(const WorkCalendar &calendar)
{
    m_calendar = calendar;
    m_present = true;
    m_keptAsRead.reset();
}

void WorkingTimeSection::writeTo(IniDocument &document) const
{
    document.eraseSectionsNamed(kName);
    if (!m_present)
        return;
    if (m_keptAsRead) {
        document.addSection(m_keptAsRead->name).keys = m_keptAsRead->keys;
        return;
    }
    IniDocument::Section &section = document.addSection(kName);
    section.add("Enabled", m_calendar.enabled ? "1" : "0");
    section.add("DayStart", writeTime(m_calendar.dayStartMinutes));
    section.add("DayEnd", writeTime(m_calendar.dayEndMinutes));
    std::string days;
    for (std::size_t i = 0; i < kDayNames.size(); ++i) {
        if (m_calendar.workDays[i]) {
            if (!days.empty())
                days += ',';
            days += kDayNames[i];
        }
    }
    section.add("WorkDays", days);
    std::string holidays;
    for (DateTime day : m_calendar.holidays) {
        if (!holidays.empty())
            holidays += ',';
        holidays += writeDate(day);
    }
    section.add("Holidays", holidays);
}
