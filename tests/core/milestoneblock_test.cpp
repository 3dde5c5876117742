// SPDX-License-Identifier: MIT
#include "core/milestoneblock.h"

#include "core/civildatetime.h"
#include "core/error.h"
#include "progresstestdata.h"
#include "testregionalsettings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace kestrun {
namespace {

using namespace progresstest;

// The header shows 08:30, not 08:31, so times are cut to the minute rather than rounded.
const DateTime kNow = may(12) + encodeTime(8, 30, 59);

// Adds a line break after each line, so the trailing empty line of a block shows as a final "\n".
std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

// A crossing passed on 4 May at the end of the shift, six hours before it was due; a river
// forecast for 12 May 09:31:45, due at noon; a valve without a due date, not reached by
// the plan; a tie-in the forecast does not reach.
TEST(MilestoneBlock, EachMilestoneItsLines)
{
    // The valve's KP 16.1254 appears as 16.125, since KP is shown to three decimals.
    const std::vector<Milestone> milestones{
        {"Road 12", 12.0, MilestoneKind::Crossing, may(5)},
        {"River", 17.125, MilestoneKind::Crossing, may(12) + 0.5},
        {"Valve 3", 16.1254, MilestoneKind::Valve, std::nullopt},
        {"Tie-in West", 9.5, MilestoneKind::TieIn, may(20)},
    };
    // Arrivals match the milestones by index. The tie-in's entry keeps every optional empty, and
    // each shows as "none", though its own due date still appears.
    std::vector<MilestoneArrival> arrivals(4);
    arrivals[0].passedBy = 3;
    arrivals[0].passedAt = may(4) + encodeTime(18, 0, 0);
    arrivals[0].planned = may(4) + encodeTime(14, 0, 0);
    // 0.25 is shown as 0.3: a value exactly halfway rounds away from zero.
    arrivals[0].daysBeforeDue = 0.25;
    arrivals[1].forecast = may(12) + encodeTime(9, 31, 45);
    arrivals[1].planned = may(13) + encodeTime(3, 0, 0);
    arrivals[1].daysBeforeDue = 0.1029;
    // 23:59:59 is shown as 23:59, another case of cutting to the minute.
    arrivals[2].forecast = may(11) + encodeTime(23, 59, 59);

    // A set passedAt gives a Passed line and otherwise a Forecast line. The Due line comes from
    // the milestone itself, not from the arrival.
    EXPECT_EQ(joined(RenderMilestoneBlock(milestones, arrivals, "Kestrun", kNow, RegionalSettings{})),
              "Kestrun || 12 May 2024 08:30\n"
              "------------------------------ Milestones\n"
              "Milestone       : Road 12 (Crossing)\n"
              "KP              : 12.000\n"
              "Passed          : 04 May 2024 18:00\n"
              "Plan            : 04 May 2024 14:00\n"
              "Due             : 05 May 2024 00:00\n"
              "Difference      : 0.3 days early\n"
              "Milestone       : River (Crossing)\n"
              "KP              : 17.125\n"
              "Forecast        : 12 May 2024 09:31\n"
              "Plan            : 13 May 2024 03:00\n"
              "Due             : 12 May 2024 12:00\n"
              "Difference      : 0.1 days early\n"
              "Milestone       : Valve 3 (Valve)\n"
              "KP              : 16.125\n"
              "Forecast        : 11 May 2024 23:59\n"
              "Plan            : none\n"
              "Due             : none\n"
              "Difference      : none\n"
              "Milestone       : Tie-in West (Tie-in)\n"
              "KP              : 9.500\n"
              "Forecast        : none\n"
              "Plan            : none\n"
              "Due             : 20 May 2024 00:00\n"
              "Difference      : none\n"
              "\n");
}

TEST(MilestoneBlock, NoMilestones)
{
    // An empty list still produces the header and one "none" line.
    EXPECT_EQ(joined(RenderMilestoneBlock({}, {}, "Kestrun", kNow, RegionalSettings{})),
              "Kestrun || 12 May 2024 08:30\n"
              "------------------------------ Milestones\n"
              "Milestone       : none\n"
              "\n");
}

struct DifferenceCase {
    const char *name;
    double daysBeforeDue;
    const char *shown;

    // Lets gtest print only the case name for a failing case.
    friend void PrintTo(const DifferenceCase &c, std::ostream *os) { *os << c.name; }
};

class MilestoneBlockDifference : public testing::TestWithParam<DifferenceCase> {};

TEST_P(MilestoneBlockDifference, ShownEarlyLateOrOnTime)
{
    const std::vector<Milestone> milestones{{"M", 1, MilestoneKind::Other, may(3)}};
    std::vector<MilestoneArrival> arrivals(1);
    arrivals[0].forecast = may(2);
    arrivals[0].daysBeforeDue = GetParam().daysBeforeDue;
    const auto lines = RenderMilestoneBlock(milestones, arrivals, "Kestrun", kNow, RegionalSettings{});
    // Nine lines for one milestone: header, rule, six value lines and the closing empty line.
    // Index 7 is Difference.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7], std::string("Difference      : ") + GetParam().shown);
}

// Days are shown to one decimal. Values that round to 0.0, such as ±0.049, read "on time", while
// ±0.05 rounds away to 0.1.
INSTANTIATE_TEST_SUITE_P(
    Days, MilestoneBlockDifference,
    testing::Values(DifferenceCase{"HalfwayRoundsAway", 0.25, "0.3 days early"},
                    DifferenceCase{"Late", -1.5, "1.5 days late"},
                    DifferenceCase{"LateHalfwayRoundsAway", -0.05, "0.1 days late"},
                    DifferenceCase{"JustEarlyIsOnTime", 0.049, "on time"},
                    DifferenceCase{"JustLateIsOnTime", -0.049, "on time"},
                    DifferenceCase{"Exactly", 0.0, "on time"},
                    DifferenceCase{"Weeks", 20.0, "20.0 days early"}),
    [](const testing::TestParamInfo<DifferenceCase> &info) { return std::string(info.param.name); });

TEST(MilestoneBlock, RegionalForms)
{
    const std::vector<Milestone> milestones{{"Bahn", 12.5, MilestoneKind::Crossing, encodeDate(2024, 3, 1)}};
    std::vector<MilestoneArrival> arrivals(1);
    arrivals[0].forecast = encodeDate(2024, 3, 2) + encodeTime(7, 5, 0);
    // -1 day minus 07:05 is about -1.295 days, which is shown as "1,3 days late".
    arrivals[0].daysBeforeDue = -1.0 - encodeTime(7, 5, 0);
    const auto lines = RenderMilestoneBlock(milestones, arrivals, "Kestrun", encodeDate(2024, 3, 1),
                                            testsettings::fullStopTime());
    EXPECT_EQ(lines[0], "Kestrun || 01 Mär 2024 00.00");
    EXPECT_EQ(lines[3], "KP              : 12,500");
    EXPECT_EQ(lines[4], "Forecast        : 02 Mär 2024 07.05");
    EXPECT_EQ(lines[7], "Difference      : 1,3 days late");
}

// A name from a file written elsewhere may hold a tab or a line break: the block keeps
// one line per value.
TEST(MilestoneBlock, NameOnOneLine)
{
    // Both the line break and the tab become single spaces.
    const std::vector<Milestone> milestones{{"Road\nA\t1", 1, MilestoneKind::Crossing, std::nullopt}};
    const std::vector<MilestoneArrival> arrivals(1);
    const auto lines = RenderMilestoneBlock(milestones, arrivals, "Kestrun", kNow, RegionalSettings{});
    EXPECT_EQ(lines[2], "Milestone       : Road A 1 (Crossing)");
}

// A milestone at or behind the crew's start was passed before the record began: the block
// says so, rather than naming the start as the moment it was passed.
TEST(MilestoneBlock, PassedBeforeTheStart)
{
    const std::vector<Milestone> milestones{{"Tie-in East", 9.5, MilestoneKind::TieIn, std::nullopt}};
    std::vector<MilestoneArrival> arrivals(1);
    arrivals[0].passedAt = may(1) + encodeTime(6, 0, 0);
    arrivals[0].passedBeforeStart = true;
    const auto lines = RenderMilestoneBlock(milestones, arrivals, "Kestrun", kNow, RegionalSettings{});
    // passedAt is still shown, with wording that marks it as the start of the record.
    EXPECT_EQ(lines[4], "Passed          : before the start of 01 May 2024 06:00");
}

TEST(MilestoneBlock, Refusals)
{
    const std::vector<Milestone> milestones{{"M", 1, MilestoneKind::Other, std::nullopt}};
    // An arrivals list shorter than the milestones is refused.
    EXPECT_THROW(RenderMilestoneBlock(milestones, {}, "Kestrun", kNow, RegionalSettings{}), Error);
    std::vector<MilestoneArrival> arrivals(1);
    arrivals[0].forecast = 3'000'000.0; // beyond the year 9999
    EXPECT_THROW(RenderMilestoneBlock(milestones, arrivals, "Kestrun", kNow, RegionalSettings{}), Error);
}

} // namespace
} // namespace kestrun
