// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The application's style, with the icon of the bars' extension button (the "»" that a
// menu bar or toolbar shows when it is too short for its items) made when it is first
// drawn rather than when it is asked for. Every menu bar and toolbar asks for it when it
// is built; Qt's common style reads it from an image file, and reading the first image
// file of a program makes the image reader load every image-format plugin (GIF, ICO,
// JPEG, SVG) to ask whether one of them reads PNG. The icon drawn is the base style's.
class LazyIconStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The platform's default style, as QApplication would choose it.
    LazyIconStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
