// SPDX-License-Identifier: MIT
#include "ui/chart/clipping.h"

#include <gtest/gtest.h>

namespace {

// The plot: (100, 50) to (500, 350).
const QRectF kPlot(100, 50, 400, 300);

// inside is empty when no part of the line touches the plot.
struct LineCase {
    const char *name;
    QLineF line;
    std::optional<QLineF> inside;
};

class ClippedLine : public testing::TestWithParam<LineCase> {};

TEST_P(ClippedLine, KeepsThePartInsideThePlot)
{
    const LineCase &c = GetParam();
    const std::optional<QLineF> part = clippedLine(c.line, kPlot);
    // Comparing presence with ASSERT stops the test before the dereferences below when only one
    // side has a value.
    ASSERT_EQ(part.has_value(), c.inside.has_value());
    if (!part)
        return;
    EXPECT_NEAR(part->x1(), c.inside->x1(), 1e-6);
    EXPECT_NEAR(part->y1(), c.inside->y1(), 1e-6);
    EXPECT_NEAR(part->x2(), c.inside->x2(), 1e-6);
    EXPECT_NEAR(part->y2(), c.inside->y2(), 1e-6);
}

// The plot spans x 100 to 500 and y 50 to 350. The diagonal has slope 0.75, so it meets x = 100 at
// y = 50 and x = 500 at y = 350, two corners. Past a corner, slope 2/3 reaches y = 50 at x = 525,
// right of the plot, so nothing remains. Points on an edge count as inside.
INSTANTIATE_TEST_SUITE_P(Table, ClippedLine,
    testing::Values(
        LineCase{"WhollyInsideUnchanged", {150, 100, 450, 300}, QLineF(150, 100, 450, 300)},
        LineCase{"AcrossFromLeftToRight", {0, 200, 600, 200}, QLineF(100, 200, 500, 200)},
        LineCase{"RightToLeftKeepsItsDirection", {600, 200, 0, 200}, QLineF(500, 200, 100, 200)},
        LineCase{"DiagonalThroughTwoCorners", {0, -25, 600, 425}, QLineF(100, 50, 500, 350)},
        LineCase{"OneEndInside", {300, 200, 300, 1000}, QLineF(300, 200, 300, 350)},
        // A zoomed view puts the ends millions of pixels away.
        LineCase{"FarEndsOfAZoomedLine", {-1e7, 200, 1e7, 200}, QLineF(100, 200, 500, 200)},
        LineCase{"AlongTheEdgeCounts", {0, 50, 600, 50}, QLineF(100, 50, 500, 50)},
        LineCase{"AboveThePlot", {0, 40, 600, 40}, std::nullopt},
        LineCase{"PastACorner", {450, 0, 600, 100}, std::nullopt},
        LineCase{"APointInside", {200, 200, 200, 200}, QLineF(200, 200, 200, 200)},
        LineCase{"NotANumber", {std::nan(""), 200, 300, 200}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Trace: the segment to (200, 0) crosses y = 50 at x = 175, the climb back crosses it at x = 225,
// and the last segment leaves at x = 500. That gives two runs.
TEST(ClippedPolyline, SplitsIntoTheRunsInside)
{
    // In, out over the top, back in, out at the right.
    const QPolygonF line{{150, 100}, {200, 0}, {250, 100}, {600, 100}};
    const QList<QPolygonF> runs = clippedPolyline(line, kPlot);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (QPolygonF{{150, 100}, {175, 50}}));
    EXPECT_EQ(runs[1], (QPolygonF{{225, 50}, {250, 100}, {500, 100}}));
}

TEST(ClippedPolyline, InsideIsOneRunOutsideIsNone)
{
    const QPolygonF inside{{150, 100}, {200, 200}, {300, 200}};
    EXPECT_EQ(clippedPolyline(inside, kPlot), QList<QPolygonF>{inside});
    // Every point lies left of x = 100, so no run survives.
    EXPECT_TRUE(clippedPolyline(QPolygonF{{0, 0}, {50, 0}, {50, 40}}, kPlot).isEmpty());
}

} // namespace
