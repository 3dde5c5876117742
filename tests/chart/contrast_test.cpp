// SPDX-License-Identifier: MIT
#include "ui/chart/contrast.h"

#include <gtest/gtest.h>

namespace {

// The ratio ignores argument order and runs from 1 for equal colours to 21 for black against
// white. Grey 119 on white falls just under 4.5.
TEST(ContrastRatio, KnownAnswers)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(119, 119, 119), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::red, Qt::red), 1.0, 1e-9);
}

struct ContrastCase {
    const char *name;
    QColor color, background;
};

class WithContrast : public testing::TestWithParam<ContrastCase> {};

// The colour is moved until it reaches a 4.5 ratio against the background. Hue is checked within 2
// degrees only for colours with saturation, since greys have none. A colour that already meets the
// ratio comes back unchanged.
TEST_P(WithContrast, ReachesTheRatioKeepingTheHue)
{
    const ContrastCase &c = GetParam();
    const QColor result = withContrast(c.color, c.background, 4.5);
    EXPECT_GE(contrastRatio(result, c.background), 4.5);
    if (c.color.hslSaturation() > 0)
        EXPECT_NEAR(result.hslHue(), c.color.hslHue(), 2);
    if (contrastRatio(c.color, c.background) >= 4.5)
        EXPECT_EQ(result, c.color);
}

// Rows cover lightening on dark backgrounds, darkening on white, a grey on a nearly equal grey,
// and a colour already above the ratio.
INSTANTIATE_TEST_SUITE_P(Table, WithContrast,
    testing::Values(ContrastCase{"BlueOnDarkGreyLightened", QColor(0, 0, 255), QColor(25, 25, 25)},
                    ContrastCase{"OrangeOnWhiteDarkened", QColor(255, 165, 0), Qt::white},
                    ContrastCase{"OrangeOnDarkFusionBase", QColor(230, 97, 0), QColor(42, 42, 42)},
                    ContrastCase{"GreyOnMidGrey", QColor(128, 128, 128), QColor(118, 118, 118)},
                    ContrastCase{"AlreadyEnoughUnchanged", QColor(0, 0, 192), Qt::white}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
