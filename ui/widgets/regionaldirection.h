// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"

#include <QString>

class QWidget;

// Dates and times in the regional forms of a right-to-left region carry that direction's
// marks (the Arabic short date "d\u200F/M\u200F/yyyy") and designators in its script. Laid
// out in a left-to-right line, the marks pull the fields apart: 9 January 2006 reads
// "92006/1/". Every place that shows such a form goes through one of these two, so that it
// reads as a reader of the region reads it; in a left-to-right region both do nothing.

// A date or time text for display, isolated in the region's direction: it reads right to
// left as a whole, and the left-to-right line around it (the windows' English) keeps its
// own order and direction ("KP" after it stays where it is), also where the date comes
// first. Never for a text that is read back or stored.
QString inRegionalDirection(const QString &text, const kestrun::RegionalSettings &settings);

// An editor of such forms, or a calendar, laid out in the region's direction: an editor's
// text reads in it whatever its first character is (and stays on the side of its cell it is
// aligned to now: set the alignment first), a calendar's week runs from the right, as the
// region's week does in the working-day boxes.
void followRegionalDirection(QWidget *widget, const kestrun::RegionalSettings &settings);
