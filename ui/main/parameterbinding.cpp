// SPDX-License-Identifier: MIT
#include "ui/main/parameterbinding.h"

#include "core/engine.h"
#include "core/error.h"
#include "core/regionalparse.h"
#include "core/targetkinds.h"
#include "core/validation.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/grid/verticalgrid.h"
#include "ui/progress/forecastfromprogress.h"

#include <QDate>

#include <utility>

using kestrun::DateTime;
using kestrun::Error;
using kestrun::JobParameters;
using kestrun::PredictTarget;

namespace {

// Date and DateWithTime share the Date editor; buildRows tells them apart with setKeepsTimeOfDay.
// Category rows never get an editor, since addRow makes a category row for them, so the Text
// fallback after the switch only matters for values outside the enumeration.
EditorKind editorKindOf(RowKind kind)
{
    switch (kind) {
    case RowKind::Calculator: return EditorKind::Calculator;
    case RowKind::Date:
    case RowKind::DateWithTime: return EditorKind::Date;
    case RowKind::Time: return EditorKind::Time;
    case RowKind::Text: return EditorKind::Text;
    case RowKind::NumberDisplay: return EditorKind::NumberDisplay;
    case RowKind::DateDisplay: return EditorKind::DateDisplay;
    case RowKind::TimeDisplay: return EditorKind::TimeDisplay;
    case RowKind::Category: break;
    }
    return EditorKind::Text;
}

// What the value-changed handler says when the editor's text reads as no value ("%1": the text).
const char *notConvertedMessage(RowKind kind)
{
    // Only date and time rows have a message of their own; every other kind falls through to the
    // floating point message.
    switch (kind) {
    case RowKind::Date:
    case RowKind::DateWithTime: return "'%1' is not a valid date";
    case RowKind::Time: return "'%1' is not a valid time";
    case RowKind::Calculator:
    case RowKind::Text:
    case RowKind::Category:
    case RowKind::NumberDisplay:
    case RowKind::DateDisplay:
    case RowKind::TimeDisplay: break;
    }
    return "'%1' is not a valid floating point value";
}

// These kinds carry their value as a DateTimeValue (days and fractions of a day) rather than a
// plain double.
bool isDateTimeKind(RowKind kind)
{
    return kind == RowKind::Date || kind == RowKind::DateWithTime || kind == RowKind::Time;
}

// Gives a row its starting value from the job defaults, which are computed once, on the first
// call. The reason row takes the default delay reason as text. Every other row reads its double
// field through the entry's member pointer, wrapped as a DateTimeValue for date and time kinds.
QVariant designValue(const ParameterRowSpec &spec)
{
    static const JobParameters defaults = kestrun::jobParameterDefaults();
    if (spec.isReason())
        return QString::fromUtf8(defaults.DelayReason);
    const double value = defaults.*spec.field;
    if (isDateTimeKind(spec.kind))
        return QVariant::fromValue(DateTimeValue{value});
    return value;
}

double numberOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<DateTimeValue>())
        return value.value<DateTimeValue>().days;
    return value.toDouble();
}

} // namespace

// The parameters and settings are held by reference, so both must outlive the binding.
ParameterBinding::ParameterBinding(VerticalGrid *input, VerticalGrid *output, JobParameters &parameters,
                                   const kestrun::RegionalSettings &settings, std::function<void()> recalculate)
    : m_input(input), m_output(output), m_parameters(parameters), m_settings(settings),
      m_recalculate(std::move(recalculate))
{
}

namespace {

// Adds a row of a table to a grid; the editor row it made, or null for a category row.
GridEditorRow *addRow(VerticalGrid *grid, const ParameterRowSpec &spec)
{
    const QString name = QString::fromLatin1(spec.name);
    const QString caption = QString::fromLatin1(spec.caption);
    const QString hint = QString::fromLatin1(spec.hint);
    // A category row yields null, so the caller still records a slot and keeps its vector entry
    // for entry with the table.
    if (spec.kind == RowKind::Category) {
        grid->addCategoryRow(name, caption, hint, static_cast<int>(spec.picture), spec.focusable);
        return nullptr;
    }
    GridEditorRow *row = grid->addEditorRow(name, caption, hint, editorKindOf(spec.kind));
    row->setDisplayFormat(QString::fromLatin1(spec.displayFormat));
    row->setCaptionStyle(GridTextStyle::grey());
    return row;
}

} // namespace

// Each table is walked in order and every result is pushed, nulls included, so m_inputRows[i] and
// m_outputRows[i] belong to entry i; inputRow and publish rely on this.
void ParameterBinding::buildRows()
{
    for (const ParameterRowSpec &spec : parameterRows()) {
        GridEditorRow *row = addRow(m_input, spec);
        m_inputRows.push_back(row);
        if (!row)
            continue;
        row->setImmediatePost(spec.immediatePost);
        row->setAlignment(spec.leftAligned ? Qt::AlignLeft : Qt::AlignRight);
        row->setKeepsTimeOfDay(spec.kind == RowKind::DateWithTime);
        row->setValue(designValue(spec));
        // The handlers hold a reference to the table entry, and that entry is how the shared
        // handlers tell which row fired.
        QObject::connect(row, &GridEditorRow::textEdited, row, [this, &spec] {
            guarded(m_input->errorHandler(), [&] { EditPropertiesChange(spec); });
        });
        // A failure in a value change refuses the edit with the error's text, instead of reporting
        // it through the grid's error handler as a text edit does.
        QObject::connect(row, &GridEditorRow::editValueChanged, row, [this, row, &spec](const QVariant &value) {
            guarded([row](const QString &reason) { row->refuseEditValue(reason); },
                    [&] { EditPropertiesEditValueChanged(spec, value); });
        });
        // Only rows with a rule are checked while typing.
        if (spec.rule != RowRule::None)
            row->setValidator([this, &spec](const QString &text) { return EditPropertiesValidate(spec, text); });
    }
    for (const ParameterRowSpec &spec : predictionRows()) {
        GridEditorRow *row = addRow(m_output, spec);
        m_outputRows.push_back(row);
        if (!row)
            continue;
        row->setAlignment(Qt::AlignRight);
        row->setContentStyle(GridTextStyle::grey());
        // Prediction rows start at zero, as a number or as day zero, until publish fills them.
        row->setValue(spec.kind == RowKind::NumberDisplay ? QVariant(0.0) : QVariant::fromValue(DateTimeValue{0}));
    }
}

GridEditorRow *ParameterBinding::inputRow(const ParameterRowSpec &spec) const
{
    // The index is the entry's distance from the start of parameterRows(), so spec must be an
    // element of that table itself; the third entry, for example, gives index 2.
    return m_inputRows.at(static_cast<std::size_t>(&spec - parameterRows().data()));
}

bool ParameterBinding::enterValue(double JobParameters::*field, double value)
{
    GridEditorRow *row = inputRow(parameterRowOf(field));
    // enterText takes the text through the same path as typing, so validation, the value-changed
    // handler and recalculation all run.
    return m_input->enterText(row, row->editTextFor(value));
}

bool ParameterBinding::enterValues(std::span<const FieldValue> values)
{
    const auto valueOf = [](const GridEditorRow *row, double value) {
        return row->kind() == EditorKind::Date || row->kind() == EditorKind::Time
                   ? QVariant::fromValue(DateTimeValue{value})
                   : QVariant(value);
    };
    std::vector<std::pair<GridEditorRow *, QString>> texts;
    // Every text is built and validated before any is entered, so a refusal throws with nothing
    // changed.
    for (const FieldValue &entry : values) {
        GridEditorRow *row = inputRow(parameterRowOf(entry.field));
        const QString text = row->editTextFor(valueOf(row, entry.value));
        if (row->validator())
            if (const std::optional<QString> refusal = row->validator()(text))
                throw Error(refusal->toStdString());
        texts.emplace_back(row, text);
    }
    // Each row's edit path recalculates; here that waits for the last of them.
    bool recalculationDue = false;
    // Each row's edit path calls m_recalculate; while the loop runs, that call only sets the flag.
    // The original is restored on both exits, including the rethrow.
    std::function<void()> recalculate = std::exchange(m_recalculate, [&recalculationDue] { recalculationDue = true; });
    bool entered = true;
    try {
        // Stops at the first refused or stopped row; rows entered before it stay entered.
        for (const auto &[row, text] : texts)
            if (!(entered = m_input->enterText(row, text)))
                break;
    } catch (...) {
        m_recalculate = std::move(recalculate);
        throw;
    }
    m_recalculate = std::move(recalculate);
    // Recalculates once if any entered row asked for it, even when a later row was refused.
    if (recalculationDue)
        m_recalculate();
    return entered;
}

bool ParameterBinding::enterForecast(const BaselineForecast &forecast)
{
    using JP = kestrun::JobParameters;
    // The four Baseline fields are always entered; the beading time is entered only when the
    // forecast carries one.
    std::vector<FieldValue> values{{&JP::BaselineDate, forecast.date},
                                   {&JP::BaselineTime, forecast.time},
                                   {&JP::BaselineKp, forecast.kp},
                                   {&JP::BaselineFj, forecast.fieldJoint}};
    if (forecast.beadingTime)
        values.push_back({&JP::BeadingTime, *forecast.beadingTime});
    return enterValues(values);
}

void ParameterBinding::copyRowsIntoParameters()
{
    // Goes through rowsInCopyOrder rather than table order, because that is the order the fields
    // are stored in.
    for (const ParameterRowSpec *spec : rowsInCopyOrder())
        storeCommittedValue(*spec);
}

void ParameterBinding::storeCommittedValue(const ParameterRowSpec &spec)
{
    // Uses the row's committed value, not the text in its open editor.
    const QVariant value = inputRow(spec)->value();
    if (spec.isReason())
        m_parameters.DelayReason = value.toString().toStdString();
    else
        m_parameters.*spec.field = numberOf(value);
}

void ParameterBinding::EditPropertiesChange(const ParameterRowSpec &spec)
{
    // Re-reads the row's committed value: while the user types, this recomputes the
    // prediction already shown; the typed value arrives with the value-changed notification.
    storeCommittedValue(spec);
    // The delay reason plays no part in the prediction, so changing it does not recalculate.
    if (!spec.isReason())
        m_recalculate();
}

void ParameterBinding::EditPropertiesEditValueChanged(const ParameterRowSpec &spec, const QVariant &value)
{
    const std::optional<QString> text = m_input->activeEditorText();
    // Without an active editor's text there is nothing typed to store.
    if (!text)
        return;
    if (spec.isReason()) {
        m_parameters.DelayReason = value.toString().toStdString();
        return;
    }
    // A text that reads as no value of the row's kind: the conversion's own message.
    if (!value.isValid())
        throw Error(QString::fromLatin1(notConvertedMessage(spec.kind)).arg(*text).toStdString());
    m_parameters.*spec.field = numberOf(value);
    m_recalculate();
}

std::optional<QString> ParameterBinding::EditPropertiesValidate(const ParameterRowSpec &spec, const QString &text)
{
    // The text is parsed with the regional settings' number format; if it is not a number at all,
    // the validator throws rather than returning a refusal.
    const auto value = kestrun::parseFloat(text.toStdString(), m_settings);
    if (!value)
        throw Error("Could not convert variant of type (String) into type (Double)");
    std::string refusal;
    bool error = false;
    // Any rule other than Positive is checked as non-negative; when the check fails, its message
    // becomes the returned refusal, and no value means accepted.
    if (spec.rule == RowRule::Positive)
        kestrun::ValidatePositive(*value, refusal, error);
    else
        kestrun::ValidateNonNegative(*value, refusal, error);
    if (!error)
        return std::nullopt;
    return QString::fromStdString(refusal);
}

void ParameterBinding::publish()
{
    // The same index serves predictionRows() and m_outputRows, and entries that are not editors
    // are skipped because their slots hold null.
    for (std::size_t i = 0; i < predictionRows().size(); ++i) {
        const ParameterRowSpec &spec = predictionRows()[i];
        if (!spec.isEditor())
            continue;
        const double result = spec.result(m_parameters);
        m_outputRows[i]->setValue(spec.kind == RowKind::NumberDisplay ? QVariant(result)
                                                                       : QVariant::fromValue(DateTimeValue{result}));
    }
}

void ParameterBinding::showTargetRows(PredictTarget target)
{
    // Every kind's target rows are hidden first, then the chosen kind's are shown, so a field
    // shared by kinds ends visible, and an unknown target leaves all of them hidden.
    for (const kestrun::TargetKind &kind : kestrun::kTargetKinds)
        for (const auto field : kind.targetFields())
            inputRow(parameterRowOf(field))->setVisible(false);
    if (const kestrun::TargetKind *kind = kestrun::findTargetKind(target))
        for (const auto field : kind->targetFields())
            inputRow(parameterRowOf(field))->setVisible(true);
}
