// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/progressplan.h"
#include "core/regionalsettings.h"

#include <QString>

#include <optional>

// The values of the project's tables in the user's regional forms, written as the
// parameter grid writes its rows and read as it reads them: dates in the short date
// format, times on a 24-hour clock with the regional separator, numbers with the regional
// decimal separator and no thousands separators. Writing never fails: a moment outside
// the years 1 to 9999 is written as an empty text.
namespace progressforms {

QString dateText(kestrun::DateTime date, const kestrun::RegionalSettings &settings);
// The time of day to the minute ("18:30"); a time with seconds keeps them ("18:30:15").
QString timeText(kestrun::DateTime time, const kestrun::RegionalSettings &settings);
// The date, then the time of day to the minute (seconds cut off, as the report writes
// moments) unless it is midnight.
QString momentText(kestrun::DateTime moment, const kestrun::RegionalSettings &settings);
// A number with this many decimals, or in the general form (as typed) with none given.
QString numberText(double value, const kestrun::RegionalSettings &settings, std::optional<int> decimals = {});
// The decimals of a field joint or a number of joints worked out from other positions, as
// the main window shows field joints ("74.8", not the "74.7704918032787" of a KP divided by
// a linepipe length). One typed shows as typed; what is stored and exported stays exact.
inline constexpr int kWorkedOutJointDecimals = 1;

// Reading what the user typed; nothing when it does not read. A date takes a time of day
// typed with it only in readMoment; a time must lie within the day.
std::optional<kestrun::DateTime> readDate(const QString &text, const kestrun::RegionalSettings &settings);
std::optional<kestrun::DateTime> readTime(const QString &text, const kestrun::RegionalSettings &settings);
std::optional<kestrun::DateTime> readMoment(const QString &text, const kestrun::RegionalSettings &settings);
std::optional<double> readNumber(const QString &text, const kestrun::RegionalSettings &settings);

// The latest entry against the plan, magnitudes with the word that gives the sign:
// "0.125 km, 10 joints, 0.5 days ahead" or "... behind" (the days left out when the plan
// does not reach the entry's KP). Where the figures disagree (typed positions that do not
// agree with each other), each gets its own word: "0.100 km behind, 2 joints ahead, 1.1
// days behind". A figure shown as nought agrees with either.
QString aheadBehindText(const kestrun::AheadBehind &figures, const kestrun::RegionalSettings &settings);
// Whether the figures as aheadBehindText() shows them are ahead (true) or behind (false)
// together; none when they disagree. All nought counts as ahead.
std::optional<bool> aheadTogether(const kestrun::AheadBehind &figures);
// "1 entry", "3 entries".
QString counted(std::size_t count, const QString &one, const QString &many);

} // namespace progressforms
