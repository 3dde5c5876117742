// SPDX-License-Identifier: MIT
#pragma once

// Regional settings of a few real and made-up locales, and the documented day numbers,
// shared by the tests of the text forms.

#include "core/regionalsettings.h"

namespace testsettings {

// Several helpers below start from a copy of this one and change only the fields that differ.
inline kestrun::RegionalSettings germanGermany()
{
    kestrun::RegionalSettings s;
    s.decimalSeparator = ",";
    s.groupSeparator = ".";
    s.timeSeparator = ":";
    s.dateSeparator = ".";
    s.shortDateFormat = "dd.MM.yy";
    s.longTimeFormat = "HH:mm:ss";
    // Twelve abbreviations in calendar order, January first, used by MMM patterns such as the one
    // in monthNames.
    s.shortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return s;
}

// Only the short date format differs from a default RegionalSettings.
inline kestrun::RegionalSettings englishUnitedStates()
{
    kestrun::RegionalSettings s;
    s.shortDateFormat = "M/d/yy";
    return s;
}

inline kestrun::RegionalSettings englishUnitedKingdom()
{
    kestrun::RegionalSettings s;
    s.shortDateFormat = "dd/MM/yyyy";
    s.longTimeFormat = "HH:mm:ss";
    return s;
}

inline kestrun::RegionalSettings iso()
{
    kestrun::RegionalSettings s;
    s.dateSeparator = "-";
    s.shortDateFormat = "yyyy-MM-dd";
    s.longTimeFormat = "HH:mm:ss";
    return s;
}

// Keeps the German month names but puts spaces between the date fields.
inline kestrun::RegionalSettings monthNames()
{
    kestrun::RegionalSettings s = germanGermany();
    s.dateSeparator = " ";
    s.shortDateFormat = "dd MMM yyyy";
    return s;
}

inline kestrun::RegionalSettings fullStopTime()
{
    kestrun::RegionalSettings s = germanGermany();
    s.timeSeparator = ".";
    s.longTimeFormat = "HH.mm.ss";
    return s;
}

// Keeps the UK date format but drops the time separator, so the long time pattern has nothing
// between its fields.
inline kestrun::RegionalSettings emptyTimeSeparator()
{
    kestrun::RegionalSettings s = englishUnitedKingdom();
    s.timeSeparator = "";
    s.longTimeFormat = "HHmmss";
    return s;
}

// The documented day numbers: 1 January 2006 is 38718, 2 January 2006 is 38719.
inline constexpr double kJan1st2006 = 38718;
inline constexpr double kJan2nd2006 = 38719;

struct Ymd {
    int year;
    unsigned month, day;
};

// Turns hours, minutes and seconds into a fraction of a day: 9, 0, 0 gives 32400 / 86400 = 0.375.
constexpr double timeOfDay(double h, double m, double s)
{
    return (h * 3600 + m * 60 + s) / 86400;
}

} // namespace testsettings
