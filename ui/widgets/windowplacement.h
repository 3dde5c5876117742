// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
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
// Call it before the window is shown.
void placeWindowBeside(QWidget *window, const QWidget *over);

// Keeps a top-level window, at a stored or earlier place, wholly within the available area
// of the screen it stands on (or the primary screen when it stands on none), shrinking it
// where the screen is smaller. Call it before the window is shown.
void keepWindowOnScreen(QWidget *window);
