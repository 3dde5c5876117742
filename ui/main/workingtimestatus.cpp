// SPDX-License-Identifier: MIT
#include "ui/main/workingtimestatus.h"

#include "core/valueforms.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const QChar kDash(0x2013); // en dash
// After the panel's text when a part of the section did not read; the tip says what.
const QString kUnreadMark = QStringLiteral(" \u26A0");

QString time(int minutes, const kestrun::RegionalSettings &settings)
{
    return QString::fromUtf8(kestrun::formatDateTime(minutes / (24.0 * 60), "hh:mm", settings));
}

QString tr(const char *source)
{
    return QCoreApplication::translate("WorkingTimeStatus", source);
}

QString unreadList(const WorkingTimeSection &section)
{
    QStringList values;
    for (const std::string &value : section.unreadValues())
        values << QString::fromUtf8(value);
    return values.join(QStringLiteral("; "));
}

} // namespace

QString workingTimeSummary(const kestrun::WorkCalendar &calendar, const kestrun::RegionalSettings &settings)
{
    const auto works = [&](int position) {
        return position < 7 && calendar.workDays[std::size_t(settings.weekdayAt(position))];
    };
    const auto name = [&](int position) {
        return QString::fromUtf8(settings.shortDayNames[std::size_t(settings.weekdayAt(position))]);
    };

    QStringList runs;
    for (int position = 0; position < 7;) {
        if (!works(position)) {
            ++position;
            continue;
        }
        int last = position;
        while (works(last + 1))
            ++last;
        if (last - position >= 2)
            runs << name(position) + kDash + name(last);
        else
            for (int p = position; p <= last; ++p)
                runs << name(p);
        position = last + 1;
    }
    return runs.join(QString::fromUtf8(settings.listSeparator)) + QLatin1Char(' ') + time(calendar.dayStartMinutes, settings)
           + kDash + time(calendar.dayEndMinutes, settings);
}

WorkingTimeStatus workingTimeStatus(const WorkingTimeSection &section, const kestrun::RegionalSettings &settings)
{
    const kestrun::WorkCalendar &calendar = section.calendar();
    if (!section.readAsSet()) {
        // A section the program could not read leaves the calendar off; the panel says so,
        // so that forecasts without it do not pass for forecasts with it.
        return {tr("Working time") + kUnreadMark,
                tr("Working time: unreadable. Not read from the settings file: %1. The calendar is off. "
                   "Predict > Working Time... shows the values that could be read; OK sets the calendar again.")
                    .arg(unreadList(section))};
    }
    if (!calendar.enabled)
        return {};
    if (section.unreadHolidayCount() == 0)
        return {workingTimeSummary(calendar, settings), QString()};
    // Only holiday dates failed: the calendar works as set with the dates that read.
    const std::size_t count = section.unreadHolidayCount();
    const QString unread = count == 1 ? tr("1 holiday unreadable") : tr("%1 holidays unreadable").arg(count);
    // Right-to-left day names are isolated, so that the mark and the note after them keep
    // their order.
    QString summary = workingTimeSummary(calendar, settings);
    if (settings.rightToLeft)
        summary = QChar(0x2068) + summary + QChar(0x2069);
    return {summary + kUnreadMark,
            tr("%1 (%2). Not read from the settings file: %3. The calendar works with the holidays that could be "
               "read; Predict > Working Time... shows them, and OK writes the calendar as the dialog shows it.")
                .arg(summary, unread, unreadList(section))};
}
