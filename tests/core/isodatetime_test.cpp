// SPDX-License-Identifier: MIT
#include "core/isodatetime.h"

#include "core/civildatetime.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <optional>

namespace kestrun {
namespace {

constexpr DateTime kMay10 = 45422; // 10 May 2024

struct WrittenCase {
    const char *name;
    DateTime value;
    const char *date;
    const char *time;
    const char *dateTime;
};

void PrintTo(const WrittenCase &c, std::ostream *os) { *os << c.name; }

class IsoWritten : public testing::TestWithParam<WrittenCase> {};

const WrittenCase kWrittenCases[] = {
    {"EndOfShift", kMay10 + 0.75, "2024-05-10", "18:00", "2024-05-10T18:00:00"},
    {"Midnight", kMay10, "2024-05-10", "00:00", "2024-05-10T00:00:00"},
    // A time with seconds and milliseconds keeps them, so that it reads back exactly.
    {"SecondsAndMilliseconds", kMay10 + encodeTime(9, 7, 5, 250), "2024-05-10", "09:07:05.250", "2024-05-10T09:07:05"},
    // Half a second and more rounds up to the next second, across midnight too.
    {"RoundsToTheSecond", kMay10 + encodeTime(23, 59, 59, 600), "2024-05-10", "23:59:59.600", "2024-05-11T00:00:00"},
    {"FirstYear", encodeDate(1, 1, 1), "0001-01-01", "00:00", "0001-01-01T00:00:00"},
    {"LeapDay", encodeDate(2024, 2, 29) + 0.5, "2024-02-29", "12:00", "2024-02-29T12:00:00"},
};

TEST_P(IsoWritten, WritesEachForm)
{
    const WrittenCase &c = GetParam();
    EXPECT_EQ(formatIsoDate(c.value), c.date);
    EXPECT_EQ(formatIsoTime(c.value - static_cast<long long>(c.value)), c.time);
    EXPECT_EQ(formatIsoDateTime(c.value), c.dateTime);
}

INSTANTIATE_TEST_SUITE_P(Iso, IsoWritten, testing::ValuesIn(kWrittenCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(IsoDateTime, WritersRefuseMomentsOutsideTheCalendar)
{
    EXPECT_THROW(formatIsoDate(encodeDate(9999, 12, 31) + 1), Error);
    EXPECT_THROW(formatIsoDateTime(-700000), Error);
}

struct ReadCase {
    const char *text;
    std::optional<DateTime> value;
};

class IsoRead : public testing::TestWithParam<ReadCase> {};

const ReadCase kReadCases[] = {
    {"2024-05-10T18:30:00", kMay10 + encodeTime(18, 30, 0)},
    {"2024-05-10T18:30", kMay10 + encodeTime(18, 30, 0)},
    {"2024-05-10 18:30", kMay10 + encodeTime(18, 30, 0)},
    {"2024-05-10", kMay10},
    {"2024-05-10T09:07:05.250", kMay10 + encodeTime(9, 7, 5, 250)},
    {"2024-02-30", std::nullopt},          // no such day
    {"2023-02-29", std::nullopt},          // not a leap year
    {"2024-5-10", std::nullopt},           // two-digit fields only
    {"24-05-10", std::nullopt},
    {"10.05.2024", std::nullopt},          // a regional form
    {"2024-05-10T24:00", std::nullopt},
    {"2024-05-10T18:60", std::nullopt},
    {"2024-05-10T18:30Z", std::nullopt},   // no zones: nothing after the time
    {"2024-05-10T", std::nullopt},
    {" 2024-05-10", std::nullopt},
    {"0000-01-01", std::nullopt},
    {"", std::nullopt},
};

TEST_P(IsoRead, ReadsExactlyTheIsoForms)
{
    const ReadCase &c = GetParam();
    EXPECT_EQ(parseIsoDateTime(c.text), c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Iso, IsoRead, testing::ValuesIn(kReadCases));

TEST(IsoDateTime, TimesReadBackToTheMillisecond)
{
    // Every minute of a day, and a spread of odd milliseconds: written and read back, the
    // same double.
    for (unsigned minute = 0; minute < 24 * 60; ++minute) {
        const DateTime time = encodeTime(minute / 60, minute % 60, minute % 60, (minute * 37) % 1000);
        EXPECT_EQ(parseIsoTime(formatIsoTime(time)), time) << formatIsoTime(time);
    }
    EXPECT_EQ(parseIsoTime("18:30"), encodeTime(18, 30, 0));
    EXPECT_EQ(parseIsoTime("18:30:00.5"), std::nullopt);
    EXPECT_EQ(parseIsoTime("8:30"), std::nullopt);
}

} // namespace
} // namespace kestrun
