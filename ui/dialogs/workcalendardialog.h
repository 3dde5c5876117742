// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"
#include "core/workcalendar.h"

#include <QDialog>
#include <QMargins>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class DateEdit;
class TimeSpinBox;

// The "Working Time" dialog: the calendar on or off, the day's window (typed as the grid's
// time rows are), the working weekdays (in the regional order, with the regional names,
// running right to left in a right-to-left region) and the holidays. OK with the calendar
// on and no working weekday is refused with a message in the dialog.
//
// Holidays: the picker chooses the first day of a span and opens on the month of `openAt`
// (the job's baseline date); "To" its last day, the picked day itself until changed, typed
// and dropped down as the grid's date rows are. Add
// puts every day of the span into the list, which stays sorted and holds each day once,
// and refuses a span that would take it past kestrun::kMaxHolidays. A holiday chosen in
// the list is shown in the picker. On a screen too small for it (a large scale) the dialog
// takes the screen's available area and its content scrolls; the buttons stay in view.
//
// `unread` names what the settings file held that could not be read ("Holidays=2006-02-30"):
// the dialog says so for as long as it is open, so that OK replaces it knowingly.
class WorkCalendarDialog : public QDialog {
    Q_OBJECT
public:
    WorkCalendarDialog(const kestrun::WorkCalendar &current, const kestrun::RegionalSettings &settings,
                       kestrun::DateTime openAt, const std::vector<std::string> &unread = {},
                       QWidget *owner = nullptr);

    kestrun::WorkCalendar calendar() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // At the first show: the dialog's whole size where the screen has room, else the
    // screen's available area with the content scrolled.
    void fitToScreen();
    QMargins expectedFrameMargins() const;
    QWidget *buildHolidays();
    void addHolidays();
    void removeHoliday();
    void pickedDayChanged();
    void showSpan();
    void showChosenHoliday();
    void showHolidays();
    void showMessage(const QString &message);
    // The last day of the span: the date in "To", invalid when its text reads as none.
    QDate spanEnd() const;
    void updateEnabled();

    kestrun::RegionalSettings m_settings;
    // The same with a four-digit year, for the span's last day.
    kestrun::RegionalSettings m_spanSettings;
    std::vector<kestrun::DateTime> m_holidays;
    QCheckBox *m_enabled = nullptr;
    TimeSpinBox *m_dayStart = nullptr;
    TimeSpinBox *m_dayEnd = nullptr;
    std::array<QCheckBox *, 7> m_workDays{}; // Monday first
    QListWidget *m_holidayList = nullptr;
    QCalendarWidget *m_holidayCalendar = nullptr;
    DateEdit *m_holidayTo = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_holidayFrom = nullptr;
    QLabel *m_message = nullptr;
    QScrollArea *m_scroll = nullptr;
    bool m_fitted = false;
};

// The Working Time command's dialog, modal over `owner`: the calendar the user set with OK,
// nothing when cancelled.
std::optional<kestrun::WorkCalendar> editWorkCalendar(QWidget *owner, const kestrun::WorkCalendar &current,
                                                      const kestrun::RegionalSettings &settings,
                                                      kestrun::DateTime openAt,
                                                      const std::vector<std::string> &unread = {});
