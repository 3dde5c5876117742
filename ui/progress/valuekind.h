// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

// What a cell of the project's tables holds, so that one delegate edits them all: the
// model says the kind, the delegate reads the typed text in the regional forms and hands
// the model the value.
enum class ValueKind {
    Date,       // a day: DateTimeValue
    Time,       // a time of day: DateTimeValue
    Moment,     // a day with an optional time of day: DateTimeValue; empty allowed
    Number,     // double; empty allowed where the model takes an invalid QVariant
    Text,       // QString
    Choice,     // QString, one of the model's choices
    OpenChoice, // QString, one of the choices or a new one
};

namespace tableroles {
inline constexpr int Kind = Qt::UserRole + 1;    // the cell's ValueKind, as an int
inline constexpr int Choices = Qt::UserRole + 2; // QStringList for the choice kinds
inline constexpr int First = Qt::UserRole + 10;  // the models' own roles start here
} // namespace tableroles
