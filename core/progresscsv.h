// SPDX-License-Identifier: MIT
#pragma once

#include "core/csv.h"
#include "core/milestone.h"
#include "core/progressentry.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// The CSV files of progress entries and milestones: a header row exactly as below, ISO
// dates ("2024-05-10") and times ("18:30"), numbers with a full stop, free text (loss
// reasons, notes, milestone names) as spreadsheetText writes it, never a formula. Reading is all or
// nothing: the first fault throws CsvError with its line; the checks of the entries
// themselves (dates twice, KPs going back) are resolveEntries' and come after reading.

inline constexpr std::string_view kEntriesCsvHeader =
    "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note";
inline constexpr std::string_view kMilestonesCsvHeader = "name,kp,kind,due";

// Records read from a file, each with the line it starts on.
template <typename Record>
struct CsvRows {
    std::vector<Record> rows;
    std::vector<std::size_t> lines;
};

// Every field but the date and time may be empty; positions left empty are derived.
CsvRows<ProgressEntry> readEntriesCsv(std::string_view text);
// The header and one row per entry, in the order given, empty fields for values not held.
std::string writeEntriesCsv(std::span<const ProgressEntry> entries);

// Name, KP and kind are required (the kind one of kMilestoneKinds' keys, any letter
// case); the due date-time may be empty ("2024-06-01T12:00:00", "2024-06-01T12:00" or
// "2024-06-01"). A name may hold no tab or line break and appears once in a file.
CsvRows<Milestone> readMilestonesCsv(std::string_view text);
std::string writeMilestonesCsv(std::span<const Milestone> milestones);

// The entries in date order with all three positions filled from their resolved values,
// the other fields as typed: what an export writes.
std::vector<ProgressEntry> filledEntries(std::span<const ProgressEntry> entries,
                                         std::span<const ResolvedEntry> resolved);

} // namespace kestrun
