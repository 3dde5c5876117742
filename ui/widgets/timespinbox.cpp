// SPDX-License-Identifier: MIT
#include "ui/widgets/timespinbox.h"

#include "core/regionalparse.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <cmath>

namespace {

constexpr int kMinutesPerDay = 24 * 60;

} // namespace

// lineEdit() already exists once the base constructor has run. The typing is given no seconds
// section, and reads text through secondsOf.
TimeSpinBox::TimeSpinBox(const kestrun::RegionalSettings &settings, QWidget *parent)
    : QAbstractSpinBox(parent), m_settings(settings),
      m_typing(lineEdit(), QString::fromStdString(settings.timeSeparator), false,
               [this](const QString &text) { return secondsOf(text); })
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Shows 00:00, matching the initial m_minutes of 0.
    lineEdit()->setText(m_typing.text(0));
    lineEdit()->installEventFilter(this);
    // Every text change, typed or set, goes through takeText; setMinutes therefore signals through
    // it too.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TimeSpinBox::takeText);
}

std::optional<long long> TimeSpinBox::secondsOf(const QString &text) const
{
    const auto time = kestrun::parseTime(text.toStdString(), m_settings);
    if (!time)
        return std::nullopt;
    // Whole minutes: the seconds of a pasted time are dropped.
    const long long minutes = std::llround(std::floor(std::fabs(*time - std::trunc(*time)) * kMinutesPerDay + 1e-9));
    return minutes % kMinutesPerDay * 60;
}

void TimeSpinBox::setMinutes(int minutes)
{
    // Wraps into one day: -30 becomes 1410, which is 23:30.
    minutes = (minutes % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    lineEdit()->setText(m_typing.text(minutes * 60LL));
}

void TimeSpinBox::takeText()
{
    const auto seconds = secondsOf(lineEdit()->text());
    // Unreadable text, or text that reads as the current minute, emits nothing.
    if (!seconds || *seconds / 60 == m_minutes)
        return;
    m_minutes = int(*seconds / 60);
    emit minutesChanged(m_minutes);
}

QSize TimeSpinBox::sizeHint() const
{
    ensurePolished();
    QString widest = m_typing.text(0);
    // Every digit becomes 8, so the width does not depend on the time shown.
    for (QChar &c : widest)
        if (c.isDigit())
            c = u'8';
    // The text, the cursor and the line edit's margins, in the style's spin box frame.
    const int textWidth = fontMetrics().horizontalAdvance(widest) + 2 + 2 * 4;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(textWidth, lineEdit()->sizeHint().height()),
                                     this);
}

void TimeSpinBox::stepBy(int steps)
{
    m_typing.step(steps);
}

QValidator::State TimeSpinBox::validate(QString &input, int &) const
{
    // Unreadable input is Intermediate, never Invalid, so no typed text is rejected outright.
    return secondsOf(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

void TimeSpinBox::fixup(QString &input) const
{
    // Puts back the last minute that was taken.
    input = m_typing.text(m_minutes * 60LL);
}

void TimeSpinBox::keyPressEvent(QKeyEvent *event)
{
    // Keys TimeTyping leaves, such as the arrows and Tab, reach the spin box.
    if (!m_typing.keyPress(event))
        QAbstractSpinBox::keyPressEvent(event);
}

void TimeSpinBox::focusInEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusInEvent(event);
    // Only focus from a click waits for the release to select the text.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

bool TimeSpinBox::eventFilter(QObject *watched, QEvent *event)
{
    // The click that brings the focus selects the whole text once it has placed the
    // cursor, so that digits typed next replace the time from the hours on.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && m_selectOnRelease) {
        m_selectOnRelease = false;
        if (!lineEdit()->hasSelectedText())
            lineEdit()->selectAll();
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}
