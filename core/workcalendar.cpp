// SPDX-License-Identifier: MIT
#include "core/workcalendar.h"

#include "core/dateops.h"
#include "core/error.h"
#include "core/extended.h"

#include <algorithm>
#include <cmath>

namespace kestrun {

namespace {

using Day = long long;

constexpr int kMinutesPerDay = 1440;
// Day numbers beyond 2^53 have no whole-day resolution in a DateTime; a span reaching
// them is reported as an overflow instead of being counted in a day number that wraps.
constexpr long double kLastDay = 9007199254740992.0L;
// Needs that differ from a window boundary by less than a microsecond (noise of the
// narrowed inputs) end at that boundary, so "exactly at a window's end" gives that end.
constexpr long double kSnap = 1.0L / (kMillisecondsPerDay * 1000.0L);

int normalizedMinutes(int minutes)
{
    return ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
}

// 30 December 1899, day 0, was a Saturday: index 5 when Monday is 0. The offset, a
// multiple of 7 beyond the day range, keeps the remainder unsigned (and cheap).
int weekdayIndex(Day day)
{
    constexpr unsigned long long kOffset = 7ULL << 54;
    return static_cast<int>((static_cast<unsigned long long>(day) + kOffset + 5) % 7);
}

Day dayOf(long double moment)
{
    if (!(std::fabs(moment) < kLastDay))
        raiseFloatingPointError(FloatingPointError::Kind::Overflow);
    return static_cast<Day>(std::floor(moment));
}

// The calendar in the terms the counting works with: the window's offsets from the
// midnight of its day, in days, and the working weekdays.
class Windows {
public:
    explicit Windows(const WorkCalendar &c) : m_calendar(c)
    {
        const int start = normalizedMinutes(c.dayStartMinutes);
        int length = normalizedMinutes(c.dayEndMinutes) - start;
        if (length <= 0)
            length += kMinutesPerDay;
        m_start = static_cast<long double>(start) / kMinutesPerDay;
        m_length = static_cast<long double>(length) / kMinutesPerDay;
        m_end = m_start + m_length;
        for (int i = 0; i < 7; ++i) {
            m_worksOn[i] = c.workDays[i] ? 1 : 0;
            m_perWeek += m_worksOn[i];
        }
    }

    long double start() const { return m_start; }
    long double end() const { return m_end; }
    long double length() const { return m_length; }
    int perWeek() const { return m_perWeek; }

    bool worksOnWeekday(Day day) const { return m_worksOn[weekdayIndex(day)] != 0; }

    bool isHoliday(Day day) const
    {
        const auto &h = m_calendar.holidays;
        const auto it = std::lower_bound(h.begin(), h.end(), static_cast<double>(day));
        return it != h.end() && std::floor(*it) == static_cast<double>(day);
    }

    bool works(Day day) const { return worksOnWeekday(day) && !isHoliday(day); }

    // Working weekdays in [from, to), holidays not taken off: whole weeks by arithmetic.
    Day weekdaysIn(Day from, Day to) const
    {
        if (to <= from)
            return 0;
        const Day days = to - from;
        Day count = days / 7 * m_perWeek;
        for (Day d = from + days / 7 * 7; d < to; ++d)
            count += worksOnWeekday(d) ? 1 : 0;
        return count;
    }

    // The day of the k-th working weekday (k >= 1) at or after `from`, holidays not
    // taken off.
    Day nthWeekday(Day from, Day k) const
    {
        Day day = from + (k - 1) / m_perWeek * 7;
        Day left = (k - 1) % m_perWeek + 1;
        for (;; ++day) {
            if (worksOnWeekday(day) && --left == 0)
                return day;
        }
    }

    // Holidays on working weekdays in [from, to], walking the list from index `next`
    // (the first holiday at or after `from` not yet looked at) and leaving it after the
    // last one counted. The walk is the one loop over holidays a long span pays for, so it
    // is kept tight: holidays are whole days, so h <= to is h < to + 1.
    Day holidaysOnWeekdays(Day to, std::size_t &next) const
    {
        const auto &h = m_calendar.holidays;
        const double end = static_cast<double>(to) + 1;
        Day count = 0;
        double previous = std::nan("");
        std::size_t i = next;
        for (; i < h.size() && h[i] < end; ++i) {
            if (h[i] != previous) // a repeated date counts once
                count += m_worksOn[weekdayIndex(static_cast<Day>(h[i]))];
            previous = h[i];
        }
        next = i;
        return count;
    }

    std::size_t firstHolidayFrom(Day day) const
    {
        const auto &h = m_calendar.holidays;
        return static_cast<std::size_t>(std::lower_bound(h.begin(), h.end(), static_cast<double>(day)) - h.begin());
    }

    // Working days (working weekdays that are not holidays) in [from, to).
    Day workingDaysIn(Day from, Day to) const
    {
        if (to <= from)
            return 0;
        std::size_t next = firstHolidayFrom(from);
        return weekdaysIn(from, to) - holidaysOnWeekdays(to - 1, next);
    }

    // The k-th working day (k >= 1) at or after `from`. Holidays found in the span are
    // made up for after it, so the walk touches each holiday of the span once.
    Day nthWorkingDay(Day from, Day k) const
    {
        std::size_t next = firstHolidayFrom(from);
        for (;;) {
            const Day day = nthWeekday(from, k);
            const Day skipped = holidaysOnWeekdays(day, next);
            if (skipped == 0)
                return day;
            from = day + 1;
            k = skipped;
        }
    }

private:
    const WorkCalendar &m_calendar;
    long double m_start = 0;
    long double m_length = 0;
    long double m_end = 0;
    int m_perWeek = 0;
    std::array<Day, 7> m_worksOn{};
};

// The part of day `day`'s window inside [a, b], in days; 0 on a day off.
long double overlap(const Windows &w, Day day, long double a, long double b)
{
    if (!w.works(day))
        return 0;
    const long double from = std::max(a, day + w.start());
    const long double to = std::min(b, day + w.end());
    return to > from ? to - from : 0;
}

} // namespace

double dayHours(const WorkCalendar &calendar)
{
    return static_cast<double>(Windows(calendar).length() * kHoursPerDay);
}

long double workingHoursBetween(const WorkCalendar &calendar, DateTime from, DateTime to)
{
    if (!(to > from))
        return 0;
    if (!calendar.enabled)
        return (Extended(to) - from).value() * kHoursPerDay;
    const Windows w(calendar);
    if (w.perWeek() == 0)
        return 0;
    const long double a = from;
    const long double b = to;
    // The windows that meet [a, b]: the first ends after a, the last starts before b.
    const Day first = dayOf(a - w.end()) + 1;
    const Day last = -dayOf(w.start() - b) - 1; // ceil(b - start) - 1
    if (first > last)
        return 0;
    long double days = overlap(w, first, a, b);
    if (last > first) {
        days += overlap(w, last, a, b);
        days += static_cast<long double>(w.workingDaysIn(first + 1, last)) * w.length();
    }
    return days * kHoursPerDay;
}

DateTime addWorkingHours(const WorkCalendar &calendar, DateTime from, long double hours)
{
    if (!calendar.enabled)
        return AddHours(from, hours);
    if (!(hours > 0))
        return from;
    if (!std::isfinite(hours))
        raiseFloatingPointError(FloatingPointError::Kind::Overflow);
    const Windows w(calendar);
    if (w.perWeek() == 0)
        throw Error("The working-time calendar has no working day");

    long double need = hours / kHoursPerDay;
    const long double a = from;
    const Day day = w.nthWorkingDay(dayOf(a - w.end()) + 1, 1);
    const long double begin = std::max(a, day + w.start());
    const long double end = day + w.end();
    if (need <= end - begin + kSnap)
        return narrow(std::min(begin + need, end));

    // Whole windows after the first, then the part of the last one.
    need -= end - begin;
    const long double windows = need / w.length();
    if (windows > kLastDay / 2)
        raiseFloatingPointError(FloatingPointError::Kind::Overflow);
    const Day count = std::max<Day>(1, static_cast<Day>(std::ceil(windows - kSnap / w.length())));
    const long double rest = std::min(need - (count - 1) * w.length(), w.length());
    const Day lastDay = w.nthWorkingDay(day + 1, count);
    return narrow(lastDay + w.start() + rest);
}

std::vector<WorkingWindow> workingWindows(const WorkCalendar &calendar, DateTime from, DateTime to,
                                          std::size_t limit)
{
    std::vector<WorkingWindow> windows;
    if (!calendar.enabled || !(to >= from))
        return windows;
    const Windows w(calendar);
    const Day last = -dayOf(w.start() - static_cast<long double>(to)) - 1;
    for (Day day = dayOf(static_cast<long double>(from) - w.end()) + 1; day <= last && windows.size() < limit; ++day) {
        if (w.works(day))
            windows.push_back({narrow(day + w.start()), narrow(day + w.end())});
    }
    return windows;
}

std::vector<DateTime> holidaysBetween(const WorkCalendar &calendar, DateTime a, DateTime b)
{
    const auto &h = calendar.holidays;
    const double first = std::floor(std::min(a, b));
    const double last = std::floor(std::max(a, b));
    const auto from = std::lower_bound(h.begin(), h.end(), first);
    const auto to = std::upper_bound(from, h.end(), last);
    return {from, to};
}

} // namespace kestrun
