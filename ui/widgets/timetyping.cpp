// SPDX-License-Identifier: MIT
#include "ui/widgets/timetyping.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr long long kSecondsPerDay = 86'400;
// Seconds in one step of the hours, minutes and seconds sections, indexed by section.
constexpr int kSectionSeconds[] = {3600, 60, 1};

} // namespace

TimeTyping::TimeTyping(QLineEdit *edit, QString separator, bool withSeconds, Reader reader)
    : m_edit(edit), m_separator(std::move(separator)), m_sections(withSeconds ? 3 : 2), m_reader(std::move(reader))
{
}

QString TimeTyping::text(long long seconds) const
{
    // Wraps into one day: -60 becomes 86340, which is "23:59".
    seconds = (seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    const long long values[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    QString result;
    for (int section = 0; section < m_sections; ++section) {
        if (section > 0)
            result += m_separator;
        result += QStringLiteral("%1").arg(values[section], 2, 10, QLatin1Char('0'));
    }
    return result;
}

QList<int> TimeTyping::digitSlots() const
{
    // With ":" the step is 3, giving slots 0, 1, 3, 4 (and 6, 7 with seconds).
    const int step = 2 + int(m_separator.size());
    QList<int> positions;
    for (int section = 0; section < m_sections; ++section)
        positions << section * step << section * step + 1;
    return positions;
}

// Unreadable text becomes all zeros, so typing into it starts from 00:00.
QString TimeTyping::maskedText() const
{
    if (const auto seconds = m_reader(m_edit->text()))
        return text(*seconds);
    return text(0);
}

int TimeTyping::sectionSeconds() const
{
    const QString current = m_edit->text();
    if (m_edit->hasSelectedText() && m_edit->selectedText().size() == current.size())
        return kSectionSeconds[0];
    const qsizetype cursor = m_edit->cursorPosition();
    const QList<int> positions = digitSlots();
    // A section reaches from its first digit back to the end of the section before.
    for (int section = m_sections - 1; section > 0; --section) {
        // In "12:34" with slots 0, 1, 3, 4, a cursor at 3 or beyond steps minutes, and a cursor at
        // 2, just after the hours, steps hours.
        if (cursor > positions[2 * section - 1] + 1)
            return kSectionSeconds[section];
    }
    return kSectionSeconds[0];
}

bool TimeTyping::step(int direction)
{
    const auto read = m_reader(m_edit->text());
    if (!read) {
        QApplication::beep();
        return false;
    }
    const bool allSelected = m_edit->hasSelectedText() && m_edit->selectedText().size() == m_edit->text().size();
    const int cursor = m_edit->cursorPosition();
    // The result wraps through text(): 23:30 with one hour up becomes 00:30.
    const long long seconds = *read + direction * sectionSeconds();
    m_edit->setText(text(seconds));
    if (allSelected)
        m_edit->selectAll();
    else
        m_edit->setCursorPosition(cursor);
    return true;
}

void TimeTyping::replaceText(const QString &newText, int cursor)
{
    if (newText != m_edit->text()) {
        m_edit->selectAll();
        // insert keeps the change in the undo history, which setText would clear.
        m_edit->insert(newText);
    }
    m_edit->setCursorPosition(cursor);
}

void TimeTyping::typeDigit(QChar digit)
{
    QString masked = maskedText();
    const QList<int> positions = digitSlots();
    int from = m_edit->cursorPosition();
    if (m_edit->hasSelectedText()) {
        from = m_edit->selectionStart();
        const int end = from + int(m_edit->selectedText().size());
        // Selected digit slots become zeros, and typing starts at the selection's start.
        for (int slot : positions)
            if (slot >= from && slot < end)
                masked[slot] = u'0';
    }
    const auto found = std::find_if(positions.begin(), positions.end(), [from](int slot) { return slot >= from; });
    if (found == positions.end()) {
        QApplication::beep();
        return;
    }
    const int index = int(found - positions.begin());
    const int slot = *found;
    const int value = digit.digitValue();
    int next = index + 1;
    if (index % 2 == 0) {
        // The tens of a section: a digit that cannot start it starts it with a zero.
        const int highest = index == 0 ? 2 : 5;
        if (value > highest) {
            masked[slot] = u'0';
            masked[slot + 1] = digit;
            next = index + 2;
        } else {
            masked[slot] = digit;
            // In 19:00, a 2 typed as the hours tens would make 29, so the ones fall to 0, giving
            // 20:00.
            if (index == 0 && value * 10 + masked[positions[1]].digitValue() > 23)
                masked[positions[1]] = u'0';
        }
    } else {
        // After the tens 2, a 5 for the hours ones would make 25, so it beeps and the text is left
        // as it was.
        if (index == 1 && masked[positions[0]].digitValue() * 10 + value > 23) {
            QApplication::beep();
            return;
        }
        masked[slot] = digit;
    }
    // The cursor jumps to the next slot, over a separator, or to the end after the last one.
    replaceText(masked, next < positions.size() ? positions[next] : int(masked.size()));
}

// Digits are zeroed, never removed, so the layout stays fixed. Backspace zeroes the slot before
// the cursor and moves onto it; Delete zeroes the slot after it and the cursor stays.
void TimeTyping::zeroDigits(bool before)
{
    QString masked = maskedText();
    const QList<int> positions = digitSlots();
    if (m_edit->hasSelectedText()) {
        const int from = m_edit->selectionStart();
        const int end = from + int(m_edit->selectedText().size());
        for (int slot : positions)
            if (slot >= from && slot < end)
                masked[slot] = u'0';
        replaceText(masked, from);
        return;
    }
    const int cursor = m_edit->cursorPosition();
    if (before) {
        const auto found = std::find_if(positions.rbegin(), positions.rend(), [cursor](int slot) { return slot < cursor; });
        if (found == positions.rend())
            return;
        masked[*found] = u'0';
        replaceText(masked, *found);
    } else {
        const auto found = std::find_if(positions.begin(), positions.end(), [cursor](int slot) { return slot >= cursor; });
        if (found == positions.end())
            return;
        masked[*found] = u'0';
        replaceText(masked, cursor);
    }
}

void TimeTyping::typeSeparator()
{
    // At the start of a section (as after its digits have moved the cursor there) the
    // separator is already passed; elsewhere it moves to the next section.
    const QList<int> positions = digitSlots();
    const int cursor = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    for (int section = 1; section < m_sections; ++section) {
        const int start = positions[2 * section];
        if (cursor == start)
            return;
        if (cursor < start) {
            // In "12:34", a separator typed with the cursor at 1 moves the cursor to 3.
            replaceText(maskedText(), start);
            return;
        }
    }
    // Past the start of the last section there is no section to move to.
    QApplication::beep();
}

void TimeTyping::paste()
{
    const auto seconds = m_reader(QGuiApplication::clipboard()->text().trimmed());
    if (!seconds) {
        QApplication::beep();
        return;
    }
    // A pasted time replaces the whole text, with the cursor at its start.
    replaceText(text(*seconds), 0);
}

bool TimeTyping::keyPress(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        paste();
        return true;
    }
    if (event == QKeySequence::Cut) {
        m_edit->copy();
        // Cut copies the selection, then zeroes its digits instead of removing them.
        zeroDigits(false);
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
        zeroDigits(true);
        return true;
    case Qt::Key_Delete:
        zeroDigits(false);
        return true;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.front().isPrint())
        return false;
    if (typed.size() == 1 && typed.front() >= u'0' && typed.front() <= u'9')
        typeDigit(typed.front());
    else if (!m_separator.isEmpty() && typed == m_separator.left(typed.size()))
        typeSeparator();
    else
        QApplication::beep();
    return true;
}
