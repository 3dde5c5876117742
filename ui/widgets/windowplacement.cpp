// SPDX-License-Identifier: MIT
#include "ui/widgets/windowplacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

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

// The frame a window has. A window manager frames a window only once it is mapped: a window
// that is not framed yet borrows the frame of the window it stands with, or else of its
// parent's window.
QMargins expectedFrame(const QWidget *window, const QWidget *with)
{
    QMargins margins = frameMargins(window);
    const QWidget *framed = with ? with->window() : window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (margins.isNull() && framed && framed->isVisible())
        margins = frameMargins(framed);
    return margins;
}

QScreen *screenOf(const QRect &rect, const QWidget *fallback)
{
    if (QScreen *screen = QGuiApplication::screenAt(rect.center()))
        return screen;
    if (fallback && fallback->screen())
        return fallback->screen();
    return QGuiApplication::primaryScreen();
}

// The size a window will have once shown: a window not shown yet may be smaller than its
// layout's minimum, which the show then enforces.
QSize shownSize(const QWidget *window)
{
    return window->size().expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
}

} // namespace

QPoint besideTopLeft(const QRect &over, QSize frame, const QRect &area)
{
    // Right of `over`, left of it, below it, above it; each pulled into the area. The first
    // that covers none of `over`, or else the one that covers least of it.
    const QPoint candidates[] = {
        {over.right() + 1, over.top()},
        {over.left() - frame.width(), over.top()},
        {over.left(), over.bottom() + 1},
        {over.left(), over.top() - frame.height()},
    };
    QPoint best;
    qint64 leastCovered = std::numeric_limits<qint64>::max();
    for (const QPoint &candidate : candidates) {
        QRect placed(candidate, frame);
        placed.moveLeft(std::max(std::min(placed.left(), area.left() + area.width() - frame.width()), area.left()));
        placed.moveTop(std::max(std::min(placed.top(), area.top() + area.height() - frame.height()), area.top()));
        const QRect covered = placed.intersected(over);
        const qint64 amount = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (amount < leastCovered) {
            best = placed.topLeft();
            leastCovered = amount;
        }
        if (amount == 0)
            break;
    }
    return best;
}

QRect keptWithin(const QRect &client, const QMargins &frame, const QRect &area)
{
    const QSize room = area.size().shrunkBy(frame);
    QRect outer(client.topLeft() - QPoint(frame.left(), frame.top()), client.size().boundedTo(room).grownBy(frame));
    outer.moveLeft(std::max(std::min(outer.left(), area.left() + area.width() - outer.width()), area.left()));
    outer.moveTop(std::max(std::min(outer.top(), area.top() + area.height() - outer.height()), area.top()));
    return outer.marginsRemoved(frame);
}

void placeWindowBeside(QWidget *window, const QWidget *over)
{
    const QMargins margins = expectedFrame(window, over);
    // The owner's frame as its window reports it now: the widget's own frame geometry may
    // hold a frame from before the window manager framed it.
    const QWidget *owner = over->window();
    const QRect overFrame = owner->geometry().marginsAdded(frameMargins(owner));
    const QScreen *screen = screenOf(overFrame, over);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect client = keptWithin(QRect(QPoint(), shownSize(window)), margins, area);
    window->resize(client.size());
    const QPoint frameTopLeft = besideTopLeft(overFrame, client.size().grownBy(margins), area);
    window->move(frameTopLeft);
}

void keepWindowOnScreen(QWidget *window)
{
    const QMargins margins = expectedFrame(window, nullptr);
    const QScreen *screen = screenOf(window->geometry(), window);
    if (!screen)
        return;
    const QRect shown(window->geometry().topLeft(), shownSize(window));
    const QRect kept = keptWithin(shown, margins, screen->availableGeometry());
    if (kept != window->geometry())
        window->setGeometry(kept);
}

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
    const QMargins margins = expectedFrame(window, owner);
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
