// SPDX-License-Identifier: MIT
#include "core/productionratetext.h"

#include "core/valueforms.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

// The joints and the kilometres of a day in their shown forms; nullopt without a rate.
std::optional<std::pair<std::string, std::string>> dailyFigures(double beadingTime, const RateBasis &basis,
                                                               const RegionalSettings &settings)
{
    const auto joints = rateFromBeadingTime(RateUnit::JointsPerDay, beadingTime, basis);
    const auto km = rateFromBeadingTime(RateUnit::KmPerDay, beadingTime, basis);
    if (!joints || !km)
        return std::nullopt;
    const bool fewJoints = roundedForDisplay(*joints, 1) < 10;
    return std::pair{rateFigure(*joints, fewJoints ? 1 : 0, settings), rateFigure(*km, 3, settings)};
}

} // namespace

std::string formatDailyRate(double beadingTime, const RateBasis &basis, const RegionalSettings &settings,
                            std::string_view between)
{
    const auto figures = dailyFigures(beadingTime, basis, settings);
    if (!figures)
        return {};
    const std::string day = basis.workingDay ? "working day" : "day";
    return figures->first + " joints/" + day + std::string(between) + figures->second + " km/" + day;
}

std::string formatDailyRateBrief(double beadingTime, const RateBasis &basis, const RegionalSettings &settings)
{
    const auto figures = dailyFigures(beadingTime, basis, settings);
    if (!figures)
        return {};
    return figures->first + " FJ \u00B7 " + figures->second + (basis.workingDay ? " km/shift" : " km/day");
}

} // namespace kestrun
