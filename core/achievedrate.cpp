// SPDX-License-Identifier: MIT
#include "core/achievedrate.h"

#include "core/extended.h"
#include "core/productionrate.h"

namespace kestrun {

namespace {

using X = Extended;

// 604,800,000 milliseconds, compared with whole-millisecond differences, so an entry exactly seven
// days before the latest already counts as a week back.
constexpr long long kSevenDaysMs = 7LL * 86'400'000;

// The days between two moments as the rate counts them.
double spanDays(DateTime from, DateTime to, const WorkCalendar &calendar)
{
    // With the calendar on, a day is one window's hours: 20 working hours in a 10-hour window give
    // 2 days.
    if (calendar.enabled)
        return narrow(X(workingHoursBetween(calendar, from, to)) / dayHours(calendar));
    // DateTime counts days, so the plain difference is calendar days: 3.5 minus 1.0 gives 2.5.
    return narrow(X(to) - from);
}

} // namespace

std::optional<AchievedRate> achievedRate(std::span<const ResolvedEntry> entries, std::size_t from, std::size_t to,
                                         double pipeLength, const WorkCalendar &calendar)
{
    // The span needs two distinct positions in order, both inside the list; from == to has no
    // span.
    if (from >= to || to >= entries.size())
        return std::nullopt;
    AchievedRate rate;
    rate.from = from;
    rate.to = to;
    rate.days = spanDays(entries[from].moment, entries[to].moment, calendar);
    // Written as a negation so that a NaN span is refused as well as a zero or negative one (two
    // entries at the same moment).
    if (!(rate.days > 0))
        return std::nullopt;
    X joints = 0;
    // The first entry's joints are left out, being laid before the span opens: joints of 5, 8 and
    // 6 over positions 0 to 2 count 14.
    for (std::size_t i = from + 1; i <= to; ++i)
        joints = joints + entries[i].joints;
    rate.joints = narrow(joints);
    rate.jointsPerDay = narrow(joints / rate.days);
    rate.kmPerDay = narrow(joints * pipeLength / kMetresPerKilometre / rate.days);
    // Days times one day's minutes from rateBasis, over the joints: 2 days of 600 minutes for 40
    // joints give 30 minutes a joint.
    if (rate.joints > 0)
        rate.minutesPerJoint = narrow(X(rate.days) * rateBasis(pipeLength, calendar).dayMinutes / joints);
    return rate;
}

AchievedRates achievedRates(std::span<const ResolvedEntry> entries, double pipeLength, const WorkCalendar &calendar)
{
    AchievedRates rates;
    if (entries.size() < 2) {
        rates.lastEntryMissing = rates.lastSevenDaysMissing = rates.toDateMissing = NoRate::NoEarlierEntry;
        return rates;
    }
    const std::size_t latest = entries.size() - 1;
    const long long latestMs = wholeMilliseconds(entries[latest].moment);
    std::size_t weekBack = 0;
    // Walks back from the entry before the latest and stops at the nearest one a week or more
    // earlier: with entries on days 10, 12, 14, 19 and 20, days 19 and 14 are too close and day 12
    // (position 1) is taken; when none is far enough, weekBack stays 0, the first entry.
    for (std::size_t i = latest; i-- > 0;) {
        if (latestMs - wholeMilliseconds(entries[i].moment) >= kSevenDaysMs) {
            weekBack = i;
            break;
        }
    }
    rates.lastEntry = achievedRate(entries, latest - 1, latest, pipeLength, calendar);
    rates.lastSevenDays = achievedRate(entries, weekBack, latest, pipeLength, calendar);
    rates.toDate = achievedRate(entries, 0, latest, pipeLength, calendar);
    // Each span holds two entries or more: one without a rate held no (working) time.
    const auto why = [](const std::optional<AchievedRate> &rate) {
        // With two entries or more every span is valid, so a missing rate can only come from a
        // span without time.
        return rate ? std::nullopt : std::optional<NoRate>(NoRate::NoWorkingTime);
    };
    rates.lastEntryMissing = why(rates.lastEntry);
    rates.lastSevenDaysMissing = why(rates.lastSevenDays);
    rates.toDateMissing = why(rates.toDate);
    return rates;
}

} // namespace kestrun
