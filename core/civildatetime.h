// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"

namespace kestrun {

// Calendar conversion (proleptic Gregorian, day 0 = 30 December 1899).
struct CivilDateTime {
    int year = 1899;
    unsigned month = 12, day = 30;
    unsigned hour = 0, minute = 0, second = 0, millisecond = 0;
};
DateTime encodeDate(int year, unsigned month, unsigned day); // throws Error when invalid
DateTime encodeTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond = 0); // throws Error when invalid
// Rounded to the millisecond. A negative value counts its date toward zero and takes
// its time of day from the absolute fraction (-1.25 is 29 December 1899 06:00).
// Throws Error for moments outside the years 1 to 9999 (and for NaN).
CivilDateTime decodeDateTime(DateTime value);

} // namespace kestrun
