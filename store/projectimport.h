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
// project refuses (a date it already has, a KP going back, a milestone name it holds),
// throws CsvError with that line and the reason, and nothing is stored.
namespace kestrun {

std::vector<RowId> importEntries(ProjectFile &project, RowId crew, std::string_view csv);

// A new project at `path` from a file of entries: its crew starts where the file's
// earliest entry began (crewStartBefore), laying `pipeLength` joints in the direction
// given, else in the one the file's KPs show (UnknownDirectionError when they show none).
// The file is checked whole before the project is made, so a bad line leaves no project
// behind.
ProjectFile createFromEntries(const std::filesystem::path &path, std::string_view csv, double pipeLength,
                              std::optional<LayingDirection> direction = std::nullopt);

std::vector<RowId> importMilestones(ProjectFile &project, std::string_view csv);

} // namespace kestrun
