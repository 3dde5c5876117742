// SPDX-License-Identifier: MIT
#include "ui/chart/chartmapping.h"

#include <gtest/gtest.h>

namespace {

// A plot 100 px right of the origin, 600 x 300, showing 1 January 2006 00:00 to
// 3 January 00:00 (two days) and KP 0 to 3.
constexpr double kDay = 38718; // 1 January 2006
const ChartMapping kMap(QRectF(100, 50, 600, 300), kDay, kDay + 2, 0, 3);

struct PointCase {
    const char *name;
    double time, value;
    double x, y;
};

class MappingPoints : public testing::TestWithParam<PointCase> {};

TEST_P(MappingPoints, LandOnTheirPixelAndReadBack)
{
    const PointCase &c = GetParam();
    EXPECT_DOUBLE_EQ(kMap.x(c.time), c.x);
    EXPECT_DOUBLE_EQ(kMap.y(c.value), c.y);
    EXPECT_NEAR(kMap.timeAt(c.x), c.time, 1e-9);
    EXPECT_NEAR(kMap.valueAt(c.y), c.value, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, MappingPoints,
    testing::Values(PointCase{"FirstMomentLowestValueAtBottomLeft", kDay, 0, 100, 350},
                    PointCase{"LastMomentHighestValueAtTopRight", kDay + 2, 3, 700, 50},
                    PointCase{"NoonOfTheFirstDay", kDay + 0.5, 1.5, 250, 200},
                    PointCase{"BeforeTheRangeLandsLeftOfThePlot", kDay - 1, -3, -200, 650},
                    PointCase{"NineOClockKpOne", kDay + 0.375, 1, 212.5, 250}),
    [](const auto &info) { return std::string(info.param.name); });

struct ViewCase {
    const char *name;
    ChartMapping result;
    double timeFrom, timeTo, valueLow, valueHigh;
};

class MappingViews : public testing::TestWithParam<ViewCase> {};

TEST_P(MappingViews, GiveTheRanges)
{
    const ViewCase &c = GetParam();
    EXPECT_NEAR(c.result.timeFrom(), c.timeFrom, 1e-9);
    EXPECT_NEAR(c.result.timeTo(), c.timeTo, 1e-9);
    EXPECT_NEAR(c.result.valueLow(), c.valueLow, 1e-12);
    EXPECT_NEAR(c.result.valueHigh(), c.valueHigh, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, MappingViews,
    testing::Values(
        // Zooming in by 2 at x = 250 (noon of day one): noon stays at x = 250.
        ViewCase{"ZoomInAroundNoon", kMap.zoomedTime(2, 250), kDay + 0.25, kDay + 1.25, 0, 3},
        ViewCase{"ZoomOutAroundTheLeftEdge", kMap.zoomedTime(0.5, 100), kDay, kDay + 4, 0, 3},
        // Dragging 300 px right and 100 px down shows a day earlier and one km higher.
        ViewCase{"DragRightAndDown", kMap.panned(300, 100), kDay - 1, kDay + 1, 1, 4},
        ViewCase{"OtherPlotKeepsTheRanges", kMap.withPlot(QRectF(0, 0, 10, 10)), kDay, kDay + 2, 0, 3},
        // An empty range is widened around its middle: one minute, 0.001 in value.
        ViewCase{"EmptyRangesAreWidened", ChartMapping(QRectF(0, 0, 100, 100), kDay, kDay, 5, 5),
                 kDay - 0.5 / 1440, kDay + 0.5 / 1440, 4.9995, 5.0005}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MappingZoom, AnchorStaysUnderTheCursor)
{
    for (const double x : {100.0, 333.0, 700.0})
        for (const double factor : {0.3, 1.25, 8.0})
            EXPECT_NEAR(kMap.zoomedTime(factor, x).timeAt(x), kMap.timeAt(x), 1e-9) << x << " " << factor;
}

} // namespace
