// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"
#include "core/workcalendar.h"

#include <QDialog>

#include <array>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimeEdit;

// The "Working Time" dialog: the calendar on or off, the day's window, the working
// weekdays (in the regional order, with the regional names) and the holidays. OK with the
// calendar on and no working weekday is refused with a message in the dialog. The holiday
// picker opens on the month of `openAt` (the job's baseline date), and shows each holiday
// chosen in the list.
class WorkCalendarDialog : public QDialog {
    Q_OBJECT
public:
    WorkCalendarDialog(const kestrun::WorkCalendar &current, const kestrun::RegionalSettings &settings,
                       kestrun::DateTime openAt, QWidget *owner = nullptr);

    kestrun::WorkCalendar calendar() const;

    void accept() override;

private:
    void addHoliday();
    void removeHoliday();
    void showChosenHoliday();
    void showHolidays();
    void updateEnabled();

    kestrun::RegionalSettings m_settings;
    std::vector<kestrun::DateTime> m_holidays;
    QCheckBox *m_enabled = nullptr;
    QTimeEdit *m_dayStart = nullptr;
    QTimeEdit *m_dayEnd = nullptr;
    std::array<QCheckBox *, 7> m_workDays{}; // Monday first
    QListWidget *m_holidayList = nullptr;
    QCalendarWidget *m_holidayCalendar = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_message = nullptr;
};

// The Working Time command's dialog, modal over `owner`: the calendar the user set with OK,
// nothing when cancelled.
std::optional<kestrun::WorkCalendar> editWorkCalendar(QWidget *owner, const kestrun::WorkCalendar &current,
                                                      const kestrun::RegionalSettings &settings,
                                                      kestrun::DateTime openAt);
