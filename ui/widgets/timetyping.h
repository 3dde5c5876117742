// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;

// Typing a time of day into a line edit that holds it as a mask, "hh:mm:ss" or "hh:mm" on
// a 24-hour clock with the regional time separator. A typed digit overwrites the digit at
// the cursor (a selection first turns to zeros) and the cursor moves on over the
// separators, so typing 1430 over the selected text gives 14:30:00; a tens digit that
// cannot start its section starts it with a zero (7 in the minutes gives 07), an hour past
// 23 is refused. Backspace and Delete turn digits to zeros; the separator moves to the
// next section; Paste takes a whole time that reads, Cut copies and zeroes. A step moves
// the section under the cursor (hours before the first separator, then minutes, then
// seconds; the hours while the whole text is selected) and wraps around midnight.
class TimeTyping {
public:
    // Reads an editor text as seconds after midnight; nullopt when it does not read.
    using Reader = std::function<std::optional<long long>(const QString &text)>;

    TimeTyping(QLineEdit *edit, QString separator, bool withSeconds, Reader reader);

    // A time of day (seconds after midnight, taken modulo a day) in the mask form.
    QString text(long long seconds) const;
    // A key press meant for the line edit: true when taken (typed, or refused with a beep).
    bool keyPress(QKeyEvent *event);
    // Moves the section under the cursor by `direction` of its units; false, with a beep,
    // when the text does not read.
    bool step(int direction);

private:
    int sectionSeconds() const;
    // The text in mask form: the current time, or zeros when the text reads as none.
    QString maskedText() const;
    // Text positions of the digits, two a section.
    QList<int> digitSlots() const;
    void typeDigit(QChar digit);
    void zeroDigits(bool before);
    void typeSeparator();
    void paste();
    // Puts text into the line edit as one edit (undoable, one text change) and places
    // the cursor.
    void replaceText(const QString &text, int cursor);

    QLineEdit *m_edit;
    QString m_separator;
    int m_sections;
    Reader m_reader;
};
