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

bool sameLetters(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

// Each entry's loss reason as the project's list spells it; a reason the list does not
// hold is refused unless it is to be added.
void matchLossReasons(CsvRows<ProgressEntry> &read, const std::vector<std::string> &listed,
                      NewLossReasons newReasons)
{
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        std::string &reason = read.rows[i].lossReason;
        if (reason.empty())
            continue;
        const auto known = std::ranges::find_if(listed, [&](const std::string &l) { return sameLetters(l, reason); });
        if (known != listed.end()) {
            reason = *known;
            continue;
        }
        if (newReasons == NewLossReasons::Added)
            continue;
        std::string names;
        for (const std::string &name : listed)
            names += (names.empty() ? "" : ", ") + name;
        throw UnknownLossReasonError(read.lines[i], "the loss reason \"" + reason
                                                        + "\" is not in the project's list: " + names);
    }
}

// Adds the entries read to the crew as one change: every line's positions must agree.
std::vector<RowId> addRead(ProjectFile &project, RowId crew, CsvRows<ProgressEntry> &read, NewLossReasons newReasons)
{
    matchLossReasons(read, project.lossReasons(), newReasons);
    try {
        return project.addEntries(crew, read.rows, ProjectFile::Disagreeing::Refused);
    } catch (const ProgressCheckError &error) {
        atLine(error, read.lines);
    }
}

} // namespace

std::vector<RowId> importEntries(ProjectFile &project, RowId crew, std::string_view csv, NewLossReasons newReasons)
{
    CsvRows<ProgressEntry> read = readEntriesCsv(csv);
    return addRead(project, crew, read, newReasons);
}

ProjectFile createFromEntries(const std::filesystem::path &path, std::string_view csv, double pipeLength,
                              std::optional<LayingDirection> direction, NewLossReasons newReasons)
{
    CsvRows<ProgressEntry> read = readEntriesCsv(csv);
    CrewStart start;
    try {
        try {
            start = crewStartBefore(read.rows, pipeLength, direction);
        } catch (const UnknownDirectionError &) {
            // A bad line is named first: with no typed KP moving, it is bad whichever way
            // the crew laid.
            resolveEntries(crewStartBefore(read.rows, pipeLength, LayingDirection::Increasing), read.rows, 0);
            throw;
        }
        // Checked before anything is made, so that a bad line leaves not even a temporary file.
        resolveEntries(start, read.rows, 0);
    } catch (const ProgressCheckError &error) {
        atLine(error, read.lines);
    }
    return ProjectFile::create(path, start, false,
                               [&](ProjectFile &project) { addRead(project, project.firstCrew().id, read, newReasons); });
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
