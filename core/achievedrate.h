// SPDX-License-Identifier: MIT
#pragma once

#include "core/progressentry.h"
#include "core/workcalendar.h"

#include <cstddef>
#include <optional>
#include <span>

namespace kestrun {

// A rate the crew achieved over a span of its entries: the joints laid after the span's
// first entry up to and including its last, over the time between the two entries, in
// days: calendar days, or with the calendar on working days (working hours over the
// hours of one day's window).
struct AchievedRate {
    std::size_t from = 0; // positions in the list of resolved entries
    std::size_t to = 0;
    double joints = 0;
    double days = 0;
    double jointsPerDay = 0;
    double kmPerDay = 0;
    // Minutes (of working time, with the calendar on) per joint: the beading time that
    // lays the same; none when no joint was laid.
    std::optional<double> minutesPerJoint;
};

// Why a span has no rate.
enum class NoRate {
    NoEarlierEntry, // a single entry: nothing to measure from
    NoWorkingTime,  // two entries or more, but the calendar gives the time between them no
                    // working hours (both on a Sunday): joints over no time are no rate
};

// The rates over the three spans the summary shows, each ending at the latest entry;
// none where the span holds no time (one entry, or no working time in it), and then
// the matching `...Missing` says why.
struct AchievedRates {
    std::optional<AchievedRate> lastEntry;     // from the entry before the latest
    std::optional<AchievedRate> lastSevenDays; // from the latest entry at least 7 calendar
                                               // days before the latest, else the first
    std::optional<AchievedRate> toDate;        // from the first entry
    std::optional<NoRate> lastEntryMissing;
    std::optional<NoRate> lastSevenDaysMissing;
    std::optional<NoRate> toDateMissing;
};

// `entries` in date order, as resolveEntries gives them.
std::optional<AchievedRate> achievedRate(std::span<const ResolvedEntry> entries, std::size_t from, std::size_t to,
                                         double pipeLength, const WorkCalendar &calendar);
AchievedRates achievedRates(std::span<const ResolvedEntry> entries, double pipeLength, const WorkCalendar &calendar);

} // namespace kestrun
