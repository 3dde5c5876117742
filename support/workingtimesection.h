// SPDX-License-Identifier: MIT
#pragma once

#include "core/workcalendar.h"
#include "support/inidocument.h"

#include <optional>
#include <string>
#include <vector>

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
// calendar writes the file exactly as before. Reading never fails. A value that cannot be
// read leaves the calendar off, except the holiday list: its dates that read are kept and
// the calendar works as set with them, since switching a calendar the user set off would
// move every forecast far more than a missing holiday does. Either way the section is
// kept as it was read and written back unchanged until the user sets a calendar, and
// what could not be read is named for the user.
class WorkingTimeSection {
public:
    static constexpr const char *kName = "WorkingTime";
    static constexpr std::size_t kMaxHolidays = kestrun::kMaxHolidays;
    // How many unreadable holidays unreadValues() names before it writes "…".
    static constexpr std::size_t kNamedUnreadHolidays = 10;

    static WorkingTimeSection read(const IniDocument &document);

    // Replaces any section of this name in `document` (appended at its end), or removes
    // them when there is nothing to write.
    void writeTo(IniDocument &document) const;

    // The calendar the prediction uses: off unless the section was on and every value but
    // a part of the holiday list read.
    const kestrun::WorkCalendar &calendar() const { return m_calendar; }
    // The calendar for the dialog to start from: the section's values as far as they could
    // be read (the others the defaults); calendar() when everything read.
    const kestrun::WorkCalendar &draft() const { return m_draft; }
    // The user's calendar: from now on the section is written from it.
    void setCalendar(const kestrun::WorkCalendar &calendar);

    // A value of the section could not be read (readAsSet() says whether the calendar works
    // all the same); the section is written back as read until the user sets a calendar.
    bool isUnreadable() const { return m_keptAsRead.has_value(); }
    // The section exactly as read, when one of its values could not be read.
    const std::optional<IniDocument::Section> &keptAsRead() const { return m_keptAsRead; }
    // What could not be read, as "Key=value" the way the file spells it (a long value cut
    // short with "…"); for the holiday list only the dates that did not read (and those
    // past kMaxHolidays), the first kNamedUnreadHolidays of them.
    const std::vector<std::string> &unreadValues() const { return m_unreadValues; }
    // How many holiday dates could not be read (or lay past kMaxHolidays).
    std::size_t unreadHolidayCount() const { return m_unreadHolidays; }
    // Whether calendar() is the calendar the section sets: every value read, but perhaps
    // some holiday dates.
    bool readAsSet() const { return m_readAsSet; }

private:
    kestrun::WorkCalendar m_calendar;
    kestrun::WorkCalendar m_draft;
    bool m_present = false;
    std::optional<IniDocument::Section> m_keptAsRead;
    std::vector<std::string> m_unreadValues;
    std::size_t m_unreadHolidays = 0;
    bool m_readAsSet = true;
};
