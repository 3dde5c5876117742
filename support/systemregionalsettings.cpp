// SPDX-License-Identifier: MIT
#include "support/systemregionalsettings.h"

#include "core/regionaltime.h"

#include <QLocale>

#include <optional>

#include <algorithm>

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// What a pattern like "[dMy]+([^dMy]+)[dMy]" captures: the text after the first run of
// letters of `run` that reaches a letter of `end` without passing another letter of
// `stops` (and, with nonEmpty, is not empty); nullopt when no run does. Plain scanning
// instead of a regular expression: this runs at every start, before the window shows.
std::optional<QString> textAfterRun(const QString &format, QStringView run, QStringView stops, QStringView end,
                                    bool nonEmpty)
{
    qsizetype i = 0;
    while (i < format.size()) {
        if (!run.contains(format[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < format.size() && run.contains(format[j]))
            ++j;
        qsizetype k = j;
        while (k < format.size() && !stops.contains(format[k]))
            ++k;
        if (k < format.size() && end.contains(format[k]) && (!nonEmpty || k > j))
            return format.mid(j, k - j);
        i = j;
    }
    return std::nullopt;
}

// The blanks of a regular expression's "\s" (ASCII only, as QRegularExpression reads it).
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Drops every "()" and "[]" with nothing but blanks between the brackets.
QString withoutEmptyBrackets(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar close = c == u'(' ? QChar(u')') : c == u'[' ? QChar(u']') : QChar();
        if (!close.isNull()) {
            qsizetype j = i + 1;
            while (j < text.size() && isBlank(text[j]))
                ++j;
            if (j < text.size() && text[j] == close) {
                i = j;
                continue;
            }
        }
        result += c;
    }
    return result;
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
    cleaned = withoutEmptyBrackets(cleaned);
    while (!cleaned.isEmpty() && (isBlank(cleaned.back()) || cleaned.back() == u','))
        cleaned.chop(1);
    return cleaned.trimmed();
}

QString dateSeparatorOf(const QString &format)
{
    QString separator = textAfterRun(format, u"dMy", u"dMy", u"dMy", true).value_or(QStringLiteral("/"));
    separator.remove(QLatin1Char('\''));
    return separator;
}

// What the locale puts between the items of a list: Qt's list of three items read between
// the first two ("A, B and C" gives ", ", Japanese "A、B、C" gives "、"). Some locales join
// every item with their word for "and" (Arabic "A وB وC"); a list of day names then takes
// the comma of the locale's script instead.
QString listSeparatorOf(const QLocale &locale)
{
    const QString first(QChar(0xE000));
    const QString second(QChar(0xE001));
    const QString list = locale.createSeparatedList({first, second, QString(QChar(0xE002))});
    const qsizetype from = list.indexOf(first);
    const qsizetype to = list.indexOf(second);
    const QString between = from >= 0 && to > from + 1 ? list.mid(from + 1, to - from - 1) : QString();
    if (!between.isEmpty() && std::none_of(between.begin(), between.end(), [](QChar c) { return c.isLetter(); }))
        return between;
    return locale.script() == QLocale::ArabicScript ? QStringLiteral("\u060C ") : QStringLiteral(", ");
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
    settings.groupSeparator = utf8(locale.groupSeparator());
    settings.listSeparator = utf8(listSeparatorOf(locale));
    settings.rightToLeft = locale.textDirection() == Qt::RightToLeft;
    return settings;
}

kestrun::RegionalSettings systemRegionalSettings()
{
    return regionalSettingsFromLocale(QLocale::system());
}
