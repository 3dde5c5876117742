// SPDX-License-Identifier: MIT
#include "core/regionalformat.h"

#include "tests/core/testregionalsettings.h"

#include <gtest/gtest.h>

#include <ostream>

using kestrun::RegionalSettings;
using namespace testsettings;

namespace {

// One table row: a set of regional settings, a value whose whole part is the day and whose
// fraction is the time of day, and the strings the short date, long time and short date-time
// writers are each expected to return for it.
struct FormatCase {
    const char *name;
    RegionalSettings settings;
    double value;
    const char *date;
    const char *time;
    const char *dateTime;
};

// Gives gtest the row's name to print for a failing case, so it does not dump the struct's bytes.
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.name; }

class RegionalFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(RegionalFormatTest, WritesShortDateAndLongTime)
{
    const auto &c = GetParam();
    EXPECT_EQ(kestrun::formatShortDate(c.value, c.settings), c.date);
    EXPECT_EQ(kestrun::formatLongTime(c.value, c.settings), c.time);
    EXPECT_EQ(kestrun::formatShortDateTime(c.value, c.settings), c.dateTime);
}

// In the midnight and "MonthNames" rows the date-time text is the date alone, so a time of exactly
// 00:00 is expected to drop the time part. The day-zero row still writes 0.375 as 9:00:00 AM
// (0.375 × 24 = 9).
INSTANTIATE_TEST_SUITE_P(
    Settings, RegionalFormatTest,
    testing::Values(
        FormatCase{"UnitedStatesEvening", englishUnitedStates(), kJan2nd2006 + 0.875, "1/2/06", "9:00:00 PM",
                   "1/2/06 9:00:00 PM"},
        FormatCase{"UnitedStatesMidnight", englishUnitedStates(), kJan2nd2006, "1/2/06", "12:00:00 AM", "1/2/06"},
        FormatCase{"UnitedStatesNoon", englishUnitedStates(), kJan2nd2006 + 0.5, "1/2/06", "12:00:00 PM",
                   "1/2/06 12:00:00 PM"},
        FormatCase{"TimeRowOnDayZero", RegionalSettings::englishUnitedStates(), 0.375, "12/30/1899", "9:00:00 AM",
                   "12/30/1899 9:00:00 AM"},
        FormatCase{"Germany", germanGermany(), kJan2nd2006 + 0.875, "02.01.06", "21:00:00", "02.01.06 21:00:00"},
        FormatCase{"UnitedKingdom", englishUnitedKingdom(), kJan2nd2006 + timeOfDay(3, 40, 5), "02/01/2006",
                   "03:40:05", "02/01/2006 03:40:05"},
        FormatCase{"Iso", iso(), kJan2nd2006 + 0.375, "2006-01-02", "09:00:00", "2006-01-02 09:00:00"},
        FormatCase{"MonthNames", monthNames(), kJan1st2006 + 59, "01 Mär 2006", "00:00:00", "01 Mär 2006"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormatByPattern, QuotedTextMarkersAndZone)
{
    const RegionalSettings s;
    // Quoted text is copied as written and two quotes inside it give one quote. The hour "h" with
    // "ap" writes 21:00 as 9 pm.
    EXPECT_EQ(kestrun::formatByPattern(kJan2nd2006 + 0.875, "'day' d 'o''clock' h ap t", s), "day 2 o'clock 9 pm");
    // Padded fields (HH, mm, ss, zzz) and bare ones (h, m, s, z) differ: 7.25 s gives "07.250"
    // under "ss.zzz" but "7.25" under "s.z".
    EXPECT_EQ(kestrun::formatByPattern(timeOfDay(21, 5, 7.25), "HH:mm:ss.zzz|h:m:s.z", s), "21:05:07.250|21:5:7.25");
}

} // namespace
