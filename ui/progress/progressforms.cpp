// SPDX-License-Identifier: MIT
#include "ui/progress/progressforms.h"

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/regionalparse.h"
#include "core/valueforms.h"

#include <QDate>
#include <QObject>

#include <cmath>
#include <exception>

namespace progressforms {

namespace {

template <typename Write>
QString written(Write write)
{
    try {
        return QString::fromStdString(write());
    } catch (const std::exception &) {
        return {};
    }
}

int currentYear()
{
    return QDate::currentDate().year();
}

} // namespace

QString dateText(kestrun::DateTime date, const kestrun::RegionalSettings &settings)
{
    return written([&] { return kestrun::formatShortDate(date, settings); });
}

QString timeText(kestrun::DateTime time, const kestrun::RegionalSettings &settings)
{
    return written([&] {
        const kestrun::CivilDateTime civil = kestrun::decodeDateTime(time);
        const bool seconds = civil.second != 0 || civil.millisecond != 0;
        return kestrun::formatDateTime(time, seconds ? "hh:mm:ss" : "hh:mm", settings);
    });
}

QString momentText(kestrun::DateTime moment, const kestrun::RegionalSettings &settings)
{
    QString text = dateText(moment, settings);
    if (text.isEmpty())
        return text;
    const kestrun::CivilDateTime civil = kestrun::decodeDateTime(moment);
    if (civil.hour != 0 || civil.minute != 0)
        text += QLatin1Char(' ') + written([&] { return kestrun::formatDateTime(moment, "hh:mm", settings); });
    return text;
}

QString numberText(double value, const kestrun::RegionalSettings &settings, std::optional<int> decimals)
{
    return written([&] {
        return decimals ? kestrun::formatFixed(value, *decimals, settings) : kestrun::formatGeneral(value, settings);
    });
}

std::optional<kestrun::DateTime> readDate(const QString &text, const kestrun::RegionalSettings &settings)
{
    // As the grid's date rows: a time typed with the date is dropped.
    if (auto date = kestrun::parseDateTime(text.toStdString(), settings, currentYear()))
        return std::floor(*date);
    return std::nullopt;
}

std::optional<kestrun::DateTime> readTime(const QString &text, const kestrun::RegionalSettings &settings)
{
    const auto time = kestrun::parseTime(text.toStdString(), settings);
    if (!time || *time < 0 || *time >= 1)
        return std::nullopt;
    return time;
}

std::optional<kestrun::DateTime> readMoment(const QString &text, const kestrun::RegionalSettings &settings)
{
    return kestrun::parseDateTime(text.toStdString(), settings, currentYear());
}

std::optional<double> readNumber(const QString &text, const kestrun::RegionalSettings &settings)
{
    const auto number = kestrun::parseFloat(text.toStdString(), settings);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

QString aheadBehindText(const kestrun::AheadBehind &figures, const kestrun::RegionalSettings &settings)
{
    const auto magnitude = [&](double value, int decimals) { return numberText(std::fabs(value), settings, decimals); };
    QString text = QObject::tr("%1 km, %2 joints").arg(magnitude(figures.km, 3), magnitude(figures.joints, 0));
    if (figures.days)
        text += QObject::tr(", %1 days").arg(magnitude(*figures.days, 1));
    return figures.km >= 0 ? QObject::tr("%1 ahead").arg(text) : QObject::tr("%1 behind").arg(text);
}

} // namespace progressforms
