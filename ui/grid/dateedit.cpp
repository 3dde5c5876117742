// SPDX-License-Identifier: MIT
#include "ui/grid/dateedit.h"

#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/regionaldirection.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

DateEdit::DateEdit(const kestrun::RegionalSettings &settings, QWidget *parent)
    : InplaceEdit(settings, parent)
{
    QToolButton *dropDown = addButton(Qt::DownArrow);
    dropDown->setObjectName(QStringLiteral("dropDownButton"));
    // The arrow button is the base editor's drop-down button and opens the calendar.
    setDropDownButton(dropDown);
    connect(dropDown, &QToolButton::clicked, this, &DateEdit::showPopup);
}

void DateEdit::showPopup()
{
    if (isPopupVisible())
        return;
    if (!m_popup) {
        // Built on first opening and kept; as a Qt::Popup it closes on an outside click without a
        // choice.
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_popup->setAttribute(Qt::WA_WindowPropagation);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->setMinimumDate(QDate(1, 1, 1));
        m_calendar->setMaximumDate(QDate(9999, 12, 31));
        // The calendar's layout follows the regional reading direction.
        followRegionalDirection(m_calendar, settings());
        layout->addWidget(m_calendar);
        m_popup->setFocusProxy(m_calendar);
        setPopup(m_popup);
        // Both a click and activation (Enter or a double-click) choose; whichever comes second for
        // the same choice finds the popup hidden and returns.
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::takeDate);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::takeDate);
    }
    // The calendar starts on the editor's date, or today when the text is no date.
    QDate shown = QDate::currentDate();
    // Reset so text without a date adds no time of day.
    m_timeOfDay = 0;
    QVariant value = readText(text());
    if (value.isValid()) {
        const double days = value.value<DateTimeValue>().days;
        if (const QDate date = qDateOf(days); date.isValid()) {
            shown = date;
            // Only the fraction's size is kept: -1.25 gives |-0.25| = 0.25.
            m_timeOfDay = std::fabs(days - std::trunc(days));
        }
    }
    m_calendar->setSelectedDate(shown);
    openPopup();
    // The calendar takes the focus so the arrow keys and Enter work at once.
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::takeDate()
{
    if (!m_popup->isVisible())
        return;
    const QDate date = m_calendar->selectedDate();
    m_popup->hide();
    double days = 0;
    try {
        days = dateTimeOf(date);
    } catch (const std::exception &) {
        return; // the calendar's range keeps to valid dates
    }
    // Before day 0 the time of day counts away from zero, as the fraction of such a
    // date-time does.
    days += days < 0 ? -m_timeOfDay : m_timeOfDay;
    // Day -3 with a kept 0.25 becomes -3.25; day 3 becomes 3.25, each six hours into the day.
    setText(writeValue(QVariant::fromValue(DateTimeValue{days})));
    emit valueChosen();
}
