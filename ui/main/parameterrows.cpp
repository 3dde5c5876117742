// SPDX-License-Identifier: MIT
#include "ui/main/parameterrows.h"

#include "core/engine.h"
#include "core/targetkinds.h"

#include <array>
#include <stdexcept>
#include <string_view>

using kestrun::JobParameters;

namespace {

// Each editor row must take a copyOrder and a storeOrder from 0 up to one less than the editor row
// count (here 0 to 17), each number once per column, and storeOrder must follow the rows' names in
// ascending order. The checks below fail the build otherwise, so a new editor row means
// renumbering both columns. Category rows keep their -1 orders and are never placed.
constexpr ParameterRowSpec kParameterRows[] = {
    {.name = "CategoryConstruction",
     .caption = "Construction",
     .hint = "Construction parameters",
     .kind = RowKind::Category,
     .picture = Picture::Construction,
     .focusable = false},
    {.name = "EditorRowPipeLength",
     .caption = "Linepipe Length",
     .hint = "Length of a linepipe section in metres",
     .kind = RowKind::Calculator,
     .displayFormat = "0.000 m",
     .immediatePost = true,
     .field = &JobParameters::PipeLength,
     .rule = RowRule::Positive,
     .copyOrder = 5,
     .storeOrder = 9},
    {.name = "EditorRowBeadingTime",
     .caption = "Beading Time",
     .hint = "Beading time in minutes",
     .kind = RowKind::Calculator,
     .displayFormat = "0.0 min",
     .immediatePost = true,
     .field = &JobParameters::BeadingTime,
     .rule = RowRule::Positive,
     .copyOrder = 0,
     .storeOrder = 4},
    {.name = "CategoryBaseline",
     .caption = "Baseline",
     .hint = "Baseline parameters - use your current time and position",
     .kind = RowKind::Category,
     .picture = Picture::Baseline,
     .focusable = false},
    {.name = "EditorRowBaselineDate",
     .caption = "Date",
     .hint = "Enter the baseline date",
     .kind = RowKind::Date,
     .immediatePost = true,
     .leftAligned = true,
     .field = &JobParameters::BaselineDate,
     .copyOrder = 3,
     .storeOrder = 0},
    {.name = "EditorRowBaselineTime",
     .caption = "Time",
     .hint = "Enter the baseline time",
     .kind = RowKind::Time,
     .immediatePost = true,
     .leftAligned = true,
     .field = &JobParameters::BaselineTime,
     .copyOrder = 4,
     .storeOrder = 3},
    {.name = "EditorRowBaselineKp",
     .caption = "KP",
     .hint = "Enter the baseline KP",
     .kind = RowKind::Calculator,
     .displayFormat = "0.000",
     .immediatePost = true,
     .field = &JobParameters::BaselineKp,
     .copyOrder = 1,
     .storeOrder = 2},
    {.name = "EditorRowBaselineFj",
     .caption = "Field Joint",
     .hint = "Enter the baseline field joint",
     .kind = RowKind::Calculator,
     .displayFormat = "0.0",
     .immediatePost = true,
     .field = &JobParameters::BaselineFj,
     .rule = RowRule::Positive,
     .copyOrder = 2,
     .storeOrder = 1},
    {.name = "CategoryTarget",
     .caption = "Target",
     .hint = "Target parameters -what you want to base your estimate on",
     .kind = RowKind::Category,
     .picture = Picture::Target,
     .focusable = false},
    {.name = "EditorRowTargetKp",
     .caption = "KP",
     .hint = "Target KP",
     .kind = RowKind::Calculator,
     .displayFormat = "0.000",
     .immediatePost = true,
     .field = &JobParameters::TargetKp,
     .copyOrder = 6,
     .storeOrder = 15},
    {.name = "EditorRowTargetKpInterval",
     .caption = "Distance",
     .hint = "Target distance (negative if decreasing KP)",
     .kind = RowKind::Calculator,
     .displayFormat = "0.000 km",
     .immediatePost = true,
     .field = &JobParameters::TargetKpInterval,
     .copyOrder = 7,
     .storeOrder = 16},
    {.name = "EditorRowTargetFj",
     .caption = "Field Joint Number",
     .hint = "Number of the target field joint",
     .kind = RowKind::Calculator,
     .field = &JobParameters::TargetFj,
     .rule = RowRule::Positive,
     .copyOrder = 8,
     .storeOrder = 12},
    {.name = "EditorRowTargetFjInterval",
     .caption = "Number of Field Joints",
     .hint = "Target number of field joints",
     .kind = RowKind::Calculator,
     .displayFormat = "0.0",
     .immediatePost = true,
     .field = &JobParameters::TargetFjInterval,
     .copyOrder = 9,
     .storeOrder = 13},
    {.name = "EditorRowTargetDate",
     .caption = "Date",
     .hint = "Target date",
     .kind = RowKind::DateWithTime,
     .immediatePost = true,
     .leftAligned = true,
     .field = &JobParameters::TargetDate,
     .copyOrder = 10,
     .storeOrder = 10,
     .storedKey = "Properties.ImageIndex"},
    {.name = "EditorRowTargetTime",
     .caption = "Time",
     .hint = "Target time",
     .kind = RowKind::Time,
     .immediatePost = true,
     .leftAligned = true,
     .field = &JobParameters::TargetTime,
     .copyOrder = 11,
     .storeOrder = 17},
    {.name = "EditorRowTargetDays",
     .caption = "Number of Days",
     .hint = "Target days",
     .kind = RowKind::Calculator,
     .displayFormat = "0.0 days",
     .immediatePost = true,
     .field = &JobParameters::TargetDays,
     .rule = RowRule::NonNegative,
     .copyOrder = 12,
     .storeOrder = 11},
    {.name = "EditorRowTargetHours",
     .caption = "Number of Hours",
     .hint = "Enter the target hours",
     .kind = RowKind::Calculator,
     .displayFormat = "0.0 hrs",
     .immediatePost = true,
     .field = &JobParameters::TargetHours,
     .rule = RowRule::NonNegative,
     .copyOrder = 13,
     .storeOrder = 14},
    {.name = "EditorRowForwardFlop",
     .caption = "Forward Flop",
     .hint = "Forward flop (at the target)",
     .kind = RowKind::Calculator,
     .displayFormat = "0.0 m",
     .immediatePost = true,
     .field = &JobParameters::ForwardFlop,
     .rule = RowRule::NonNegative,
     .copyOrder = 14,
     .storeOrder = 8},
    {.name = "CategoryDelay",
     .caption = "Delay",
     .hint = "Delay - any delay you may anticipate",
     .kind = RowKind::Category,
     .picture = Picture::Delay},
    {.name = "EditorRowDelayReason",
     .caption = "Reason",
     .hint = "Delay reason",
     .kind = RowKind::Text,
     .leftAligned = true,
     .copyOrder = 15,
     .storeOrder = 7},
    {.name = "EditorRowDelayDays",
     .caption = "Days",
     .hint = "Delay days",
     .kind = RowKind::Calculator,
     .displayFormat = "0.0 days",
     .immediatePost = true,
     .field = &JobParameters::DelayDays,
     .rule = RowRule::NonNegative,
     .copyOrder = 16,
     .storeOrder = 5},
    {.name = "EditorRowDelayHours",
     .caption = "Hours",
     .hint = "Delay hours",
     .kind = RowKind::Calculator,
     .displayFormat = "0.0 hrs",
     .immediatePost = true,
     .field = &JobParameters::DelayHours,
     .rule = RowRule::NonNegative,
     .copyOrder = 17,
     .storeOrder = 6},
};

// Read-only rows: each shows what its result function returns from the parameters. The Date and
// Time rows read the same PredictDateTime and differ only in kind. Their order columns are never
// read, since the order tables scan only the parameter rows.
constexpr ParameterRowSpec kPredictionRows[] = {
    {.name = "CategoryPrediction",
     .caption = "Prediction to Target",
     .hint = "",
     .kind = RowKind::Category,
     .picture = Picture::Prediction,
     .focusable = false},
    {.name = "EditorRowPredictDate",
     .caption = "Date",
     .hint = "The predicted date",
     .kind = RowKind::DateDisplay,
     .result = [](const JobParameters &p) { return p.PredictDateTime; }},
    {.name = "EditorRowPredictTime",
     .caption = "Time",
     .hint = "the predicted time",
     .kind = RowKind::TimeDisplay,
     .result = [](const JobParameters &p) { return p.PredictDateTime; }},
    {.name = "EditorRowPredictDays",
     .caption = "Days",
     .hint = "The predicted number of days",
     .kind = RowKind::NumberDisplay,
     .displayFormat = "0.0 days",
     .result = &kestrun::elapsedDaysForDisplay},
    {.name = "EditorRowPredictProductHrs",
     .caption = "Production Hours",
     .hint = "",
     .kind = RowKind::NumberDisplay,
     .displayFormat = "0.0 hrs",
     .result = [](const JobParameters &p) { return p.PredictProductionHours; }},
    {.name = "EditorRowPredictKP",
     .caption = "KP",
     .hint = "The predicted KP",
     .kind = RowKind::NumberDisplay,
     .displayFormat = "0.000",
     .result = [](const JobParameters &p) { return p.PredictKp; }},
    {.name = "EditorRowPredictDistance",
     .caption = "Distance",
     .hint = "The predicted distance",
     .kind = RowKind::NumberDisplay,
     .displayFormat = "0.000 km",
     .result = [](const JobParameters &p) { return p.PredictDistance; }},
    {.name = "EditorRowPredictFJ",
     .caption = "Field Joint Number",
     .hint = "The predicted field joint",
     .kind = RowKind::NumberDisplay,
     .displayFormat = "0.0",
     .result = [](const JobParameters &p) { return p.PredictFj; }},
    {.name = "EditorRowPredictNumFJ",
     .caption = "Number of Field Joints",
     .hint = "The predicted number of joints",
     .kind = RowKind::NumberDisplay,
     .displayFormat = "0.0",
     .result = [](const JobParameters &p) { return p.PredictNumFj; }},
};

// Counted at compile time, so it sizes the order arrays below; the table above has 18 editor rows
// out of 22.
constexpr std::size_t kEditorRowCount = [] {
    std::size_t count = 0;
    for (const ParameterRowSpec &row : kParameterRows)
        count += row.isEditor() ? 1 : 0;
    return count;
}();

// The editor rows ordered by one of their order columns. A column that is no ordering of
// the rows (a number twice, or out of range) leaves a slot empty or fails to build.
template<int ParameterRowSpec::*Order>
constexpr std::array<const ParameterRowSpec *, kEditorRowCount> editorRowsBy()
{
    // Value-initialised, so every slot starts null; a slot no row claims stays null for
    // everySlotFilled to catch.
    std::array<const ParameterRowSpec *, kEditorRowCount> rows{};
    for (const ParameterRowSpec &row : kParameterRows)
        if (row.isEditor())
            rows.at(static_cast<std::size_t>(row.*Order)) = &row;
    return rows;
}

// Slot i holds the row whose copyOrder is i: slot 0 is the beading time row and slot 5 the pipe
// length row.
constexpr auto kCopyOrder = editorRowsBy<&ParameterRowSpec::copyOrder>();
// Slot 0 is the baseline date row, slot 9 the pipe length row.
constexpr auto kStoreOrder = editorRowsBy<&ParameterRowSpec::storeOrder>();

// Stops at the first null slot, which marks a gap or duplicate in an order column.
constexpr bool everySlotFilled(std::span<const ParameterRowSpec *const> rows)
{
    for (const ParameterRowSpec *row : rows)
        if (row == nullptr)
            return false;
    return true;
}
// Both checks run at build time, so a numbering mistake never reaches a running program.
static_assert(everySlotFilled(kCopyOrder), "every parameter row has its own place in the start-up copy");
static_assert(everySlotFilled(kStoreOrder), "every parameter row has its own place in the settings file");

// The properties store lists its components by name.
constexpr bool storedByName()
{
    // Each adjacent pair must be strictly ascending, so two rows with the same name also fail.
    // With zero or one stored row the loop does not run and the check passes. The comparison is
    // character by character: "EditorRowBaselineTime" (3) comes before "EditorRowBeadingTime" (4)
    // because 'a' is less than 'e'.
    for (std::size_t i = 1; i < kStoreOrder.size(); ++i)
        if (!(std::string_view(kStoreOrder[i - 1]->name) < std::string_view(kStoreOrder[i]->name)))
            return false;
    return true;
}
// A storeOrder that breaks name order stops the build.
static_assert(storedByName());

// Linear search comparing member pointers; it returns the first row whose field matches, or null
// when no row matches.
constexpr const ParameterRowSpec *findRowOf(double JobParameters::*field)
{
    for (const ParameterRowSpec &row : kParameterRows)
        if (row.field == field)
            return &row;
    return nullptr;
}

// Every field the row table names is fed by an editor row, the reason alone by none; every
// field a target kind predicts to has its row.
constexpr bool everyRowFeedsItsField()
{
    // Category rows are skipped. Among editor rows, having no field must coincide exactly with
    // being the text row. A Calculator row with no field gives true != false and fails, and so
    // does a Text row given a field.
    for (const ParameterRowSpec &row : kParameterRows)
        if (row.isEditor() && (row.field == nullptr) != row.isReason())
            return false;
    // Each field that any target kind lists through targetFields() must be edited by some
    // parameter row, so parameterRowOf cannot throw for those fields.
    for (const kestrun::TargetKind &kind : kestrun::kTargetKinds)
        for (const auto field : kind.targetFields())
            if (findRowOf(field) == nullptr)
                return false;
    return true;
}
// Evaluated by the compiler: a table that breaks either rule stops the build.
static_assert(everyRowFeedsItsField());

} // namespace

// The spans view static constexpr arrays, so they stay valid for the whole run.
std::span<const ParameterRowSpec> parameterRows() { return kParameterRows; }
std::span<const ParameterRowSpec> predictionRows() { return kPredictionRows; }
// The pointers in the two order spans point into the parameter rows table, not into copies of it.
std::span<const ParameterRowSpec *const> rowsInCopyOrder() { return kCopyOrder; }
std::span<const ParameterRowSpec *const> rowsInStoreOrder() { return kStoreOrder; }

// The same lookup as the build-time checks, used at run time for a field passed in by the caller.
const ParameterRowSpec &parameterRowOf(double JobParameters::*field)
{
    if (const ParameterRowSpec *row = findRowOf(field))
        return *row;
    // Reached only for a field no parameter row edits; target-kind fields cannot get here, because
    // the build checks them.
    throw std::logic_error("No parameter row edits the field");
}
