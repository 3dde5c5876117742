// SPDX-License-Identifier: MIT
#include "core/progressfigures.h"

#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrun {
namespace {

using namespace progresstest;

// The crew's linepipe length is the one length of its figures: its entries are resolved
// with it, and the rates and the forecast from progress count its joints with it too.
TEST(ProgressFigures, EveryFigureTakesTheCrewsLinepipeLength)
{
    CrewStart start = crewStart();
    start.pipeLength = 25;
    const std::vector<ProgressEntry> entries = tenDays();
    const std::vector<Milestone> milestones{{"Valve", 24, MilestoneKind::Valve, std::nullopt}};
    ProgressInputs inputs;
    inputs.start = start;
    inputs.entries = entries;
    inputs.milestones = milestones;
    const ProgressFigures figures = computeProgressFigures(inputs);

    // 490 joints of 25 m from KP 10: KP 22.25.
    EXPECT_DOUBLE_EQ(figures.entries.back().kp, 22.25);
    // To date 450 joints in 9 days, 50 a day: 1.25 km; the last 7 days 340 joints, 8.5 km.
    EXPECT_DOUBLE_EQ(figures.rates.toDate->kmPerDay, 1.25);
    EXPECT_DOUBLE_EQ(figures.rates.lastSevenDays->kmPerDay, 8.5 / 7);
    ASSERT_TRUE(figures.forecastFromProgress);
    EXPECT_EQ(figures.forecastFromProgress->PipeLength, 25);
    // KP 24 is 1.75 km, 70 joints on at 10080 / 340 minutes a joint: 2075.29 minutes,
    // 1 day 10:35:17.6 after 10 May 18:00.
    ASSERT_TRUE(figures.milestones[0].forecast);
    EXPECT_NEAR(*figures.milestones[0].forecast, may(12) + (4 + 35.0 / 60 + 17.647 / 3600) / 24, 1e-3 / 86400);
}

} // namespace
} // namespace kestrun
