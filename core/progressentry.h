// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kestrun {

// The way a crew lays along the line: the KP rises or falls as joints are laid, while
// field joint numbers always rise.
enum class LayingDirection : int {
    Increasing = 1,
    Decreasing = -1,
};

constexpr double directionSign(LayingDirection direction)
{
    return direction == LayingDirection::Decreasing ? -1.0 : 1.0;
}

// A moment in whole milliseconds: moments are compared to the millisecond, as a sum of a
// date and a time of day carries last-bit noise.
long long wholeMilliseconds(DateTime moment);

// How far `kp` lies ahead of `reference` in the direction of laying, in km, negative
// behind; both taken to the millimetre, so that a KP derived from joints and the same KP
// typed are the same place whatever the last bits of the derivation.
double kpAhead(double kp, double reference, LayingDirection direction);

// Where and when a crew began, and the linepipe it lays: the ground every entry of the
// crew is derived from. A project takes it from the parameters when it is made.
struct CrewStart {
    DateTime date = 0;       // whole day
    DateTime time = 0;       // time of day
    double kp = 0;           // km
    double fieldJoint = 0;
    double pipeLength = 0;   // metres per joint
    LayingDirection direction = LayingDirection::Increasing;

    DateTime moment() const { return date + time; }
    friend bool operator==(const CrewStart &, const CrewStart &) = default;
};

// One day's progress as the user typed it. At least one of the three positions is given;
// the others are derived from the entry before it (resolveEntries).
struct ProgressEntry {
    DateTime date = 0;                     // whole day
    DateTime time = 0;                     // the end of the shift, time of day
    std::optional<double> kp;              // KP reached, km
    std::optional<double> fieldJoint;      // field joint reached
    std::optional<double> joints;          // joints laid in the entry
    std::optional<double> hoursWorked;
    std::optional<double> hoursLost;
    std::string lossReason;
    std::string note;

    DateTime moment() const { return date + time; }
    friend bool operator==(const ProgressEntry &, const ProgressEntry &) = default;
};

// An entry with all three positions filled. Typed values are kept as typed; when they
// disagree by more than one joint, `disagreement` holds how many joints lie between the
// two furthest apart (and it is flagged rather than settled).
struct ResolvedEntry {
    std::size_t input = 0; // the entry's index in the list it was resolved from
    DateTime moment = 0;
    double kp = 0;
    double fieldJoint = 0;
    double joints = 0;
    std::optional<double> disagreement;

    friend bool operator==(const ResolvedEntry &, const ResolvedEntry &) = default;
};

} // namespace kestrun
