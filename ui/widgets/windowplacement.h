// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// A stored coordinate or length of a window (a hand-edited settings file may hold any
// integer) brought within what a window can have, so that adding a stored length to a
// stored position, or taking the centre, never overflows: at most QWIDGETSIZE_MAX from 0
// either way. Clamp before building a rectangle from stored values.
int storedCoordinate(int value);

// The top left of a frame of the given size centred over `over`, then pulled into `area`.
// Where the frame does not fit, its left and top edges win: they carry the caption bar
// and the system menu.
QPoint centredTopLeft(const QRect &over, QSize frame, const QRect &area);

// Moves a top-level window so that its frame stands centred over the frame of `over`, or
// over the available area of the screen when `over` is null or hidden, and wholly within
// that screen's available area as far as it fits. Call it before the window is shown (a
// position set while it is being shown may be taken for the client area): its frame
// margins are then taken from `over`, or from its parent's window.
void centreWindow(QWidget *window, const QWidget *over = nullptr);

// Where a frame of the given size stands beside `over` within `area`: to its right, else to
// its left, else below or above it, top edges (or left edges) level and pulled into `area`;
// where it fits on no side whole, on the first side where it fits made smaller, down to
// `smallest`; where it fits on none, at `smallest`, the place that covers least of `over`.
QRect besideFrame(const QRect &over, QSize frame, QSize smallest, const QRect &area);

// The rectangle moved into `area` as little as it takes, its size kept. Where it does not
// fit, its left and top edges win.
QRect pulledInto(QRect rect, const QRect &area);

// The client geometry that keeps a window with the given frame margins wholly within
// `area`: no larger than the area leaves room for, then moved in as little as it takes.
QRect keptWithin(const QRect &client, const QMargins &frame, const QRect &area);

// Places a top-level window that has no place of its own yet beside the frame of `over`
// (the window it belongs with), on that window's screen, wholly within its available area.
// Where it fits beside it only made smaller, it is made no smaller than `smallest` (its
// client size; none: the window's minimum size hint), and covers some of `over` instead.
// Call it before the window is shown.
void placeWindowBeside(QWidget *window, const QWidget *over, QSize smallest = {});

// Keeps a top-level window, at a stored or earlier place, wholly within the available area
// of the screen it stands on (or the primary screen when it stands on none), shrinking it
// where the screen is smaller. Call it before the window is shown.
void keepWindowOnScreen(QWidget *window);

// Keeps a top-level window where it belongs through the window manager's framing, so that
// what a settings file stores comes back: the role KDE's window-config helpers play. It
// watches the window (an event filter); the window needs no code of its own.
//
// A window manager frames a window only once it is mapped, and until then the frame reads
// as nothing. A window that opens centred on the screen at a stored outer size is therefore
// placed by its client area at the first show, looked at until its first frame arrives (a
// few seconds at most), then sized and centred again by real frames; for a moment after
// that it is put back if the window manager framed or placed it its own way.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    enum class Opening {
        // Centred on the screen at the first show, whatever place was stored.
        CentredOnScreen,
        // Beside the owner at the first show unless a place is stored; a stored or earlier
        // place is kept within the screen at every show.
        BesideOwner,
    };

    WindowPlacement(QWidget *window, Opening opening, const QWidget *owner = nullptr);

    // The outer size (frame included) stored at an earlier close; a side below 0 keeps the
    // window's own. Applied at once, within the screen, and again once the frame is known.
    QSize restoredOuterSize() const { return m_restoredOuterSize; }
    void setRestoredOuterSize(QSize outer);
    // A place stored at an earlier close: the window's own rectangle, frame excluded.
    void setStoredGeometry(const QRect &geometry);
    // Whether the window has a place of its own (stored, or from an earlier show).
    bool hasPlace() const { return m_placed; }
    // The smallest client size a window opening beside its owner is made to fit the room
    // there (a window whose contents need their room covers some of its owner rather than
    // show less); none: its minimum size hint. Never more than the screen.
    void setSmallestBeside(QSize size) { m_smallestBeside = size; }

    // The outer bounds to store at close: the window's rectangle in its last frame. Closed
    // before the window manager framed it, at the size it was given, the outer size it was
    // restored with.
    QRect outerBounds() const;
    // The last frame the window manager put around the window; none before it did.
    QMargins frameMargins() const { return m_frame; }

signals:
    // The first show has its frame, or none came in time; the window stands where it belongs.
    void firstShowSettled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyRestoredSize();
    bool learnFrame();
    void firstShow();
    void placeBeforeShow();
    void takeFirstFrame();
    void placeCentred();
    void keepFirstPlace();
    void settle();

    static constexpr int kFrameLooks = 300; // ten-millisecond looks for the first frame
    static constexpr int kSettleLooks = 50; // and after it, for the window manager's own placing

    QWidget *m_window;
    Opening m_opening;
    QPointer<const QWidget> m_owner;
    QSize m_smallestBeside;
    QSize m_restoredOuterSize{-1, -1};
    bool m_placed = false;
    bool m_shown = false;
    bool m_settled = false;
    QMargins m_frame;
    bool m_awaitingFrame = false; // shown, restored size applied before the frame was known
    QSize m_appliedOuterSize;     // what applyRestoredSize() aimed at, and the client size it gave
    QSize m_appliedClientSize;
    QRect m_centredClient; // where placeCentred() put the client area
};
