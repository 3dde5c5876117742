// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kestrun {

// The kind of target a prediction runs to. Stored in one byte: a settings file may
// carry any value, and values outside 0 to 5 are legal (they compute nothing).
enum class PredictTarget : std::uint8_t {
    ptKP = 0,
    ptDistance = 1,
    ptFJ = 2,
    ptNumFJ = 3,
    ptDateTime = 4,
    ptDaysHours = 5,
};

inline constexpr int kPredictTargetCount = 6;

constexpr bool isKnownTarget(PredictTarget target)
{
    return static_cast<std::uint8_t>(target) < kPredictTargetCount;
}

} // namespace kestrun
