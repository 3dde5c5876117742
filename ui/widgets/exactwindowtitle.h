// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// Gives a top-level window exactly this title. Qt appends " — " and the application's
// display name to every title that does not already end with it; a secondary window
// whose title is its own name ("Kestrun Chart") must not read "Kestrun Chart — Kestrun".
// Creates the window's native handle if it has none yet.
void setExactWindowTitle(QWidget *window, const QString &title);
