// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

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
