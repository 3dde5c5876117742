// SPDX-License-Identifier: MIT
#include "core/productionratetext.h"

#include "core/valueforms.h"

namespace kestrun {

std::string formatDailyRate(double beadingTime, const RateBasis &basis, const RegionalSettings &settings)
{
    const auto joints = rateFromBeadingTime(RateUnit::JointsPerDay, beadingTime, basis);
    const auto km = rateFromBeadingTime(RateUnit::KmPerDay, beadingTime, basis);
    if (!joints || !km)
        return {};
    const bool fewJoints = roundedForDisplay(*joints, 1) < 10;
    std::string text = formatNumberPattern(roundedForDisplay(*joints, fewJoints ? 1 : 0), fewJoints ? "0.0" : "0", settings);
    text += " joints/day \u00B7 ";
    text += formatNumberPattern(roundedForDisplay(*km, 3), "0.000", settings);
    text += " km/day";
    return text;
}

} // namespace kestrun
