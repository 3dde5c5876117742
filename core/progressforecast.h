// SPDX-License-Identifier: MIT
#pragma once

#include "core/achievedrate.h"
#include "core/jobparameters.h"
#include "core/progressentry.h"
#include "core/workcalendar.h"

#include <optional>

namespace kestrun {

// The forecast from progress: the prediction that starts at the latest entry and lays at
// the rate achieved. Its parameters are the engine's own, so the forecast is the
// prediction the main window shows for the same rows, to the millisecond.

// The parameters of the forecast: the baseline at the entry (its date, end of shift, KP
// and field joint), the beading time given, the linepipe length, no delay allowance
// (an achieved rate already holds the losses), a KP target at the entry's KP.
JobParameters forecastParameters(const ResolvedEntry &latest, double beadingTime, double pipeLength);

// The same with the beading time of an achieved rate (the last 7 days as a rule); none
// when the rate laid no joint.
std::optional<JobParameters> forecastParameters(const ResolvedEntry &latest, const AchievedRate &rate,
                                                double pipeLength);

// When parameters reach a KP: the engine's prediction to that KP target, calendar
// included. None for a KP behind the baseline in the direction of laying.
std::optional<DateTime> forecastArrival(const JobParameters &parameters, const WorkCalendar &calendar,
                                        LayingDirection direction, double kp);

} // namespace kestrun
