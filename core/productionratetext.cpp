// SPDX-License-Identifier: MIT
#include "core/productionratetext.h"

#include "core/valueforms.h"

#include <algorithm>
#include <cmath>

namespace kestrun {

namespace {

// A rate with at least `decimals` decimals and, below 1, as many more as two significant
// digits need (a tiny rate is no "0.0"); the zeros past `decimals` dropped.
std::string rateFigure(double value, int decimals, const RegionalSettings &settings)
{
    int shown = decimals;
    if (value > 0 && value < 1)
        shown = std::clamp(1 + static_cast<int>(std::ceil(-std::log10(value))), decimals, 15);
    std::string text = formatGroupedFixed(roundedForDisplay(value, shown), shown, settings);
    for (int extra = shown - decimals; extra > 0 && !text.empty() && text.back() == '0'; --extra)
        text.pop_back();
    return text;
}

} // namespace

std::string formatDailyRate(double beadingTime, const RateBasis &basis, const RegionalSettings &settings,
                            std::string_view between)
{
    const auto joints = rateFromBeadingTime(RateUnit::JointsPerDay, beadingTime, basis);
    const auto km = rateFromBeadingTime(RateUnit::KmPerDay, beadingTime, basis);
    if (!joints || !km)
        return {};
    const char *day = basis.workingDay ? "working day" : "day";
    const bool fewJoints = roundedForDisplay(*joints, 1) < 10;
    std::string text = rateFigure(*joints, fewJoints ? 1 : 0, settings);
    text += " joints/";
    text += day;
    text += between;
    text += rateFigure(*km, 3, settings);
    text += " km/";
    text += day;
    return text;
}

} // namespace kestrun
