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
    std::string text = formatNumberPattern(*joints, *joints < 10 ? "0.0" : "0", settings);
    text += " joints/day \u00B7 ";
    text += formatNumberPattern(*km, "0.000", settings);
    text += " km/day";
    return text;
}

} // namespace kestrun
