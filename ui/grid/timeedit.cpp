// SPDX-License-Identifier: MIT
#include "ui/grid/timeedit.h"

#include "ui/widgets/datetimevalue.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr long long kSecondsPerDay = 86'400;

QToolButton *spinButton(QWidget *parent, Qt::ArrowType arrow, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    // Side by side, each the cell's full height: stacked, two buttons in one grid row
    // would be too small to hit.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    return button;
}

} // namespace

TimeEdit::TimeEdit(const kestrun::RegionalSettings &settings, QWidget *parent)
    : InplaceEdit(settings, parent)
{
    auto *column = new QWidget(this);
    auto *layout = new QHBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton *down = spinButton(column, Qt::DownArrow, QStringLiteral("spinDownButton"));
    QToolButton *up = spinButton(column, Qt::UpArrow, QStringLiteral("spinUpButton"));
    layout->addWidget(down);
    layout->addWidget(up);
    addButtonColumn(column);
    connect(up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

int TimeEdit::sectionSeconds() const
{
    const QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    if (edit->hasSelectedText() && edit->selectedText().size() == text.size())
        return 3600;
    const qsizetype cursor = edit->cursorPosition();
    const QString separator = QString::fromStdString(settings().timeSeparator);
    qsizetype first = 2, second = 4;
    if (!separator.isEmpty()) {
        first = text.indexOf(separator);
        second = first < 0 ? -1 : text.indexOf(separator, first + separator.size());
    }
    if (first < 0 || cursor <= first)
        return 3600;
    if (second < 0 || cursor <= second)
        return 60;
    return 1;
}

void TimeEdit::step(int direction)
{
    QVariant value = readText(text());
    if (!value.isValid()) {
        QApplication::beep();
        return;
    }
    double days = value.value<DateTimeValue>().days;
    long long seconds = std::llround(std::fabs(days - std::trunc(days)) * double(kSecondsPerDay));
    seconds = ((seconds + direction * sectionSeconds()) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;

    QLineEdit *edit = lineEdit();
    const bool allSelected = edit->hasSelectedText() && edit->selectedText().size() == edit->text().size();
    const int cursor = edit->cursorPosition();
    setText(writeValue(QVariant::fromValue(DateTimeValue{double(seconds) / double(kSecondsPerDay)})));
    if (allSelected)
        edit->selectAll();
    else
        edit->setCursorPosition(cursor);
    emit stepped();
}

QString TimeEdit::separator() const
{
    return QString::fromStdString(settings().timeSeparator);
}

QList<int> TimeEdit::digitSlots() const
{
    const int step = 2 + int(separator().size());
    return {0, 1, step, step + 1, 2 * step, 2 * step + 1};
}

QString TimeEdit::maskedText() const
{
    const QString current = text();
    const QVariant value = readText(current);
    if (value.isValid()) {
        const QString written = writeValue(value);
        if (written.size() == digitSlots().back() + 1)
            return written;
    }
    const QString zeros = QStringLiteral("00");
    return zeros + separator() + zeros + separator() + zeros;
}

void TimeEdit::replaceText(const QString &newText, int cursor)
{
    QLineEdit *edit = lineEdit();
    if (newText != edit->text()) {
        edit->selectAll();
        edit->insert(newText);
    }
    edit->setCursorPosition(cursor);
}

void TimeEdit::typeDigit(QChar digit)
{
    QLineEdit *edit = lineEdit();
    QString masked = maskedText();
    const QList<int> positions = digitSlots();
    int from = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        from = edit->selectionStart();
        const int end = from + int(edit->selectedText().size());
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
            if (index == 0 && value * 10 + masked[positions[1]].digitValue() > 23)
                masked[positions[1]] = u'0';
        }
    } else {
        if (index == 1 && masked[positions[0]].digitValue() * 10 + value > 23) {
            QApplication::beep();
            return;
        }
        masked[slot] = digit;
    }
    replaceText(masked, next < positions.size() ? positions[next] : int(masked.size()));
}

void TimeEdit::zeroDigits(bool before)
{
    QLineEdit *edit = lineEdit();
    QString masked = maskedText();
    const QList<int> positions = digitSlots();
    if (edit->hasSelectedText()) {
        const int from = edit->selectionStart();
        const int end = from + int(edit->selectedText().size());
        for (int slot : positions)
            if (slot >= from && slot < end)
                masked[slot] = u'0';
        replaceText(masked, from);
        return;
    }
    const int cursor = edit->cursorPosition();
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

void TimeEdit::typeSeparator()
{
    // At the start of a section (as after its digits have moved the cursor there) the
    // separator is already passed; elsewhere it moves to the next section.
    QLineEdit *edit = lineEdit();
    const QList<int> positions = digitSlots();
    const int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (cursor == positions[2] || cursor == positions[4])
        return;
    const int next = cursor < positions[2] ? positions[2] : cursor < positions[4] ? positions[4] : -1;
    if (next < 0) {
        QApplication::beep();
        return;
    }
    replaceText(maskedText(), next);
}

void TimeEdit::paste()
{
    const QVariant value = readText(QGuiApplication::clipboard()->text().trimmed());
    if (!value.isValid()) {
        QApplication::beep();
        return;
    }
    replaceText(writeValue(value), 0);
}

bool TimeEdit::filterKeyPress(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        paste();
        return true;
    }
    if (event == QKeySequence::Cut) {
        lineEdit()->copy();
        zeroDigits(false);
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        step(event->key() == Qt::Key_Up ? +1 : -1);
        return true;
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
    else if (!separator().isEmpty() && typed == separator().left(typed.size()))
        typeSeparator();
    else
        QApplication::beep();
    return true;
}
