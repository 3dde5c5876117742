// SPDX-License-Identifier: MIT
#pragma once

#include "ui/grid/inplaceedit.h"
#include "ui/widgets/timetyping.h"

class QToolButton;

// The in-place editor of a time row: a masked hh:mm:ss text on a 24-hour clock with the
// user's time separator, typed as TimeTyping says (typing 1430 over the opened editor
// gives 14:30:00), and spin buttons. A step (a spin button, or the Up and Down keys)
// moves the section under the cursor; while the whole text is selected (as when the
// editor has just opened) it moves the hours. The time wraps around midnight.
class TimeEdit : public InplaceEdit {
    Q_OBJECT

public:
    TimeEdit(const kestrun::RegionalSettings &settings, QWidget *parent);

    bool usesUpDownKeys() const override { return true; }
    // Steps the time by one unit of the current section, up (+1) or down (-1).
    void step(int direction);

protected:
    bool filterKeyPress(QKeyEvent *event) override;

private:
    TimeTyping m_typing;
};
