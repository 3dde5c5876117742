// SPDX-License-Identifier: MIT
#pragma once

#include "core/csv.h"
#include "store/projectfile.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Bringing the CSV files of entries and milestones into a project, for the window and the
// command line alike. All or nothing: any bad line, one that does not read or one the
// project refuses (a date it already has, a KP going back, typed positions that disagree
// by more than a joint, a loss reason the project does not list, a milestone name it
// holds), throws CsvError with that line and the reason, and nothing is stored.
namespace kestrun {

// What an import does with a loss reason that the project's list does not hold (the list
// is matched without regard to letter case, and the entry takes the list's spelling):
// refuses its line, naming the reasons there are (a misspelt "lunch" would otherwise join
// the list for good), or adds it to the list when the user has said so.
enum class NewLossReasons { Refused, Added };

// A line refused for a loss reason the project does not list.
class UnknownLossReasonError : public CsvError {
public:
    using CsvError::CsvError;
};

std::vector<RowId> importEntries(ProjectFile &project, RowId crew, std::string_view csv,
                                 NewLossReasons newReasons = NewLossReasons::Refused);

// A new project at `path` from a file of entries: its crew starts where the file's
// earliest entry began (crewStartBefore), laying `pipeLength` joints in the direction
// given, else in the one the file's KPs show (UnknownDirectionError when they show none).
// The project is built whole, its entries included, before it takes its name: a bad line,
// a failure or a kill leaves no project behind.
ProjectFile createFromEntries(const std::filesystem::path &path, std::string_view csv, double pipeLength,
                              std::optional<LayingDirection> direction = std::nullopt,
                              NewLossReasons newReasons = NewLossReasons::Refused);

std::vector<RowId> importMilestones(ProjectFile &project, std::string_view csv);

} // namespace kestrun
