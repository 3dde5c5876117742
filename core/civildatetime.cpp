// SPDX-License-Identifier: MIT
#include "core/civildatetime.h"

#include "core/error.h"
#include "core/regionalsettings.h"
#include "core/valueforms.h"

#include <chrono>
#include <cmath>

namespace kestrun {

namespace {

namespace chr = std::chrono;

// kFirstDay is negative (1 January of year 1 lies before day zero) and kLastDay positive; both
// bound the day numbers decodeDateTime accepts.
constexpr chr::sys_days kDayZero{chr::year{1899} / chr::December / 30};
constexpr long long kFirstDay = (chr::sys_days{chr::year{1} / chr::January / 1} - kDayZero).count();
constexpr long long kLastDay = (chr::sys_days{chr::year{9999} / chr::December / 31} - kDayZero).count();
// Integer milliseconds per day, for the exact split of the rounded count; the double constant
// kMillisecondsPerDay serves the conversion from and to fractions.
constexpr long long kMsPerDay = 86'400'000;

[[noreturn]] void throwOutOfRange(DateTime value)
{
    throw Error("The date-time value " + formatGeneral(value, RegionalSettings{}) + " lies outside the years 1 to 9999");
}

} // namespace

DateTime encodeDate(int year, unsigned month, unsigned day)
{
    // The plain ranges are checked first; ymd.ok() then refuses days past the month's end, such as
    // 31 April or 29 February 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        throw Error("Invalid argument to date encode");
    const chr::year_month_day ymd{chr::year{year}, chr::month{month}, chr::day{day}};
    if (!ymd.ok())
        throw Error("Invalid argument to date encode");
    // Day numbers count from 30 December 1899: 1 January 1900 gives 2.
    return static_cast<DateTime>((chr::sys_days{ymd} - kDayZero).count());
}

DateTime encodeTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond)
{
    if (hour >= 24 || minute >= 60 || second >= 60 || millisecond >= 1000)
        throw Error("Invalid argument to time encode");
    // 06:00:00.000 is 21,600,000 ms, a quarter of a day: 0.25.
    const auto ms = ((hour * 60ULL + minute) * 60ULL + second) * 1000ULL + millisecond;
    return static_cast<double>(ms) / kMillisecondsPerDay;
}

CivilDateTime decodeDateTime(DateTime value)
{
    // The first test also keeps the millisecond count far inside 64 bits.
    if (!(value > static_cast<double>(kFirstDay - 1) && value < static_cast<double>(kLastDay + 1)))
        throwOutOfRange(value);
    // Rounding comes before the split, so 23:59:59.9996 becomes midnight of the next day rather
    // than a time of 24:00.
    const long long ms = std::llround(value * kMillisecondsPerDay);
    const long long days = ms / kMsPerDay; // toward zero
    long long timeOfDay = ms % kMsPerDay;
    // For -1.25: ms is -108,000,000, days is -1 (toward zero), the remainder -21,600,000 becomes
    // 21,600,000, that is 06:00 on day -1, 29 December 1899.
    if (timeOfDay < 0)
        timeOfDay = -timeOfDay;
    // Needed besides the first test: a value just under kLastDay + 1 can round up to the next day.
    if (days < kFirstDay || days > kLastDay)
        throwOutOfRange(value);

    const chr::year_month_day ymd{kDayZero + chr::days{days}};
    CivilDateTime c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<unsigned>(ymd.month());
    c.day = static_cast<unsigned>(ymd.day());
    // The remainder is below one day, so the hour that is left is always 0 to 23.
    c.millisecond = static_cast<unsigned>(timeOfDay % 1000);
    timeOfDay /= 1000;
    c.second = static_cast<unsigned>(timeOfDay % 60);
    timeOfDay /= 60;
    c.minute = static_cast<unsigned>(timeOfDay % 60);
    c.hour = static_cast<unsigned>(timeOfDay / 60);
    return c;
}

} // namespace kestrun
