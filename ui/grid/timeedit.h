// SPDX-License-Identifier: MIT
#pragma once

#include "ui/grid/inplaceedit.h"

class QToolButton;

// The in-place editor of a time row: a masked hh:mm:ss text on a 24-hour clock with the
// user's time separator, and spin buttons. A typed digit overwrites the digit at the
// cursor (a selection first turns to zeros) and the cursor moves on over the separators,
// so typing 1430 over the opened editor gives 14:30:00. Backspace and Delete turn digits
// to zeros; the separator moves to the next section. A step (a spin button, or the Up
// and Down keys) moves the section under the cursor: hours before the first separator,
// minutes up to the second, seconds after it. While the whole text is selected (as when
// the editor has just opened) a step moves the hours. The time wraps around midnight.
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
    int sectionSeconds() const;
    QString separator() const;
    // The text in mask form: the editor's time as hh:mm:ss, or zeros when it reads as none.
    QString maskedText() const;
    // Text positions of the six digits.
    QList<int> digitSlots() const;
    void typeDigit(QChar digit);
    void zeroDigits(bool before);
    void typeSeparator();
    void paste();
    // Puts text into the line edit as one edit (undoable, one text change) and places
    // the cursor.
    void replaceText(const QString &text, int cursor);
};
