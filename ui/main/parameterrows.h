// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "ui/main/images.h"

#include <span>

// The rows of the two grids, each described once: what the row shows and edits, the field
// it feeds, its place in the start-up copy and in the settings file, and for a prediction
// row the result it shows. The main window builds the grids from these tables, drives every
// row's notifications through one handler per kind and lists the stored rows from them;
// the tables are checked when the program is built.

enum class RowKind {
    Category,
    Calculator,
    Date,          // date only: a typed time of day is dropped
    DateWithTime,  // keeps a time of day typed with the date
    Time,
    Text,
    // read-only kinds of the prediction grid
    NumberDisplay,
    DateDisplay,
    TimeDisplay,
};

enum class RowRule { None, Positive, NonNegative };

struct ParameterRowSpec {
    const char *name;
    const char *caption;
    const char *hint;              // empty: no hint
    RowKind kind;
    Picture picture = Picture::None; // category icon
    bool focusable = true;         // category rows
    const char *displayFormat = "";
    bool immediatePost = false;
    bool leftAligned = false;
    double kestrun::JobParameters::*field = nullptr; // every editor row but the reason
    RowRule rule = RowRule::None;
    // Start-up copies the parameter rows into their fields in this order.
    int copyOrder = -1;
    // The properties store lists the parameter rows in this order, each with this key.
    int storeOrder = -1;
    const char *storedKey = "Properties.Value";
    // A prediction row shows this result of the latest recalculation; every editor row of
    // the prediction table has one. (Not checked at compile time: the sanitizers' builds
    // take a function's address as possibly null, which no constant expression can test.)
    double (*result)(const kestrun::JobParameters &) = nullptr;

    constexpr bool isEditor() const { return kind != RowKind::Category; }
    // The reason row stores text; it alone does not recalculate.
    constexpr bool isReason() const { return kind == RowKind::Text; }
};

// VGridIn in display order.
std::span<const ParameterRowSpec> parameterRows();
// VGridOut in display order.
std::span<const ParameterRowSpec> predictionRows();

// The parameter rows in the order start-up copies them into the job parameters.
std::span<const ParameterRowSpec *const> rowsInCopyOrder();
// The parameter rows in the properties store's order.
std::span<const ParameterRowSpec *const> rowsInStoreOrder();

// The parameter row that edits a field; every field of the parameter grid has one (the
// tables are checked for it when the program is built).
const ParameterRowSpec &parameterRowOf(double kestrun::JobParameters::*field);
