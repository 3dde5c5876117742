// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"

#include <QString>

#include <vector>

// One tick of an axis: where it stands, its label and, on a time axis, a second line
// (the date under the time of day, at each midnight and at the first tick).
struct AxisTick {
    double value = 0;
    QString label;
    QString secondLabel;
    friend bool operator==(const AxisTick &, const AxisTick &) = default;
};

// Ticks of a time axis from `from` to `to` (days since 30 December 1899) drawn over
// `pixels`, at least `minSpacing` pixels apart, on round steps: minutes, hours (aligned
// to midnight), days, weeks (Mondays), months (the first), years. Labels in the regional
// forms: the time of day without seconds for steps below a day, the short date for days
// and weeks, the abbreviated month and year for months, the year for years, each in the
// region's direction (inRegionalDirection). Moments outside the years 1 to 9999 get no tick.
std::vector<AxisTick> timeTicks(double from, double to, double pixels, double minSpacing,
                                const kestrun::RegionalSettings &settings);

// Ticks of a value axis on steps of 1, 2 or 5 times a power of ten, at least `minSpacing`
// pixels apart, labelled with the decimals the step needs and the regional separator.
std::vector<AxisTick> valueTicks(double low, double high, double pixels, double minSpacing,
                                 const kestrun::RegionalSettings &settings);
