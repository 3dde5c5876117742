// SPDX-License-Identifier: MIT
#include "ui/widgets/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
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

void placeWindowBeside(QWidget *window, const QWidget *over, QSize smallest)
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
    QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (smallest.isValid())
        least = least.expandedTo(smallest);
    const QRect frame = besideFrame(overFrame, client.size().grownBy(margins), least.grownBy(margins), area);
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

WindowPlacement::WindowPlacement(QWidget *window, Opening opening, const QWidget *owner)
    : QObject(window), m_window(window), m_opening(opening), m_owner(owner)
{
    window->installEventFilter(this);
}

void WindowPlacement::setRestoredOuterSize(QSize outer)
{
    m_restoredOuterSize = outer;
    applyRestoredSize();
}

void WindowPlacement::setStoredGeometry(const QRect &geometry)
{
    if (!geometry.isValid())
        return;
    m_window->setGeometry(geometry);
    m_placed = true;
}

void WindowPlacement::applyRestoredSize()
{
    // Until the window manager has framed the window its frame reads as nothing, so the
    // first show applies the size again once it is known.
    if (m_restoredOuterSize.width() < 0 && m_restoredOuterSize.height() < 0)
        return;
    const QSize frame(m_frame.left() + m_frame.right(), m_frame.top() + m_frame.bottom());
    QSize outer = frame + m_window->size();
    if (m_restoredOuterSize.width() >= 0)
        outer.setWidth(m_restoredOuterSize.width());
    if (m_restoredOuterSize.height() >= 0)
        outer.setHeight(m_restoredOuterSize.height());
    // A window closed maximised stored the maximised size; it opens as a normal window
    // inside the screen's available area.
    if (const QScreen *screen = m_window->screen())
        outer = outer.boundedTo(screen->availableGeometry().size());
    m_window->resize(outer - frame);
    m_appliedOuterSize = outer;
    m_appliedClientSize = m_window->size();
}

bool WindowPlacement::learnFrame()
{
    // Nothing while the window manager has not framed the window (or is taking the frame
    // away at close).
    const QMargins frame = ::frameMargins(m_window);
    if (frame.isNull())
        return false;
    m_frame = frame;
    return true;
}

QRect WindowPlacement::outerBounds() const
{
    // The client geometry is the window's own; the frame is the last one seen while the
    // window was up. Read at close, the frame itself may be half gone (a 1 x 1 or an inner
    // size came back that way).
    QRect outer = m_window->geometry().marginsAdded(m_frame);
    if (m_awaitingFrame && m_appliedClientSize.isValid() && m_window->size() == m_appliedClientSize)
        outer.setSize(m_appliedOuterSize);
    return outer;
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && !event->spontaneous()) {
        // Sent before the window is mapped: the place given now is the one it maps at.
        if (m_opening == Opening::BesideOwner)
            placeBeforeShow();
        else if (!m_shown)
            firstShow();
        m_shown = true;
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate
               || type == QEvent::WindowStateChange) {
        if (m_awaitingFrame)
            takeFirstFrame();
        else if (m_window->isVisible())
            learnFrame();
    } else if (type == QEvent::Close) {
        // The frame as it is now (a maximised window has a frame of its own), unless the
        // window manager is already taking it away.
        learnFrame();
    }
    return false;
}

void WindowPlacement::placeBeforeShow()
{
    if (m_placed)
        keepWindowOnScreen(m_window);
    else if (m_owner)
        placeWindowBeside(m_window, m_owner, m_smallestBeside);
    m_placed = true;
    settle();
}

void WindowPlacement::firstShow()
{
    // The restored size, centred on the screen. Placed by its client area, never by a
    // frame position: X then keeps the client where it is put (static gravity), whatever
    // frame the platform believes the window has at that moment. Until the frame is known
    // the frame is taken as none.
    learnFrame();
    applyRestoredSize();
    placeCentred();
    m_window->setGeometry(m_centredClient); // also when unchanged: the place is the program's own
    m_placed = true;
    m_awaitingFrame = m_frame.isNull();
    if (!m_awaitingFrame) {
        settle();
        return;
    }
    // The frame arrives with no event of its own when the window manager leaves the window
    // where it asked to be: look for it for a few seconds. Once it is there the window
    // manager may still place the window its own way, shortly after framing it: for a
    // moment longer the window is put back where it belongs.
    auto *look = new QTimer(this);
    look->setInterval(10);
    connect(look, &QTimer::timeout, this, [this, look, looks = 0, settling = 0]() mutable {
        if (++looks > kFrameLooks || settling > kSettleLooks) {
            look->deleteLater();
            settle(); // also when no frame ever came
            return;
        }
        if (m_awaitingFrame)
            takeFirstFrame();
        else if (m_window->isVisible() && ++settling <= kSettleLooks)
            keepFirstPlace();
    });
    look->start();
}

void WindowPlacement::takeFirstFrame()
{
    // Only once the window is mapped: a reparenting window manager maps it after putting it
    // in its frame. The platform keeps the margins it reads until the next configure event,
    // so a look between that event and the reparenting would hold no frame for good.
    const QWindow *handle = m_window->windowHandle();
    if (!m_awaitingFrame || !m_window->isVisible() || !handle || !handle->isExposed() || !learnFrame())
        return;
    // The first frame: the restored outer size again, now as the outer size.
    m_awaitingFrame = false;
    applyRestoredSize();
    placeCentred();
    settle();
    // A window manager that framed the window while another window was active may leave
    // it inactive; the window that has just come up takes the focus, unless a message box
    // is up.
    if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        m_window->activateWindow();
}

void WindowPlacement::placeCentred()
{
    // The client area placed directly, from the frame the window itself reports: the
    // widget's own frame geometry may still hold a frame from before the window manager
    // framed the window.
    const QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint outerTopLeft = centredTopLeft(area, m_window->size().grownBy(m_frame), area);
    m_centredClient = QRect(outerTopLeft + QPoint(m_frame.left(), m_frame.top()), m_window->size());
    if (m_window->geometry() != m_centredClient)
        m_window->setGeometry(m_centredClient);
}

void WindowPlacement::keepFirstPlace()
{
    // Shortly after framing: a changed frame, or a place the window manager chose itself,
    // and the window goes back to its restored outer size, centred.
    const QMargins before = m_frame;
    if (!learnFrame() || m_window->windowState() != Qt::WindowNoState)
        return;
    // A window resized since (by the user) is left as it is.
    if (m_frame == before && m_window->size() != m_appliedClientSize)
        return;
    if (m_frame != before || m_window->geometry() != m_centredClient) {
        applyRestoredSize();
        placeCentred();
    }
}

void WindowPlacement::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    emit firstShowSettled();
}
