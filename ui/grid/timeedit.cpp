// SPDX-License-Identifier: MIT
#include "ui/grid/timeedit.h"

#include "ui/widgets/datetimevalue.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

#include <cmath>

namespace {

// Seconds in one day; turns the fractional part of a day count into seconds since midnight.
constexpr long long kSecondsPerDay = 86'400;

// Builds one spin button. With NoFocus the line edit keeps the focus while the button is clicked,
// and auto-repeat keeps stepping while the button is held down.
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
    : InplaceEdit(settings, parent),
      m_typing(lineEdit(), QString::fromStdString(settings.timeSeparator), true,
               [this](const QString &text) -> std::optional<long long> {
                   // Gives TimeTyping the seconds since midnight of a text. Text the row's reader
                   // cannot read yields nullopt.
                   const QVariant value = readText(text);
                   if (!value.isValid())
                       return std::nullopt;
                   const double days = value.value<DateTimeValue>().days;
                   // Only the day fraction counts, taken as a magnitude and rounded: 45000.75 days
                   // gives 0.75 × 86400 = 64800 (18:00:00), and -1.25 gives 0.25, which is 21600.
                   return std::llround(std::fabs(days - std::trunc(days)) * double(kSecondsPerDay));
               })
{
    auto *column = new QWidget(this);
    auto *layout = new QHBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton *down = spinButton(column, Qt::DownArrow, QStringLiteral("spinDownButton"));
    QToolButton *up = spinButton(column, Qt::UpArrow, QStringLiteral("spinUpButton"));
    // Down goes left of up in the button column.
    layout->addWidget(down);
    layout->addWidget(up);
    addButtonColumn(column);
    connect(up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

void TimeEdit::step(int direction)
{
    // stepped is emitted only when TimeTyping reports that the step changed the text.
    if (m_typing.step(direction))
        emit stepped();
}

bool TimeEdit::filterKeyPress(QKeyEvent *event)
{
    // Shift is allowed, but Ctrl, Meta or Alt with an arrow (Alt+Down being the drop-down key)
    // falls through to TimeTyping's key handling.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        step(event->key() == Qt::Key_Up ? +1 : -1);
        return true;
    }
    return m_typing.keyPress(event);
}
