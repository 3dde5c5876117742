// SPDX-License-Identifier: MIT
#include "store/projectimport.h"

#include "core/progresscsv.h"
#include "core/progressentries.h"

#include <algorithm>

namespace kestrun {

namespace {

// A refusal of the entries, at the line of the entry it names.
[[noreturn]] void atLine(const ProgressCheckError &error, const std::vector<std::size_t> &lines)
{
    throw CsvError(lines.at(error.entry()), error.what());
}

} // namespace

std::vector<RowId> importEntries(ProjectFile &project, RowId crew, std::string_view csv)
{
    const CsvRows<ProgressEntry> read = readEntriesCsv(csv);
    try {
        return project.addEntries(crew, read.rows);
    } catch (const ProgressCheckError &error) {
        atLine(error, read.lines);
    }
}

ProjectFile createFromEntries(const std::filesystem::path &path, std::string_view csv, double pipeLength,
                              std::optional<LayingDirection> direction)
{
    const CsvRows<ProgressEntry> read = readEntriesCsv(csv);
    CrewStart start;
    try {
        try {
            start = crewStartBefore(read.rows, pipeLength, direction);
        } catch (const UnknownDirectionError &) {
            // A bad line is named first: with no typed KP moving, it is bad whichever way
            // the crew laid.
            resolveEntries(crewStartBefore(read.rows, pipeLength, LayingDirection::Increasing), read.rows);
            throw;
        }
        resolveEntries(start, read.rows);
    } catch (const ProgressCheckError &error) {
        atLine(error, read.lines);
    }
    ProjectFile project = ProjectFile::create(path, start);
    try {
        project.addEntries(project.firstCrew().id, read.rows);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(project.path(), ignored);
        throw;
    }
    return project;
}

std::vector<RowId> importMilestones(ProjectFile &project, std::string_view csv)
{
    const CsvRows<Milestone> read = readMilestonesCsv(csv);
    const std::vector<StoredMilestone> stored = project.milestones();
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        const std::string &name = read.rows[i].name;
        if (std::ranges::any_of(stored, [&](const StoredMilestone &s) { return s.milestone.name == name; }))
            throw CsvError(read.lines[i], "the project already has a milestone named \"" + name + "\"");
    }
    return project.addMilestones(read.rows);
}

} // namespace kestrun
