// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/regionalsettings.h"
#include "ui/main/parameterrows.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <vector>

struct BaselineForecast;
class GridEditorRow;
class VerticalGrid;

// Builds the rows of the parameter and prediction grids from their tables and binds the
// parameter rows to the job parameters: one handler per notification kind serves every
// row, told apart by the row's table entry.
class ParameterBinding {
public:
    ParameterBinding(VerticalGrid *input, VerticalGrid *output, kestrun::JobParameters &parameters,
                     const kestrun::RegionalSettings &settings, std::function<void()> recalculate);

    void buildRows();
    // Start-up: every parameter row's value into its field, in the documented order.
    void copyRowsIntoParameters();
    // The publishing half of Recalculate: the results into the prediction rows.
    void publish();
    // Shows exactly the target rows of a kind, in place.
    void showTargetRows(kestrun::PredictTarget target);

    // Enters a value into the row of a field as a committed edit of its text: the row's
    // validation, its value-changed notification and recalculation, then the commit.
    // False when refused (the row's editor then stays open) or stopped by an error.
    bool enterValue(double kestrun::JobParameters::*field, double value);
    // The same for several rows at once, as one change: every value is checked by its row's
    // validation first (a refusal throws kestrun::Error with the row's message and nothing
    // is entered), then each is entered through its row's edit path and the prediction is
    // recalculated once, at the end. Dates and times are date-times (whole days, fractions
    // of a day). False when a row's edit was refused or stopped.
    struct FieldValue {
        double kestrun::JobParameters::*field;
        double value;
    };
    bool enterValues(std::span<const FieldValue> values);
    // Forecast from Progress: the Baseline rows (and the beading time, when the forecast
    // sets one) entered as one change.
    bool enterForecast(const BaselineForecast &forecast);

    GridEditorRow *inputRow(const ParameterRowSpec &spec) const;

private:
    void EditPropertiesChange(const ParameterRowSpec &spec);
    void EditPropertiesEditValueChanged(const ParameterRowSpec &spec, const QVariant &value);
    std::optional<QString> EditPropertiesValidate(const ParameterRowSpec &spec, const QString &text);

    void storeCommittedValue(const ParameterRowSpec &spec);

    VerticalGrid *m_input;
    VerticalGrid *m_output;
    kestrun::JobParameters &m_parameters;
    const kestrun::RegionalSettings &m_settings;
    std::function<void()> m_recalculate;
    // Beside the tables, entry for entry; null for a category row.
    std::vector<GridEditorRow *> m_inputRows;
    std::vector<GridEditorRow *> m_outputRows;
};
