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

// A value as the user is shown it: a hand-edited value of any length in a line or two,
// cut at a character's boundary.
std::string shownValue(std::string_view value)
{
    constexpr std::size_t kLongest = 40;
    if (value.size() <= kLongest)
        return std::string(value);
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(value.substr(0, cut)) + "\u2026";
}

// Calls `each` on every item of a comma-separated list, trimmed of blanks; an empty list
// has no items, a trailing comma gives an empty last item.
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
            return each(std::string_view());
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

// An ISO date yyyy-mm-dd of the years 1 to 9999.
std::optional<DateTime> readDate(std::string_view item)
{
    if (item.size() != 10 || item[4] != '-' || item[7] != '-')
        return std::nullopt;
    const auto y = digits(item.substr(0, 4), 4);
    const auto m = digits(item.substr(5, 2), 2);
    const auto d = digits(item.substr(8, 2), 2);
    if (!y || !m || !d || *y < 1)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                           std::chrono::day{static_cast<unsigned>(*d)}};
    if (!date.ok())
        return std::nullopt;
    return kestrun::encodeDate(*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d));
}

// A holiday list as far as it reads: the dates, in any order, sorted with repeats
// dropped, at most kMaxHolidays of them; the items that are no date (or lie past the
// limit) are counted and the first few kept for the user. Empty items lose nothing and
// are passed over.
struct HolidayList {
    std::vector<DateTime> dates;
    std::size_t unreadCount = 0;
    std::string unreadNamed;
};

HolidayList readHolidays(std::string_view text)
{
    HolidayList list;
    forEachItem(text, [&](std::string_view item) {
        if (item.empty())
            return true;
        const auto date = list.dates.size() < WorkingTimeSection::kMaxHolidays ? readDate(item) : std::nullopt;
        if (date) {
            list.dates.push_back(*date);
            return true;
        }
        if (list.unreadCount < WorkingTimeSection::kNamedUnreadHolidays) {
            if (!list.unreadNamed.empty())
                list.unreadNamed += ',';
            list.unreadNamed += shownValue(item);
        } else if (list.unreadCount == WorkingTimeSection::kNamedUnreadHolidays) {
            list.unreadNamed += ",\u2026";
        }
        ++list.unreadCount;
        return true;
    });
    std::sort(list.dates.begin(), list.dates.end());
    list.dates.erase(std::unique(list.dates.begin(), list.dates.end()), list.dates.end());
    return list;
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

// The section as far as it reads: each value that cannot be read keeps the calendar's
// default and is named in `unread`; holidays are read date by date.
struct ReadCalendar {
    WorkCalendar calendar;
    // Whether every value but holiday dates read: the calendar can then work as set.
    bool settingsRead = true;
    std::vector<std::string> unread;
    std::size_t unreadHolidays = 0;
};

ReadCalendar readCalendar(const IniDocument::Section &section)
{
    ReadCalendar result;
    WorkCalendar &calendar = result.calendar;
    const auto unreadable = [&](const IniDocument::Key &key) {
        result.settingsRead = false;
        result.unread.push_back(shownValue(key.name) + '=' + shownValue(key.value));
    };
    if (const auto *key = section.findKey("Enabled")) {
        if (key->value != "0" && key->value != "1")
            unreadable(*key);
        calendar.enabled = key->value == "1";
    }
    if (const auto *key = section.findKey("DayStart")) {
        if (const auto minutes = readTime(key->value))
            calendar.dayStartMinutes = *minutes;
        else
            unreadable(*key);
    }
    if (const auto *key = section.findKey("DayEnd")) {
        if (const auto minutes = readTime(key->value))
            calendar.dayEndMinutes = *minutes;
        else
            unreadable(*key);
    }
    if (const auto *key = section.findKey("WorkDays")) {
        std::array<bool, 7> days{};
        if (readWorkDays(key->value, days))
            calendar.workDays = days;
        else
            unreadable(*key);
        // A calendar on without a working weekday would never reach a need.
        if (calendar.enabled && std::none_of(calendar.workDays.begin(), calendar.workDays.end(), [](bool b) { return b; }))
            unreadable(*key);
    }
    if (const auto *key = section.findKey("Holidays")) {
        HolidayList holidays = readHolidays(key->value);
        calendar.holidays = std::move(holidays.dates);
        result.unreadHolidays = holidays.unreadCount;
        if (holidays.unreadCount > 0)
            result.unread.push_back(shownValue(key->name) + '=' + holidays.unreadNamed);
    }
    return result;
}

} // namespace

WorkingTimeSection WorkingTimeSection::read(const IniDocument &document)
{
    WorkingTimeSection result;
    const IniDocument::Section *section = document.findSection(kName);
    if (!section)
        return result;
    result.m_present = true;
    ReadCalendar read = readCalendar(*section);
    result.m_draft = read.calendar;
    result.m_readAsSet = read.settingsRead;
    if (read.settingsRead)
        result.m_calendar = std::move(read.calendar);
    if (!read.unread.empty())
        result.m_keptAsRead = *section;
    result.m_unreadValues = std::move(read.unread);
    result.m_unreadHolidays = read.unreadHolidays;
    return result;
}

void WorkingTimeSection::setCalendar(const WorkCalendar &calendar)
{
    m_calendar = calendar;
    m_draft = calendar;
    m_present = true;
    m_keptAsRead.reset();
    m_unreadValues.clear();
    m_unreadHolidays = 0;
    m_readAsSet = true;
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
