// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"

#include <array>
#include <cstddef>
#include <vector>

namespace kestrun {

// The most holidays a calendar holds: the dialog refuses more and the settings file keeps
// no more, which bounds the work of reading a hand-edited list.
inline constexpr std::size_t kMaxHolidays = 10'000;

// A working-time calendar: the crew works one window a day, on working weekdays that are
// not holidays. With `enabled` false the prediction lays joints around the clock.
//
// A day's window runs from dayStartMinutes to dayEndMinutes (minutes after midnight,
// 0 to 1439). An end at or before the start runs past midnight into the next day (a night
// shift) and belongs to the day it starts on; an end equal to the start is a 24-hour window.
// A holiday is a date on which no window starts.
struct WorkCalendar {
    bool enabled = false;
    int dayStartMinutes = 6 * 60;
    int dayEndMinutes = 18 * 60;
    // Monday first: workDays[0] is Monday, workDays[6] Sunday.
    std::array<bool, 7> workDays{true, true, true, true, true, true, false};
    // Whole days (DateTime without fraction), sorted ascending, no repeats.
    std::vector<DateTime> holidays;
};

// The length of one day's working window in hours (24 for a 24-hour window).
double dayHours(const WorkCalendar &calendar);

// The hours of working windows inside [from, to]; 0 when to is at or before from.
long double workingHoursBetween(const WorkCalendar &calendar, DateTime from, DateTime to);

// The earliest moment T at or after `from` with workingHoursBetween(from, T) == hours:
// `from` itself for 0 hours; a `from` outside working time starts at the next window; a
// need that ends exactly at a window's end gives that end.
DateTime addWorkingHours(const WorkCalendar &calendar, DateTime from, long double hours);

// The working windows that meet [from, to], in order, each whole ([start, end) of its day),
// at most `limit` of them: for drawing a span, which steps day by day.
struct WorkingWindow {
    DateTime start;
    DateTime end;
};
std::vector<WorkingWindow> workingWindows(const WorkCalendar &calendar, DateTime from, DateTime to,
                                          std::size_t limit);

// The holidays whose date lies from the date of the earlier to the date of the later of
// two moments, both dates included, in order.
std::vector<DateTime> holidaysBetween(const WorkCalendar &calendar, DateTime a, DateTime b);

} // namespace kestrun
