// SPDX-License-Identifier: MIT
#include "core/milestonearrivals.h"

#include "core/progressentries.h"
#include "core/progressforecast.h"
#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrun {
namespace {

using namespace progresstest;

constexpr double kOneMs = 1.0 / 86'400'000;

TEST(MilestoneArrivals, PassedForecastPlannedAndDue)
{
    const auto entries = tenDaysResolved();
    const ProgressPlan thePlan = plan();
    const std::vector<Milestone> milestones{
        {"Road", 12.0, MilestoneKind::Crossing, may(5)},
        {"River", 17.125, MilestoneKind::Crossing, may(12) + 0.5},
        {"Valve 3", 16.125, MilestoneKind::Valve, std::nullopt},
    };
    MilestoneBasis basis;
    basis.entries = entries;
    basis.forecast = forecastParameters(entries.back(), *achievedRates(entries, 12.5, {}).lastSevenDays, 12.5);
    basis.plan = &thePlan;
    const auto arrivals = milestoneArrivals(milestones, basis);
    ASSERT_EQ(arrivals.size(), 3u);

    // KP 12 was first reached by the shift of 4 May (12.375): six hours before it was due.
    EXPECT_EQ(arrivals[0].passedBy, 3u);
    EXPECT_EQ(arrivals[0].passedAt, may(4) + 0.75);
    EXPECT_FALSE(arrivals[0].forecast);
    EXPECT_NEAR(*arrivals[0].daysBeforeDue, 0.25, kOneMs);
    // The plan: 160 joints × 30 minutes = 80 hours after 1 May 06:00, 4 May 14:00.
    EXPECT_NEAR(*arrivals[0].planned, may(4) + 14.0 / 24, kOneMs);

    // Not reached: forecast 12 May 09:31:45.882 (80 joints at 10080 / 340 minutes), due
    // at noon: 2.470588 hours early. Planned after 570 joints, 285 hours: 13 May 03:00.
    EXPECT_FALSE(arrivals[1].passedBy);
    EXPECT_NEAR(*arrivals[1].forecast, may(12) + (9 + 0.529411764705882) / 24, kOneMs);
    EXPECT_NEAR(*arrivals[1].daysBeforeDue, (12 - 9.529411764705882) / 24, kOneMs);
    EXPECT_NEAR(*arrivals[1].planned, may(13) + 3.0 / 24, kOneMs);

    // Exactly at the latest entry's KP: passed by it; no due date, no difference.
    EXPECT_EQ(arrivals[2].passedBy, 9u);
    EXPECT_FALSE(arrivals[2].daysBeforeDue);
}

TEST(MilestoneArrivals, PlannedAtTheBaselineBeforeTheDelays)
{
    // The plan stands at KP 10 from 1 May 06:00 through its 12 hours of delay; a joint on
    // it lays after them.
    const ProgressPlan delayed = plan(12);
    const std::vector<Milestone> milestones{{"Start valve", 10, MilestoneKind::Valve, std::nullopt},
                                            {"Next weld", 10.0125, MilestoneKind::Other, std::nullopt}};
    MilestoneBasis basis;
    basis.plan = &delayed;
    const auto arrivals = milestoneArrivals(milestones, basis);
    EXPECT_NEAR(*arrivals[0].planned, kMay1 + 0.25, kOneMs);
    EXPECT_NEAR(*arrivals[1].planned, kMay1 + 0.25 + 12.5 / 24, kOneMs);
}

TEST(MilestoneArrivals, WithoutEntriesPlanOrForecast)
{
    const std::vector<Milestone> milestones{{"Tie-in", 11, MilestoneKind::TieIn, may(2)}};
    const auto arrivals = milestoneArrivals(milestones, MilestoneBasis{});
    EXPECT_FALSE(arrivals[0].passedBy);
    EXPECT_FALSE(arrivals[0].forecast);
    EXPECT_FALSE(arrivals[0].planned);
    EXPECT_FALSE(arrivals[0].daysBeforeDue);
}

TEST(MilestoneArrivals, FallingKps)
{
    // Laying towards falling KPs from KP 10: 40 joints a day reach 9.5, 9.0, 8.5.
    const std::vector entries{joints(1, 40), joints(2, 40), joints(3, 40)};
    const auto resolved = resolveEntries(crewStart(LayingDirection::Decreasing), entries);
    const std::vector<Milestone> milestones{{"Passed", 9.2, MilestoneKind::Other, std::nullopt},
                                            {"Ahead", 8.0, MilestoneKind::Other, std::nullopt}};
    MilestoneBasis basis;
    basis.entries = resolved;
    basis.direction = LayingDirection::Decreasing;
    // From the window's rows: 40 joints a day from 3 May 18:00 (36 minutes each).
    basis.forecast = forecastParameters(resolved.back(), 36, 12.5);
    const auto arrivals = milestoneArrivals(milestones, basis);
    EXPECT_EQ(arrivals[0].passedBy, 1u);
    // 0.5 km is 40 joints, one day.
    EXPECT_NEAR(*arrivals[1].forecast, may(4) + 0.75, kOneMs);
}

TEST(MilestoneArrivals, BehindTheStartPassedBeforeTheRecord)
{
    // The crew began at KP 10: a milestone at 9.9 (or at the start itself) was passed
    // before the first entry, not by it; one at 10.3 was passed by the first entry.
    const auto entries = tenDaysResolved();
    const CrewStart start = crewStart();
    const std::vector<Milestone> milestones{{"Behind", 9.9, MilestoneKind::Other, may(1)},
                                            {"AtTheStart", 10, MilestoneKind::Other, std::nullopt},
                                            {"First day", 10.3, MilestoneKind::Other, std::nullopt}};
    MilestoneBasis basis;
    basis.start = &start;
    basis.entries = entries;
    const auto arrivals = milestoneArrivals(milestones, basis);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(arrivals[i].passedBeforeStart);
        EXPECT_FALSE(arrivals[i].passedBy);
        EXPECT_EQ(arrivals[i].passedAt, start.moment());
    }
    // Due at midnight of 1 May, passed by 06:00 at the latest: a quarter of a day late.
    EXPECT_NEAR(*arrivals[0].daysBeforeDue, -0.25, kOneMs);
    EXPECT_FALSE(arrivals[2].passedBeforeStart);
    EXPECT_EQ(arrivals[2].passedBy, 0u);
}

TEST(MilestoneKinds, KeysReadInAnyCase)
{
    for (const MilestoneKindRow &row : kMilestoneKinds)
        EXPECT_EQ(milestoneKindFromKey(row.key), row.kind);
    EXPECT_EQ(milestoneKindFromKey("Test Section End"), MilestoneKind::TestSectionEnd);
    EXPECT_EQ(milestoneKindFromKey("TIE-IN"), MilestoneKind::TieIn);
    EXPECT_FALSE(milestoneKindFromKey("tie in"));
    EXPECT_FALSE(milestoneKindFromKey(""));
}

} // namespace
} // namespace kestrun
