// SPDX-License-Identifier: MIT
#include "ui/progress/progressforms.h"

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/regionalparse.h"
#include "core/valueforms.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <cmath>
#include <exception>
#include <vector>

namespace progressforms {

namespace {

// Runs one writer and turns any std::exception it throws into an empty text. This is how every
// writer below keeps from failing, so callers test isEmpty() to tell a refusal from a written
// value.
template <typename Write>
QString written(Write write)
{
    try {
        return QString::fromStdString(write());
    } catch (const std::exception &) {
        return {};
    }
}

// Read from the local clock on every call and passed to each date parse. The same typed text can
// therefore read differently when the year turns.
int currentYear()
{
    return QDate::currentDate().year();
}

} // namespace

QString dateText(kestrun::DateTime date, const kestrun::RegionalSettings &settings)
{
    // Formatting errors from formatShortDate become an empty text through written().
    return written([&] { return kestrun::formatShortDate(date, settings); });
}

QString timeText(kestrun::DateTime time, const kestrun::RegionalSettings &settings)
{
    return written([&] {
        const kestrun::CivilDateTime civil = kestrun::decodeDateTime(time);
        // Seconds are kept when either the second or the millisecond is non-zero. A time at 0 s
        // and 500 ms is written with the "hh:mm:ss" form, so a fraction of a second is never
        // silently dropped to "hh:mm".
        const bool seconds = civil.second != 0 || civil.millisecond != 0;
        return kestrun::formatDateTime(time, seconds ? "hh:mm:ss" : "hh:mm", settings);
    });
}

QString momentText(kestrun::DateTime moment, const kestrun::RegionalSettings &settings)
{
    QString text = dateText(moment, settings);
    // A date that cannot be written returns at once, so the time is never written without its
    // date.
    if (text.isEmpty())
        return text;
    const kestrun::CivilDateTime civil = kestrun::decodeDateTime(moment);
    // Only the hour and the minute are tested. A moment at 00:00:30 is written as the date alone,
    // and the "hh:mm" form drops seconds in every case.
    if (civil.hour != 0 || civil.minute != 0)
        text += QLatin1Char(' ') + written([&] { return kestrun::formatDateTime(moment, "hh:mm", settings); });
    return text;
}

QString numberText(double value, const kestrun::RegionalSettings &settings, std::optional<int> decimals)
{
    return written([&] {
        // With no decimals given, formatGeneral writes the value in the general form. With
        // decimals, formatFixed pads or rounds, for example 12.5 with 3 decimals to "12.500".
        return decimals ? kestrun::formatFixed(value, *decimals, settings) : kestrun::formatGeneral(value, settings);
    });
}

std::optional<kestrun::DateTime> readDate(const QString &text, const kestrun::RegionalSettings &settings)
{
    // As the grid's date rows: a time typed with the date is dropped.
    if (auto date = kestrun::parseDateTime(text.toStdString(), settings, currentYear()))
        return std::floor(*date);
    // The date is floored above to its whole day, so a moment read as 45000.75 is stored as 45000.
    return std::nullopt;
}

std::optional<kestrun::DateTime> readTime(const QString &text, const kestrun::RegionalSettings &settings)
{
    const auto time = kestrun::parseTime(text.toStdString(), settings);
    // Only a fraction of a day in [0, 1) is accepted. A value of 1.0 (the next midnight) or a
    // negative value reads as nothing.
    if (!time || *time < 0 || *time >= 1)
        return std::nullopt;
    return time;
}

std::optional<kestrun::DateTime> readMoment(const QString &text, const kestrun::RegionalSettings &settings)
{
    // Unlike readDate, the time-of-day fraction is kept.
    return kestrun::parseDateTime(text.toStdString(), settings, currentYear());
}

std::optional<double> readNumber(const QString &text, const kestrun::RegionalSettings &settings)
{
    const auto number = kestrun::parseFloat(text.toStdString(), settings);
    // NaN and infinities are refused, so every number read is finite.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

namespace {

// The figures against the plan as they are shown, each with its sign: the km to the
// metre, the joints whole, the days to a tenth. A figure shown as nought has none.
struct ShownFigure {
    double value;
    int decimals;
    const char *form; // "%1 km"

    int sign() const
    {
        // Rounds at the shown decimals before taking the sign. km -0.0004 at 3 decimals rounds to
        // -0, which gives 0, so a figure written as "0.000" has no sign.
        const double shown = std::round(value * std::pow(10.0, decimals));
        return shown > 0 ? 1 : shown < 0 ? -1 : 0;
    }
};

std::vector<ShownFigure> shownFigures(const kestrun::AheadBehind &figures)
{
    // Order here is display order: km, then joints, then days. Days are present only when
    // figures.days holds a value.
    std::vector<ShownFigure> shown{{figures.km, 3, "%1 km"}, {figures.joints, 0, "%1 joints"}};
    if (figures.days)
        shown.push_back({*figures.days, 1, "%1 days"});
    return shown;
}

QString directionWord(bool ahead)
{
    return ahead ? QObject::tr("ahead") : QObject::tr("behind");
}

} // namespace

std::optional<bool> aheadTogether(const kestrun::AheadBehind &figures)
{
    // Holds the sign of the first figure that has one. A later figure with the opposite sign ends
    // the loop with none, for example km -0.1 against joints +2.
    int together = 0;
    for (const ShownFigure &figure : shownFigures(figures)) {
        const int sign = figure.sign();
        if (sign != 0 && together != 0 && sign != together)
            return std::nullopt;
        if (sign != 0)
            together = sign;
    }
    // No figure with a sign leaves together at 0, which reads as ahead.
    return together >= 0;
}

QString counted(std::size_t count, const QString &one, const QString &many)
{
    // Only exactly 1 takes the singular; 0 gives "0 entries".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString aheadBehindText(const kestrun::AheadBehind &figures, const kestrun::RegionalSettings &settings)
{
    const std::optional<bool> together = aheadTogether(figures);
    QStringList parts;
    for (const ShownFigure &figure : shownFigures(figures)) {
        // Each figure is written as a magnitude, and the sign goes into the direction word
        // instead.
        QString part = QObject::tr(figure.form).arg(numberText(std::fabs(figure.value), settings, figure.decimals));
        if (!together)
            part += QLatin1Char(' ') + directionWord(figure.sign() >= 0);
        parts << part;
    }
    QString text = parts.join(QStringLiteral(", "));
    // When the figures agree, one word ends the whole line.
    if (together)
        text += QLatin1Char(' ') + directionWord(*together);
    return text;
}

} // namespace progressforms
