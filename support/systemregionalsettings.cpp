// SPDX-License-Identifier: MIT
#include "support/systemregionalsettings.h"

#include "core/regionaltime.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Locale data carries fields the program does not write: a time zone ("t"), which a
// time of day stored or shown by the program has none of, and the flexible day period
// ("B"), which Qt leaves as a plain letter. The zone goes, with the empty brackets, the
// comma and the blanks it leaves behind ("HH:mm:ss (t)", "HH:mm:ss, t"); the day period
// becomes the AM/PM marker, so a 12-hour time keeps its half of the day.
QString cleanedTimeFormat(const QString &format)
{
    QString cleaned;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('t'))
            continue;
        else if (!quoted && c == QLatin1Char('B')) {
            cleaned += QLatin1String("AP");
            continue;
        }
        cleaned += c;
    }
    static const QRegularExpression emptyBrackets(QStringLiteral("\\(\\s*\\)|\\[\\s*\\]"));
    cleaned.replace(emptyBrackets, QString());
    static const QRegularExpression danglingEnd(QStringLiteral("[\\s,]+$"));
    cleaned.remove(danglingEnd);
    return cleaned.trimmed();
}

QString dateSeparatorOf(const QString &format)
{
    static const QRegularExpression between(QStringLiteral("[dMy]+([^dMy]+)[dMy]"));
    const auto match = between.match(format);
    QString separator = match.hasMatch() ? match.captured(1) : QStringLiteral("/");
    separator.remove(QLatin1Char('\''));
    return separator;
}

} // namespace

kestrun::RegionalSettings regionalSettingsFromLocale(const QLocale &locale)
{
    kestrun::RegionalSettings settings;
    settings.decimalSeparator = utf8(locale.decimalPoint());
    settings.shortDateFormat = utf8(locale.dateFormat(QLocale::ShortFormat));
    settings.longTimeFormat = utf8(cleanedTimeFormat(locale.timeFormat(QLocale::LongFormat)));
    settings.timeSeparator = kestrun::timeSeparatorOf(
        settings.longTimeFormat, utf8(cleanedTimeFormat(locale.timeFormat(QLocale::ShortFormat))));
    settings.dateSeparator = utf8(dateSeparatorOf(locale.dateFormat(QLocale::ShortFormat)));
    for (int month = 1; month <= 12; ++month)
        settings.shortMonthNames[month - 1] = utf8(locale.monthName(month, QLocale::ShortFormat));
    for (int day = 1; day <= 7; ++day)
        settings.shortDayNames[day - 1] = utf8(locale.dayName(day, QLocale::ShortFormat));
    settings.firstDayOfWeek = static_cast<int>(locale.firstDayOfWeek()) - 1;
    settings.amDesignator = utf8(locale.amText());
    settings.pmDesignator = utf8(locale.pmText());
    return settings;
}

kestrun::RegionalSettings systemRegionalSettings()
{
    return regionalSettingsFromLocale(QLocale::system());
}
