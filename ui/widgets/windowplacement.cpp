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

int storedCoordinate(int value)
{
    return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QRect besideFrame(const QRect &over, QSize frame, QSize smallest, const QRect &area)
{
    // Right of `over`, left of it, below it, above it.
    enum class Side { Right, Left, Below, Above };
    constexpr Side kSides[] = {Side::Right, Side::Left, Side::Below, Side::Above};
    const auto room = [&](Side side) {
        switch (side) {
        case Side::Right: return area.right() - over.right();
        case Side::Left: return over.left() - area.left();
        case Side::Below: return area.bottom() - over.bottom();
        case Side::Above: return over.top() - area.top();
        }
        return 0;
    };
    const auto across = [](Side side) { return side == Side::Right || side == Side::Left; };
    // A frame of the given size against that side, top (or left) edges level, pulled into
    // the area.
    const auto placedOn = [&](Side side, QSize size) {
        QRect placed(over.topLeft(), size);
        switch (side) {
        case Side::Right: placed.moveLeft(over.right() + 1); break;
        case Side::Left: placed.moveRight(over.left() - 1); break;
        case Side::Below: placed.moveTop(over.bottom() + 1); break;
        case Side::Above: placed.moveBottom(over.top() - 1); break;
        }
        return pulledInto(placed, area);
    };
    // Beside it whole, or else made smaller to fit the room, but not below its smallest.
    for (const bool shrink : {false, true}) {
        for (const Side side : kSides) {
            QSize size = frame;
            int &limited = across(side) ? size.rwidth() : size.rheight();
            if (limited > room(side)) {
                if (!shrink || room(side) < (across(side) ? smallest.width() : smallest.height()))
                    continue;
                limited = room(side);
            }
            const QRect placed = placedOn(side, size);
            if (!placed.intersects(over))
                return placed;
        }
    }
    // No room beside it: at its smallest, the place that covers least of it.
    QRect best;
    qint64 leastCovered = std::numeric_limits<qint64>::max();
    for (const Side side : kSides) {
        const QRect placed = placedOn(side, smallest.boundedTo(frame));
        const QRect covered = placed.intersected(over);
        const qint64 amount = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (amount < leastCovered) {
            best = placed;
            leastCovered = amount;
        }
    }
    return best;
}

QRect pulledInto(QRect rect, const QRect &area)
{
    rect.moveLeft(std::max(std::min(rect.left(), area.left() + area.width() - rect.width()), area.left()));
    rect.moveTop(std::max(std::min(rect.top(), area.top() + area.height() - rect.height()), area.top()));
    return rect;
}

QRect keptWithin(const QRect &client, const QMargins &frame, const QRect &area)
{
    const QSize room = area.size().shrunkBy(frame);
    const QRect outer(client.topLeft() - QPoint(frame.left(), frame.top()), client.size().boundedTo(room).grownBy(frame));
    return pulledInto(outer, area).marginsRemoved(frame);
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
    const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize()).grownBy(margins);
    const QRect frame = besideFrame(overFrame, client.size().grownBy(margins), smallest, area);
    // The client area set directly: a frame position given before the window is framed may
    // be taken for the client's, which would put the window a caption lower.
    window->setGeometry(frame.marginsRemoved(margins));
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
    const QPoint centred(over.left() + (over.width() - frame.width()) / 2,
                         over.top() + (over.height() - frame.height()) / 2);
    return pulledInto(QRect(centred, frame), area).topLeft();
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
