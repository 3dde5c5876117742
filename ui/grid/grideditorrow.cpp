// SPDX-License-Identifier: MIT
#include "ui/grid/grideditorrow.h"

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/regionalparse.h"
#include "core/valueforms.h"
#include "ui/grid/verticalgrid.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/regionaldirection.h"

#include <QDate>

#include <utility>

#include <cmath>
#include <exception>

namespace {

// Time rows format with this fixed pattern, not the regional long time.
constexpr auto kTimePattern = "hh:mm:ss";

int currentYear()
{
    // Taken from the system clock at each parse, not cached.
    return QDate::currentDate().year();
}

bool isPlainNumber(const QVariant &value)
{
    // Only these numeric types count; a bool, a string or a date-time value does not.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDateTimeValue(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<DateTimeValue>();
}

} // namespace

GridEditorRow::GridEditorRow(VerticalGrid *grid, const QString &name, EditorKind kind)
    : GridRow(Type::Editor, grid, name), m_kind(kind)
{
    // Numbers right-aligned, everything else left, until setAlignment overrides it.
    m_alignment = isNumberKind() ? Qt::AlignRight : Qt::AlignLeft;
}

bool GridEditorRow::isEditable() const
{
    switch (m_kind) {
    case EditorKind::Calculator:
    case EditorKind::Date:
    case EditorKind::Time:
    case EditorKind::Text:
        return true;
    case EditorKind::NumberDisplay:
    case EditorKind::DateDisplay:
    case EditorKind::TimeDisplay:
        return false;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

bool GridEditorRow::isNumberKind() const
{
    return m_kind == EditorKind::Calculator || m_kind == EditorKind::NumberDisplay;
}

bool GridEditorRow::isDateTimeKind() const
{
    return m_kind == EditorKind::Date || m_kind == EditorKind::Time || m_kind == EditorKind::DateDisplay
           || m_kind == EditorKind::TimeDisplay;
}

void GridEditorRow::setValue(const QVariant &value)
{
    bool ok = false;
    // Unlike assignValue, an invalid or unconvertible value empties the row instead of being
    // refused; changed() runs either way.
    QVariant taken = value.isValid() ? converted(value, ok) : QVariant();
    m_value = ok ? taken : QVariant();
    changed();
}

bool GridEditorRow::assignValue(const QVariant &value)
{
    bool ok = false;
    QVariant taken = converted(value, ok);
    // A refused value leaves the row as it was, with no changed() call.
    if (!ok)
        return false;
    m_value = taken;
    changed();
    return true;
}

QVariant GridEditorRow::converted(const QVariant &value, bool &ok) const
{
    ok = false;
    // A string goes to a Text row as it is and through the row's regional parsing otherwise, so
    // "abc" in a Calculator row is refused.
    if (value.typeId() == QMetaType::QString) {
        if (m_kind == EditorKind::Text) {
            ok = true;
            return value;
        }
        QVariant read = valueFromText(value.toString());
        ok = read.isValid();
        return read;
    }
    double number = 0;
    // Anything else must be a plain number or, except for Text rows, a date-time; its day count
    // then takes the row's own form: DateTimeValue{2.5} in a Calculator row gives 2.5, the number
    // 2.5 in a Date row gives DateTimeValue{2.5}.
    if (isPlainNumber(value))
        number = value.toDouble();
    else if (isDateTimeValue(value) && m_kind != EditorKind::Text)
        number = value.value<DateTimeValue>().days;
    else
        return {};
    ok = true;
    if (isNumberKind())
        return number;
    if (isDateTimeKind())
        return QVariant::fromValue(DateTimeValue{number});
    // A number for a Text row becomes text in the regional general form.
    return QString::fromUtf8(kestrun::formatGeneral(number, grid()->regionalSettings()));
}

void GridEditorRow::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    changed();
}

void GridEditorRow::setAlignment(Qt::Alignment alignment)
{
    // Only the horizontal flags are kept; a vertical flag passed in is dropped.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    changed();
}

void GridEditorRow::setKeepsTimeOfDay(bool on)
{
    m_keepsTimeOfDay = on;
    changed();
}

void GridEditorRow::setCaptionStyle(const GridTextStyle &style)
{
    m_captionStyle = style;
    changed();
}

void GridEditorRow::setContentStyle(const GridTextStyle &style)
{
    m_contentStyle = style;
    changed();
}

QString GridEditorRow::dateText(double days, bool withTime) const
{
    const kestrun::RegionalSettings &settings = grid()->regionalSettings();
    QString text = QString::fromUtf8(kestrun::formatShortDate(days, settings));
    if (withTime) {
        kestrun::CivilDateTime civil = kestrun::decodeDateTime(days);
        // The time is added only when some part, down to the millisecond, is not zero, so a
        // midnight shows the date alone.
        if (civil.hour != 0 || civil.minute != 0 || civil.second != 0 || civil.millisecond != 0)
            text += QLatin1Char(' ') + QString::fromUtf8(kestrun::formatLongTime(days, settings));
    }
    return text;
}

QString GridEditorRow::displayText() const
{
    // The shown cell uses the display form, where a number pattern applies.
    const QString text = textFor(m_value, false);
    // A date or time in a right-to-left region's forms reads in that direction in the cell;
    // the editor's text is read back, so it carries no marks of display.
    return isDateTimeKind() ? inRegionalDirection(text, grid()->regionalSettings()) : text;
}

QString GridEditorRow::editTextFor(const QVariant &value) const
{
    return textFor(value, true);
}

QString GridEditorRow::textFor(const QVariant &value, bool editForm) const
{
    // An empty row gives empty text in both forms.
    if (!value.isValid())
        return {};
    const kestrun::RegionalSettings &settings = grid()->regionalSettings();
    // A value outside the calendar's range cannot be shown; painting must not fail
    // over it, so such a cell stays empty.
    try {
        switch (m_kind) {
        case EditorKind::Calculator:
        case EditorKind::NumberDisplay: {
            double number = value.toDouble();
            // The editor always gets the general form; the display pattern only shapes the shown
            // cell.
            if (editForm || m_displayFormat.isEmpty())
                return QString::fromUtf8(kestrun::formatGeneral(number, settings));
            return QString::fromUtf8(kestrun::formatNumberPattern(number, m_displayFormat.toStdString(), settings));
        }
        case EditorKind::Date:
            // A Date row shows a time only when it keeps the time of day; a DateDisplay row never
            // does.
            return dateText(value.value<DateTimeValue>().days, m_keepsTimeOfDay);
        case EditorKind::DateDisplay:
            return dateText(value.value<DateTimeValue>().days, false);
        case EditorKind::Time:
        case EditorKind::TimeDisplay:
            // Both time kinds use the one fixed pattern for display and editing.
            return QString::fromUtf8(kestrun::formatDateTime(value.value<DateTimeValue>().days, kTimePattern, settings));
        case EditorKind::Text:
            return value.toString();
        }
    } catch (const std::exception &) {
    }
    // Reached after a formatting exception as well as after the switch.
    return {};
}

QVariant GridEditorRow::valueFromText(const QString &text) const
{
    const kestrun::RegionalSettings &settings = grid()->regionalSettings();
    const std::string utf8 = text.toStdString();
    switch (m_kind) {
    case EditorKind::Calculator:
    case EditorKind::NumberDisplay:
        if (auto number = kestrun::parseFloat(utf8, settings))
            return *number;
        // An invalid result is what converted() reports as not ok.
        return {};
    case EditorKind::Date:
    case EditorKind::DateDisplay:
        if (auto days = kestrun::parseDateTime(utf8, settings, currentYear())) {
            // A date-only row drops a time typed with the date.
            double kept = m_keepsTimeOfDay && m_kind == EditorKind::Date ? *days : std::trunc(*days);
            return QVariant::fromValue(DateTimeValue{kept});
        }
        return {};
    case EditorKind::Time:
    case EditorKind::TimeDisplay:
        if (auto time = kestrun::parseTime(utf8, settings))
            return QVariant::fromValue(DateTimeValue{*time});
        return {};
    case EditorKind::Text:
        return text;
    }
    return {};
}

bool GridEditorRow::sameValue(const QVariant &a, const QVariant &b) const
{
    // Two empty values are the same; an empty and a filled one never are.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (isNumberKind())
        return a.toDouble() == b.toDouble();
    if (isDateTimeKind()) {
        // A date-time read back from its text is exact to the millisecond only.
        auto milliseconds = [](const QVariant &v) {
            // Half a day and half a day plus 1e-10 both round to 43,200,000 milliseconds, so they
            // count as the same.
            return std::llround(v.value<DateTimeValue>().days * kestrun::kMillisecondsPerDay);
        };
        return milliseconds(a) == milliseconds(b);
    }
    // Text rows compare their strings exactly.
    return a.toString() == b.toString();
}

std::optional<QString> GridEditorRow::announceEditValue(const QVariant &value)
{
    // Cleared first so only a refusal set during this emit is returned; slots connected directly
    // run inside emit, queued ones too late to count, and exchange leaves it empty for the next
    // call.
    m_refusal.reset();
    emit editValueChanged(value);
    return std::exchange(m_refusal, std::nullopt);
}
