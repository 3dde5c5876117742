// SPDX-License-Identifier: MIT
#include "ui/main/workingtimestatus.h"

#include "core/valueforms.h"

#include <QStringList>

namespace {

const QChar kDash(0x2013); // en dash

QString time(int minutes, const kestrun::RegionalSettings &settings)
{
    return QString::fromUtf8(kestrun::formatDateTime(minutes / (24.0 * 60), "hh:mm", settings));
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
    return runs.join(QStringLiteral(", ")) + QLatin1Char(' ') + time(calendar.dayStartMinutes, settings) + kDash
           + time(calendar.dayEndMinutes, settings);
}
