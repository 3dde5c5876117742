// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/progressentry.h"
#include "core/progressplan.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kestrun {

// The plan as a line on the time-distance chart: (moment, KP) points from the plan's
// baseline to `until`. The crew stands at the baseline through the delay allowance (the
// plan takes it first), then lays at the plan's beading time, in the direction of laying;
// with the plan's calendar on, only inside working windows, flat between them. Each
// point is where plannedPositionAt puts the crew at its moment, and the line between two
// points is straight, so the line is the plan's position at every moment.
//
// Beyond `mostWindows` working windows the laying is drawn as one straight line. A plan
// that cannot lay (a beading time or linepipe length that is not positive) stands at its
// baseline; one whose calendar ends before `until` is drawn around the clock.
std::vector<std::pair<DateTime, double>> planPath(const ProgressPlan &plan, LayingDirection direction,
                                                  DateTime until, std::size_t mostWindows = 2000);

} // namespace kestrun
