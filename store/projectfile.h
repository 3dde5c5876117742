// SPDX-License-Identifier: MIT
#pragma once

#include "core/milestone.h"
#include "core/progressentry.h"
#include "core/progressplan.h"
#include "store/projectfileerror.h"
#include "store/sqlite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

using RowId = std::int64_t;

struct Crew {
    RowId id = 0;
    std::string name;
    CrewStart start;
};

struct StoredEntry {
    RowId id = 0;
    ProgressEntry entry;
};

struct StoredPlan {
    RowId id = 0;
    ProgressPlan plan;
};

struct StoredMilestone {
    RowId id = 0;
    Milestone milestone;
};

// Everything a window shows of a project, read in one transaction.
struct ProjectContents {
    struct CrewContents {
        Crew crew;
        std::vector<StoredEntry> entries; // in date order
        std::vector<StoredPlan> plans;    // oldest first: the last is the plan
    };
    std::vector<CrewContents> crews;      // in the order they were made; never empty
    std::vector<StoredMilestone> milestones; // by KP, rising
    std::vector<std::string> lossReasons; // in the list's order
};

// A project file: an SQLite database of progress, plans and milestones, owned by this
// object through one connection. Every change is one transaction, committed before the
// call returns, and checked as a whole before it is: a refused change leaves the file as
// it was. A file that is not a Kestrun project, comes from a newer Kestrun or is damaged
// is refused without a byte written; one that cannot be written opens read-only.
class ProjectFile {
public:
    static constexpr std::string_view kFirstCrewName = "Welding";

    // A new project with one crew, "Welding", starting at `start`. Built beside the path
    // and moved there when complete, so a failure leaves no half project; an existing
    // file is refused (ProjectFileError::Exists) unless `replace` is set. `fill` makes
    // the project's first changes (the entries of a file it is made from) before it takes
    // its name: a change it refuses, or a kill, leaves no project either.
    static ProjectFile create(const std::filesystem::path &path, const CrewStart &start, bool replace = false,
                              const std::function<void(ProjectFile &)> &fill = {});
    // Opens a project, upgrading a file of an earlier version in place. Throws
    // ProjectFileError for a file it will not open.
    static ProjectFile open(const std::filesystem::path &path);

    const std::filesystem::path &path() const { return m_path; }
    bool isReadOnly() const { return !m_readOnlyReason.empty(); }
    // Why the file opened read-only (a message for the user); empty when it did not.
    const std::string &readOnlyReason() const { return m_readOnlyReason; }

    // What the file holds, and its crews in the order they were made. A project is made
    // with its crew and keeps it: a file without one is damaged (ProjectFileError Damaged,
    // "... has no crew"), so neither ever comes back without a crew.
    ProjectContents read() const;
    std::vector<Crew> crews() const;
    // The crew: today a project has one, the first made.
    Crew firstCrew() const;
    std::vector<StoredEntry> entries(RowId crew) const;
    std::vector<StoredPlan> plans(RowId crew) const;
    std::vector<StoredMilestone> milestones() const;
    std::vector<std::string> lossReasons() const;

    // How a change takes an entry whose typed positions disagree by more than a joint:
    // the window keeps it as typed (and shows the disagreement); the lines of a file must
    // agree, as a typing error there would carry into every entry derived after it.
    enum class Disagreeing { Kept, Refused };

    // Entries. A change is checked with the crew's other entries (resolveEntries); the
    // ProgressCheckError it throws names the entry given (for addEntries, its index in the
    // list given). A loss reason not yet in the list joins it.
    RowId addEntry(RowId crew, const ProgressEntry &entry);
    std::vector<RowId> addEntries(RowId crew, std::span<const ProgressEntry> entries,
                                  Disagreeing disagreeing = Disagreeing::Kept);
    void updateEntry(RowId entry, const ProgressEntry &value);
    void removeEntry(RowId entry);

    // A new version of the crew's plan; the earlier ones stay.
    RowId setPlan(RowId crew, const ProgressPlan &plan);

    // Milestones; names are unique in a project, and never blank (isBlankName).
    RowId addMilestone(const Milestone &milestone);
    std::vector<RowId> addMilestones(std::span<const Milestone> milestones);
    void updateMilestone(RowId milestone, const Milestone &value);
    void removeMilestone(RowId milestone);

    void addLossReason(std::string_view name);

private:
    ProjectFile(std::filesystem::path path, sqlite::Database db, std::string readOnlyReason);

    template <typename Change>
    auto change(Change &&body);
    void requireWritable() const;
    Crew crew(RowId id) const;
    void checkEntries(RowId crew, std::span<const ProgressEntry> added, RowId replaced, RowId removed,
                      Disagreeing disagreeing = Disagreeing::Kept) const;
    std::vector<RowId> insertEntries(RowId crew, std::span<const ProgressEntry> entries);
    void rememberLossReasons(std::span<const ProgressEntry> entries);
    std::vector<RowId> insertMilestones(std::span<const Milestone> milestones, RowId replaced);

    std::filesystem::path m_path;
    // Reading takes a transaction too: the connection is not part of the object's state.
    mutable sqlite::Database m_db;
    std::string m_readOnlyReason;
};

} // namespace kestrun
