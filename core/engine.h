// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/workcalendar.h"

namespace kestrun {

// The computation of a recalculation: refreshes BaselineDateTime and, for a Target of
// 0 to 5, derives all six results from the inputs; another Target computes nothing more.
// Each result is stored as soon as its step is done. A division by zero, an invalid
// operation or an overflow throws kestrun::FloatingPointError at the failing step:
// the results stored before it hold their new values, the later ones keep the values
// of the previous run.
void computePrediction(JobParameters &p);

// The same computation with a working-time calendar. Switched off, it is the one above,
// bit for bit. Switched on, joints are laid and delays lost only inside working windows:
// a delay day is one window (dayHours), the position kinds predict the moment the working
// time needed is reached, and the time kinds count the working hours of their span.
// Positions and the floating-point failures of the position steps are those above.
void computePrediction(JobParameters &p, const WorkCalendar &calendar);

// The calendar prediction's two quantities, for the arithmetic that inverts it (the
// required rate): the working hours the delays take (a delay day is one window), and the
// working hours a count of joints at a beading time needs, delays included.
long double delayHours(const JobParameters &p, const WorkCalendar &calendar);
long double workingHoursNeeded(double joints, double beadingTime, long double delay);

// The elapsed days the prediction grid shows: ElapsedDays(BaselineDateTime,
// PredictDateTime) narrowed to double; 0 exactly for the same moment. Throws
// kestrun::FloatingPointError (Overflow) when the difference exceeds the double range.
double elapsedDaysForDisplay(const JobParameters &p);

} // namespace kestrun
