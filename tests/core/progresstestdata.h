// SPDX-License-Identifier: MIT
#pragma once

#include "core/civildatetime.h"
#include "core/progressentry.h"

#include <optional>
#include <string>

// The crew of the progress tests: it starts on 1 May 2024 at 06:00 at KP 10 and field
// joint 1000, laying 12.5 m joints towards rising KPs, so a joint is 0.0125 km and
// 40 joints are 0.5 km. Its shifts end at 18:00.
namespace kestrun::progresstest {

inline const DateTime kMay1 = encodeDate(2024, 5, 1);

inline DateTime may(int day)
{
    return kMay1 + (day - 1);
}

inline CrewStart crewStart(LayingDirection direction = LayingDirection::Increasing)
{
    return {.date = kMay1,
            .time = encodeTime(6, 0, 0),
            .kp = 10,
            .fieldJoint = 1000,
            .pipeLength = 12.5,
            .direction = direction};
}

// An entry of a day in May at the end of the shift, with the values given.
struct Typed {
    std::optional<double> kp = std::nullopt;
    std::optional<double> fieldJoint = std::nullopt;
    std::optional<double> joints = std::nullopt;
};

inline ProgressEntry entry(int day, Typed typed, DateTime time = encodeTime(18, 0, 0))
{
    ProgressEntry e;
    e.date = may(day);
    e.time = time;
    e.kp = typed.kp;
    e.fieldJoint = typed.fieldJoint;
    e.joints = typed.joints;
    return e;
}

inline ProgressEntry joints(int day, double count)
{
    return entry(day, {.joints = count});
}

} // namespace kestrun::progresstest
