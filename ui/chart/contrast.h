// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

// How far two colours stand apart to the eye: the contrast ratio of their relative
// luminances, from 1 (the same) to 21 (black on white), as the accessibility guidelines
// for the web define it. Alpha is not counted.
double contrastRatio(const QColor &a, const QColor &b);

// The colour with its hue and saturation kept, made lighter or darker (whichever can
// stand further from the background) until its contrast with the background reaches
// `ratio`, as far as white or black allow. A colour that already has it is returned as it
// is. A picture drawn in it stays readable in light and dark palettes alike.
QColor withContrast(const QColor &color, const QColor &background, double ratio);

// The colour with the given alpha (0 transparent to 255 opaque).
QColor withAlpha(QColor color, int alpha);
