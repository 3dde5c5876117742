// SPDX-License-Identifier: MIT
#include "core/civildatetime.h"
#include "core/error.h"

#include "tests/core/testregionalsettings.h"

#include <gtest/gtest.h>

#include <tuple>

using kestrun::CivilDateTime;
using namespace testsettings;

namespace {

// Tests the conversion between civil dates and times and a floating day number. encodeDate counts
// whole days from 30 December 1899, and decodeDateTime turns that count back into a date. Invalid
// dates throw kestrun::Error. encodeTime gives the time of day as a fraction of a day, and
// decoding rounds to the nearest millisecond.
class EncodeDateTest : public testing::TestWithParam<std::tuple<Ymd, double>> {};

TEST_P(EncodeDateTest, CountsDaysFromThe30thOfDecember1899)
{
    const auto [ymd, dayNumber] = GetParam();
    // Each case checks both directions: the date encodes to the number, and the number decodes
    // back to the same year, month and day.
    EXPECT_EQ(kestrun::encodeDate(ymd.year, ymd.month, ymd.day), dayNumber);
    const CivilDateTime c = kestrun::decodeDateTime(dayNumber);
    EXPECT_EQ(std::tie(c.year, c.month, c.day), std::tie(ymd.year, ymd.month, ymd.day));
}

// Day 0 is 30 December 1899. 1 March 1900 is 61 because 1900 has no 29 February; the count runs 2,
// 33, then 61.
INSTANTIATE_TEST_SUITE_P(Days, EncodeDateTest,
                         testing::Values(std::tuple{Ymd{1899, 12, 30}, 0.0}, std::tuple{Ymd{2006, 1, 1}, kJan1st2006},
                                         std::tuple{Ymd{2006, 1, 2}, kJan2nd2006},
                                         std::tuple{Ymd{1900, 3, 1}, 61.0}, // 1900 is no leap year
                                         std::tuple{Ymd{1, 1, 1}, -693593.0},
                                         std::tuple{Ymd{9999, 12, 31}, 2958465.0}));

class InvalidDateTest : public testing::TestWithParam<Ymd> {};

TEST_P(InvalidDateTest, Throws)
{
    const Ymd d = GetParam();
    EXPECT_THROW(kestrun::encodeDate(d.year, d.month, d.day), kestrun::Error);
}

// The cases cover a non-leap 29 February, months past 12, a 31st in a 30-day month, day zero, and
// years outside 1 to 9999.
INSTANTIATE_TEST_SUITE_P(Days, InvalidDateTest,
                         testing::Values(Ymd{2006, 2, 29}, Ymd{2006, 13, 1}, Ymd{2006, 257, 1}, Ymd{2006, 4, 31},
                                         Ymd{2006, 1, 0}, Ymd{0, 1, 1}, Ymd{10000, 1, 1}));

TEST(EncodeTime, FractionOfTheDay)
{
    // 9 of 24 hours is 0.375 of a day and 21 is 0.875. Both are exact in binary, so plain equality
    // holds.
    EXPECT_EQ(kestrun::encodeTime(9, 0, 0), 0.375);
    EXPECT_EQ(kestrun::encodeTime(21, 0, 0), 0.875);
    EXPECT_DOUBLE_EQ(kestrun::encodeTime(3, 40, 0, 500), timeOfDay(3, 40, 0.5));
    // A field one past its range throws rather than carrying into the next unit.
    EXPECT_THROW(kestrun::encodeTime(24, 0, 0), kestrun::Error);
    EXPECT_THROW(kestrun::encodeTime(0, 60, 0), kestrun::Error);
    EXPECT_THROW(kestrun::encodeTime(0, 0, 0, 1000), kestrun::Error);
}

TEST(DecodeDateTime, RoundsToTheMillisecond)
{
    // 59.9996 seconds rounds up to 60.000, which carries into the minute and gives 03:40:00.000.
    const CivilDateTime c = kestrun::decodeDateTime(kJan2nd2006 + timeOfDay(3, 39, 59.9996));
    EXPECT_EQ(std::tie(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
              std::make_tuple(2006, 1u, 2u, 3u, 40u, 0u, 0u));
}

} // namespace
