// SPDX-License-Identifier: MIT
#include "ui/chart/axisticks.h"

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/regionaltime.h"
#include "core/valueforms.h"
#include "ui/widgets/regionaldirection.h"

#include <algorithm>
#include <cmath>
#include <optional>

using kestrun::RegionalSettings;

namespace {

// The moments the calendar can write.
constexpr double kFirstDay = -693593.0; // 1 January of year 1
// The upper bound is used as kLastDay + 1 below, so that the whole of the last day, up to its
// final moment, can still carry ticks.
constexpr double kLastDay = 2958465.0;  // 31 December 9999
// Fixed steps are counted in whole milliseconds on an integer grid, so repeated additions do not
// drift the way adding day fractions would.
constexpr long long kMsPerDay = 86'400'000;
// Beyond this many ticks an axis says nothing a reader can use.
constexpr int kMaxTicks = 500;

// Millisecond steps have a fixed length. Month and Year steps follow the calendar, because months
// and years differ in length.
enum class Unit { Millisecond, Month, Year };

struct Step {
    Unit unit;
    long long amount;   // milliseconds, months or years
    // The step is chosen by comparing this length, in pixels, with the spacing asked for.
    double days;        // approximate length, to choose the step
};

constexpr long long kMinute = 60'000;
constexpr long long kHour = 60 * kMinute;

// The lengths are the shortest a step can be (February, the first quarter), so ticks
// never come closer than the spacing asked for.
const Step kSteps[] = {
    {Unit::Millisecond, kMinute, 1.0 / 1440},       {Unit::Millisecond, 2 * kMinute, 2.0 / 1440},
    {Unit::Millisecond, 5 * kMinute, 5.0 / 1440},   {Unit::Millisecond, 10 * kMinute, 10.0 / 1440},
    {Unit::Millisecond, 15 * kMinute, 15.0 / 1440}, {Unit::Millisecond, 30 * kMinute, 30.0 / 1440},
    {Unit::Millisecond, kHour, 1.0 / 24},           {Unit::Millisecond, 2 * kHour, 2.0 / 24},
    {Unit::Millisecond, 3 * kHour, 3.0 / 24},       {Unit::Millisecond, 6 * kHour, 6.0 / 24},
    {Unit::Millisecond, 12 * kHour, 12.0 / 24},     {Unit::Millisecond, kMsPerDay, 1},
    {Unit::Millisecond, 2 * kMsPerDay, 2},          {Unit::Millisecond, 7 * kMsPerDay, 7},
    {Unit::Millisecond, 14 * kMsPerDay, 14},        {Unit::Month, 1, 28},
    {Unit::Month, 3, 89},                           {Unit::Month, 6, 181},
    {Unit::Year, 1, 365},                           {Unit::Year, 2, 730},
    {Unit::Year, 5, 1826},                          {Unit::Year, 10, 3652},
    {Unit::Year, 20, 7304},                         {Unit::Year, 50, 18262},
    {Unit::Year, 100, 36524},                       {Unit::Year, 200, 73048},
    {Unit::Year, 500, 182621},                      {Unit::Year, 1000, 365242},
};

// A pattern or moment the formatter rejects by throwing yields nullopt, and the caller then drops
// that tick instead of showing a broken label.
std::optional<QString> formatted(double moment, const std::string &pattern, const RegionalSettings &settings)
{
    try {
        return inRegionalDirection(QString::fromUtf8(kestrun::formatByPattern(moment, pattern, settings)), settings);
    } catch (...) {
        return std::nullopt;
    }
}

// Fixed steps count from day 0 (a Saturday); weeks start on Mondays, day 2.
long long alignedStart(long long fromMs, long long stepMs)
{
    // For example, with a 7-day step and fromMs at day 3: shifted is day 1, q rounds up to 1, and
    // the result is day 9, the first Monday at or after day 3.
    const long long offset = stepMs == 7 * kMsPerDay || stepMs == 14 * kMsPerDay ? 2 * kMsPerDay : 0;
    const long long shifted = fromMs - offset;
    // Integer division truncates toward zero. This already rounds a negative shifted up; the check
    // below rounds a positive one up, so the result is the first aligned moment at or after
    // fromMs.
    long long q = shifted / stepMs;
    if (q * stepMs < shifted)
        ++q;
    return q * stepMs + offset;
}

} // namespace

std::vector<AxisTick> timeTicks(double from, double to, double pixels, double minSpacing,
                                const RegionalSettings &settings)
{
    std::vector<AxisTick> ticks;
    // The negated comparisons also reject NaN bounds and NaN pixel counts.
    if (!(to > from) || !(pixels > 0))
        return ticks;
    // The density is taken before clamping, so the step fits the whole visible span, including any
    // part outside the calendar.
    const double daysPerPixel = (to - from) / pixels;
    from = std::max(from, kFirstDay);
    to = std::min(to, kLastDay + 1);
    if (!(to > from))
        return ticks;
    const Step *step = &kSteps[std::size(kSteps) - 1];
    for (const Step &candidate : kSteps)
        if (candidate.days / daysPerPixel >= minSpacing) {
            step = &candidate;
            break;
        }

    const std::string timePattern = kestrun::timeFormatWithoutSeconds(settings.longTimeFormat);
    const auto add = [&](double moment, bool dateLine) {
        AxisTick tick;
        tick.value = moment;
        std::optional<QString> label;
        if (step->unit == Unit::Millisecond && step->amount < kMsPerDay) {
            label = formatted(moment, timePattern, settings);
            // ticks.empty() means no tick has been added yet. If the first moment fails to format,
            // the next tick that succeeds gets the date instead.
            if (dateLine || ticks.empty())
                tick.secondLabel = formatted(moment, settings.shortDateFormat, settings).value_or(QString());
        } else if (step->unit == Unit::Millisecond) {
            label = formatted(moment, settings.shortDateFormat, settings);
        } else if (step->unit == Unit::Month) {
            label = formatted(moment, "MMM yyyy", settings);
        } else {
            label = formatted(moment, "yyyy", settings);
        }
        if (!label)
            return;
        tick.label = *label;
        ticks.push_back(std::move(tick));
    };

    if (step->unit == Unit::Millisecond) {
        // Rounding to whole milliseconds lets the midnight test below be exact.
        const long long fromMs = std::llround(from * kMsPerDay);
        const long long toMs = std::llround(to * kMsPerDay);
        for (long long ms = alignedStart(fromMs, step->amount); ms <= toMs && int(ticks.size()) < kMaxTicks;
             ms += step->amount)
            add(double(ms) / kMsPerDay, ms % kMsPerDay == 0);
        return ticks;
    }

    const kestrun::CivilDateTime first = kestrun::decodeDateTime(from);
    int year = first.year;
    int month = int(first.month); // 1 to 12
    const int stepMonths = step->unit == Unit::Month ? int(step->amount) : int(step->amount) * 12;
    // Back to a multiple of the step: months counted from January (1, 3 and 6 divide a
    // year), years from year 0.
    if (step->unit == Unit::Month) {
        // For example, with a 3-month step and month 5: (5 - 1) % 3 is 1, so the count starts at
        // April, and quarters fall on January, April, July and October.
        month -= int((month - 1) % step->amount);
    } else {
        month = 1;
        // The double modulo keeps the remainder non-negative. For example, a 20-year step from
        // 2013 starts at 2000.
        year -= int(((year % step->amount) + step->amount) % step->amount);
    }
    while (int(ticks.size()) < kMaxTicks) {
        if (year > 9999)
            break;
        // A start rounded back below year 1 is stepped over without a tick until the count reaches
        // the calendar.
        if (year >= 1) {
            const double moment = kestrun::encodeDate(year, unsigned(month), 1);
            if (moment > to)
                break;
            // The start was rounded back, so the first values may fall before from and are
            // skipped.
            if (moment >= from)
                add(moment, true);
        }
        month += stepMonths;
        year += (month - 1) / 12;
        // For example, month 11 plus a 3-month step gives 14: the year rises by 13 / 12 = 1, and
        // the month becomes 13 % 12 + 1 = 2.
        month = (month - 1) % 12 + 1;
    }
    return ticks;
}

std::vector<AxisTick> valueTicks(double low, double high, double pixels, double minSpacing,
                                 const RegionalSettings &settings)
{
    std::vector<AxisTick> ticks;
    // The isfinite check turns away a span that overflows to infinity, which would make the step
    // infinite.
    if (!(high > low) || !(pixels > 0) || !std::isfinite(high - low))
        return ticks;
    // This is the value span covered by minSpacing pixels, with a spacing of at least 1. For
    // example, 0 to 100 over 400 pixels with a spacing of 30 gives 7.5. Here 1, 2 and 5 are all
    // too small, so the step is 10.
    const double rough = (high - low) * std::max(minSpacing, 1.0) / pixels;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (const double multiple : {1.0, 2.0, 5.0})
        if (multiple * power >= rough) {
            step = multiple * power;
            break;
        }
    // The small addition stops a power of ten whose logarithm comes out just below a whole number
    // from gaining an extra decimal. For example, a step of 0.05 needs 2 decimals, and steps of 1
    // or more need none.
    const int decimals = std::clamp(int(-std::floor(std::log10(step) + 1e-9)), 0, 15);
    // Each value is computed as k times the step rather than by repeated addition, so rounding
    // errors do not accumulate. The count starts at the first multiple at or above low.
    for (double k = std::ceil(low / step); k * step <= high && int(ticks.size()) < kMaxTicks; k += 1) {
        const double value = k * step;
        ticks.push_back({value, QString::fromUtf8(kestrun::formatFixed(value, decimals, settings)), {}});
    }
    return ticks;
}
