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

// The steps the computation above makes between positions, for drawing a prediction
// between its baseline and its result. Each is one formula of the computation, evaluated
// and narrowed as there; where the computation takes an absolute value these keep the
// sign, so a position behind the baseline comes out negative. Each throws
// kestrun::FloatingPointError as its step in the computation does.

// kp - BaselineKp: the distance of a KP from the baseline.
double distanceFromBaseline(const JobParameters &p, double kp);
// distance / (PipeLength / 1000): the joints over a distance in km.
double jointsOverDistance(const JobParameters &p, double distance);
// |fj - BaselineFj|: the joints from the baseline field joint to fj.
double jointsToFj(const JobParameters &p, double fj);
// joints * PipeLength / 1000 + BaselineKp: the KP a number of joints from the baseline.
double kpAfterJoints(const JobParameters &p, double joints);
// BaselineFj + joints: the field joint a number of joints from the baseline.
double fjAfterJoints(const JobParameters &p, double joints);
// hours * 60 / BeadingTime + BaselineFj: the field joint after hours of laying.
double fjAfterHours(const JobParameters &p, double hours);

} // namespace kestrun
