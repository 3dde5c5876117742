// SPDX-License-Identifier: MIT
#pragma once

#include "core/civildatetime.h"
#include "core/jobparameters.h"
#include "core/progressentries.h"
#include "core/progressentry.h"
#include "core/progressplan.h"
#include "core/workcalendar.h"

#include <optional>
#include <string>
#include <vector>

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

// Ten shifts, 1 to 10 May, each ending at 18:00: 40, 50, 60, 40, 50, 60, 40, 50, 60, 40
// joints, 490 in all. Their KPs: 10.5, 11.125, 11.875, 12.375, 13, 13.75, 14.25, 14.875,
// 15.625, 16.125 (field joint 1490). The last 7 days (from 3 May 18:00) laid 340 joints:
// 10080 / 340 minutes a joint.
inline std::vector<ProgressEntry> tenDays()
{
    const double counts[] = {40, 50, 60, 40, 50, 60, 40, 50, 60, 40};
    std::vector<ProgressEntry> entries;
    for (int day = 1; day <= 10; ++day)
        entries.push_back(joints(day, counts[day - 1]));
    return entries;
}

inline std::vector<ResolvedEntry> tenDaysResolved()
{
    return resolveEntries(crewStart(), tenDays());
}

// A shift of 06:00 to 18:00, Monday to Saturday: the calendar's defaults, switched on.
inline WorkCalendar dayShift()
{
    WorkCalendar calendar;
    calendar.enabled = true;
    return calendar;
}

// The plan: from the crew's start (1 May 06:00, KP 10, field joint 1000) at 30 minutes a
// joint (48 a day), 12.5 m joints, the delay given, the calendar given (none by default).
inline ProgressPlan plan(double delayHours = 0, WorkCalendar calendar = {})
{
    ProgressPlan p;
    p.setAt = kMay1 - 0.5;
    p.parameters = jobParameterDefaults();
    p.parameters.BaselineDate = kMay1;
    p.parameters.BaselineTime = encodeTime(6, 0, 0);
    p.parameters.BaselineKp = 10;
    p.parameters.BaselineFj = 1000;
    p.parameters.BeadingTime = 30;
    p.parameters.PipeLength = 12.5;
    p.parameters.DelayDays = 0;
    p.parameters.DelayHours = delayHours;
    p.calendar = std::move(calendar);
    return p;
}

} // namespace kestrun::progresstest
