// SPDX-License-Identifier: MIT
#pragma once

#include "core/workcalendar.h"
#include "support/inidocument.h"

#include <optional>

// The working-time calendar's own section of the settings file, in locale-free values:
//
//   [WorkingTime]
//   Enabled=1
//   DayStart=06:00
//   DayEnd=18:00
//   WorkDays=Mon,Tue,Wed,Thu,Fri,Sat
//   Holidays=2006-01-06,2006-12-25
//
// A file without the section gets no section back, so a program that never used the
// calendar writes the file exactly as before. Reading never fails: a missing section,
// Enabled=0, or a value that cannot be read leaves the calendar off; a section with a
// value that cannot be read is kept as it was read and written back unchanged until the
// user sets a calendar. The values it could read are kept for the dialog to start from.
class WorkingTimeSection {
public:
    static constexpr const char *kName = "WorkingTime";
    // More holidays than this make the value unreadable; it bounds the work of reading.
    static constexpr std::size_t kMaxHolidays = 10'000;

    static WorkingTimeSection read(const IniDocument &document);

    // Replaces any section of this name in `document` (appended at its end), or removes
    // them when there is nothing to write.
    void writeTo(IniDocument &document) const;

    // The calendar the prediction uses: off unless the section read well and was on.
    const kestrun::WorkCalendar &calendar() const { return m_calendar; }
    // The calendar for the dialog to start from: calendar(), or, when a value could not be
    // read, the section's values as far as they could be read (the others the defaults).
    const kestrun::WorkCalendar &draft() const { return m_keptAsRead ? m_draft : m_calendar; }
    // The user's calendar: from now on the section is written from it.
    void setCalendar(const kestrun::WorkCalendar &calendar);

    // A value of the section could not be read: the calendar is off and the section is
    // written back as read until the user sets a calendar.
    bool isUnreadable() const { return m_keptAsRead.has_value(); }
    // The section exactly as read, when one of its values could not be read.
    const std::optional<IniDocument::Section> &keptAsRead() const { return m_keptAsRead; }

private:
    kestrun::WorkCalendar m_calendar;
    kestrun::WorkCalendar m_draft;
    bool m_present = false;
    std::optional<IniDocument::Section> m_keptAsRead;
};
