// SPDX-License-Identifier: MIT
#pragma once

#include "core/civildatetime.h"
#include "core/datetime.h"
#include "core/error.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>

// A date-time carried in a QVariant, so that rows and the properties store can tell it
// from a plain number (days since 30 December 1899, fraction = time of day).
struct DateTimeValue {
    kestrun::DateTime days = 0;
    friend bool operator==(DateTimeValue a, DateTimeValue b) { return a.days == b.days; }
};
Q_DECLARE_METATYPE(DateTimeValue)

// Between the core's date-times and Qt's, as the core reads and writes them (a negative
// value counts its date toward zero and its time from the fraction's size).

// The calendar date of a moment; invalid outside the years 1 to 9999.
inline QDate qDateOf(kestrun::DateTime moment)
{
    try {
        const kestrun::CivilDateTime c = kestrun::decodeDateTime(moment);
        return QDate(c.year, static_cast<int>(c.month), static_cast<int>(c.day));
    } catch (const kestrun::Error &) {
        return {};
    }
}

// A moment as a date and time to the millisecond, in local time or (for a moment that is
// only a position on a time axis) in UTC; throws kestrun::Error outside the years 1 to 9999.
inline QDateTime qDateTimeOf(kestrun::DateTime moment, Qt::TimeSpec spec = Qt::LocalTime)
{
    const kestrun::CivilDateTime c = kestrun::decodeDateTime(moment);
    return QDateTime(QDate(c.year, static_cast<int>(c.month), static_cast<int>(c.day)),
                     QTime(static_cast<int>(c.hour), static_cast<int>(c.minute), static_cast<int>(c.second),
                           static_cast<int>(c.millisecond)),
                     spec);
}

// The moment a date starts; throws kestrun::Error for an invalid date.
inline kestrun::DateTime dateTimeOf(const QDate &date)
{
    return kestrun::encodeDate(date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

// A date and time as a moment; throws kestrun::Error for an invalid one. Before day 0 the
// time of day lies further from zero, as decodeDateTime reads it.
inline kestrun::DateTime dateTimeOf(const QDateTime &value)
{
    const QTime t = value.time();
    const kestrun::DateTime date = dateTimeOf(value.date());
    const kestrun::DateTime time =
        kestrun::encodeTime(static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                            static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec()));
    return date < 0 ? date - time : date + time;
}
