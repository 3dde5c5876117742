// SPDX-License-Identifier: MIT
#include "ui/widgets/windowplacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Asked of the window itself: the widget's frameGeometry() keeps the frame it saw at the
// last move or resize, which may be from before the window manager framed the window. None
// before the window exists or while it is not framed; a frame never has a negative side.
QMargins frameMargins(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (!handle)
        return {};
    const QMargins frame = handle->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return {};
    return frame;
}

} // namespace

QPoint centredTopLeft(const QRect &over, QSize frame, const QRect &area)
{
    int x = over.left() + (over.width() - frame.width()) / 2;
    int y = over.top() + (over.height() - frame.height()) / 2;
    x = std::max(std::min(x, area.left() + area.width() - frame.width()), area.left());
    y = std::max(std::min(y, area.top() + area.height() - frame.height()), area.top());
    return {x, y};
}

void centreWindow(QWidget *window, const QWidget *over)
{
    const QWidget *owner = over && over->isVisible() ? over->window() : nullptr;
    QMargins margins = frameMargins(window);
    // A window manager frames a window only once it is mapped: a window that is not framed
    // yet borrows the frame of the window it stands over, or else of its parent's window.
    const QWidget *framed = owner ? owner : window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (margins.isNull() && framed && framed->isVisible())
        margins = frameMargins(framed);
    QScreen *screen = nullptr;
    QRect overFrame;
    if (owner) {
        overFrame = owner->frameGeometry();
        screen = QGuiApplication::screenAt(overFrame.center());
        if (!screen)
            screen = owner->screen();
    } else {
        screen = window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!owner)
        overFrame = area;
    // move() places the frame's top left corner.
    window->move(centredTopLeft(overFrame, window->size().grownBy(margins), area));
}
