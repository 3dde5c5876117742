// SPDX-License-Identifier: MIT
#include "ui/chart/contrast.h"

#include <cmath>

namespace {

double linear(double channel)
{
    // The sRGB transfer curve undone, so the weights below add up light in linear terms.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to each keeps black finite: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QColor withContrast(const QColor &color, const QColor &background, double ratio)
{
    if (contrastRatio(color, background) >= ratio)
        return color;
    // Heads toward white or black, whichever stands further from the background, as only that end
    // can reach the highest ratios.
    const bool lighter = contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background);
    const QColor hsl = color.toHsl();
    // The lightness closest to the colour's own that reaches the ratio, found by halving.
    double near = hsl.lightnessF(), far = lighter ? 1.0 : 0.0;
    const auto at = [&](double lightness) {
        return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, color.alphaF());
    };
    // If even the end of that direction falls short, the end itself is the closest the colour can
    // get.
    if (contrastRatio(at(far), background) < ratio)
        return at(far).toRgb();
    // Throughout, far reaches the ratio and near does not; 24 halvings shrink the gap between them
    // below one sixteen-millionth of the lightness range.
    for (int step = 0; step < 24; ++step) {
        const double middle = (near + far) / 2;
        (contrastRatio(at(middle), background) >= ratio ? far : near) = middle;
    }
    return at(far).toRgb();
}
