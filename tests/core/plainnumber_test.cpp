// SPDX-License-Identifier: MIT
#include "core/plainnumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace kestrun {
namespace {

// A value paired with the exact text formatPlainNumber must give for it.
struct NumberCase {
    double value;
    const char *text;
};

class PlainNumberWritten : public testing::TestWithParam<NumberCase> {};

// The cases show the format: at most 15 significant digits, a full stop, no trailing zeros,
// negative zero as "0", and exponent form for very small or very large magnitudes.
const NumberCase kWritten[] = {
    {12.5, "12.5"},
    {80, "80"},
    {-3.25, "-3.25"},
    {-0.0, "0"},
    {0.1 + 0.2, "0.3"},             // 15 digits hide the last bits of a sum
    {1.0 / 3, "0.333333333333333"},
    {1e-5, "1e-05"},
    {1e16, "1e+16"},
    {123456789012345.0, "123456789012345"},
};

TEST_P(PlainNumberWritten, FifteenDigitsWithAFullStop)
{
    EXPECT_EQ(formatPlainNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(PlainNumber, PlainNumberWritten, testing::ValuesIn(kWritten));

struct ReadCase {
    const char *text;
    // An empty optional marks text the parser must reject.
    std::optional<double> value;
};

class PlainNumberRead : public testing::TestWithParam<ReadCase> {};

// Rejected: comma decimals, grouping spaces, doubled signs, inf, nan, hex, trailing units, and
// 1e400, which overflows a double. Surrounding spaces and a leading plus are accepted.
const ReadCase kRead[] = {
    {"12.5", 12.5},     {"-3", -3.0},        {"+7", 7.0},       {" 4.25 ", 4.25},   {".5", 0.5},
    {"1e3", 1000.0},    {"1E-3", 0.001},     {"12,5", std::nullopt},                 {"1 000", std::nullopt},
    {"", std::nullopt}, {"-", std::nullopt}, {"+-5", std::nullopt},                  {"inf", std::nullopt},
    {"nan", std::nullopt},                   {"1e400", std::nullopt},                {"0x10", std::nullopt},
    {"12.5 m", std::nullopt},
};

TEST_P(PlainNumberRead, OnlyNumbersWithAFullStop)
{
    // Streaming the text names the failing case.
    EXPECT_EQ(parsePlainNumber(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(PlainNumber, PlainNumberRead, testing::ValuesIn(kRead));

} // namespace
} // namespace kestrun
