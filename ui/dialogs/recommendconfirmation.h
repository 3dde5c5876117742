// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The "Confirm" box of Help > Recommend, centred on the screen: true when the user answers
// Yes, false for Cancel or Escape.
bool confirmRecommendation(QWidget *owner);
