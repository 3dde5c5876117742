// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"
#include "core/workcalendar.h"
#include "support/workingtimesection.h"

#include <QString>

// The status bar's summary of a calendar that is on, such as "Mon–Sat 06:00–18:00": the
// working weekdays in the regional order and names (three or more in a row as a range,
// others joined with the regional list separator), then the day's window in the regional
// time form.
QString workingTimeSummary(const kestrun::WorkCalendar &calendar, const kestrun::RegionalSettings &settings);

// What the working-time panel of the status bar shows of the calendar section: the
// summary while the calendar is on, and a warning mark (U+26A0) when a part of the section
// could not be read, the tip saying what and what became of it; an empty text while there
// is nothing to show.
struct WorkingTimeStatus {
    QString text;
    QString toolTip;
};
WorkingTimeStatus workingTimeStatus(const WorkingTimeSection &section, const kestrun::RegionalSettings &settings);
