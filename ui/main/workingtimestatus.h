// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"
#include "core/workcalendar.h"

#include <QString>

// The status bar's summary of a calendar that is on, such as "Mon–Sat 06:00–18:00": the
// working weekdays in the regional order and names (three or more in a row as a range,
// others listed with commas), then the day's window in the regional time form.
QString workingTimeSummary(const kestrun::WorkCalendar &calendar, const kestrun::RegionalSettings &settings);
