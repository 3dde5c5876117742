// SPDX-License-Identifier: MIT
#include "store/projectfile.h"

#include "core/isodatetime.h"
#include "core/progressentries.h"
#include "store/projectfailure.h"
#include "store/projectrows.h"

#include <algorithm>
#include <type_traits>

namespace kestrun {

namespace {

using Reason = ProjectFileError::Reason;

// `read` is called with the statement on each row in turn; a query with no rows gives an empty
// vector.
template <typename Row, typename Read>
std::vector<Row> readAll(sqlite::Statement &statement, Read read)
{
    std::vector<Row> out;
    while (statement.step())
        out.push_back(read(statement));
    return out;
}

// Joins the pieces so that the shared column lists in `rows::` fill in the SELECTs.
std::string sqlOf(std::initializer_list<std::string_view> parts)
{
    std::string sql;
    for (const std::string_view part : parts)
        sql += part;
    return sql;
}

} // namespace

template <typename Change>
auto ProjectFile::change(Change &&body)
{
    // Checked before the transaction starts, so a read-only file is refused without touching the
    // database.
    requireWritable();
    try {
        // `commit` runs only after `body` returns, so any throw from `body` skips it. Only
        // SqliteError is reworded; ProgressCheckError and Error pass through unchanged.
        sqlite::Transaction transaction(m_db);
        // The return type is deduced: a void body gives a void `change`, any other gives the
        // body's result after the commit.
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            transaction.commit();
        } else {
            auto result = body();
            transaction.commit();
            return result;
        }
    } catch (const sqlite::SqliteError &error) {
        throw projectFailure(m_path, error, Attempt::Change);
    }
}

void ProjectFile::requireWritable() const
{
    if (isReadOnly())
        throw ProjectFileError(Reason::ReadOnly,
                               "The project " + quoted(m_path) + " is open for reading only: the change was not saved");
}

ProjectContents ProjectFile::read() const
{
    try {
        // One read transaction, so crews, entries, plans, milestones and loss reasons all come
        // from the same state of the file.
        sqlite::Transaction transaction(m_db, sqlite::Transaction::Kind::Read);
        ProjectContents contents;
        // `crews()` throws Damaged on an empty table, so `contents.crews` is never empty here.
        for (Crew &crew : crews())
            contents.crews.push_back({crew, entries(crew.id), plans(crew.id)});
        contents.milestones = milestones();
        contents.lossReasons = lossReasons();
        transaction.commit();
        return contents;
    } catch (const sqlite::SqliteError &error) {
        throw projectFailure(m_path, error, Attempt::Change);
    }
}

std::vector<Crew> ProjectFile::crews() const
{
    // Ordered by id, which is the order the crews were made.
    auto statement = m_db.prepare(sqlOf({"SELECT ", rows::kCrewColumns, " FROM crew ORDER BY id"}));
    std::vector<Crew> crews = readAll<Crew>(statement, [](const sqlite::Statement &s) {
        return Crew{s.integer(0), s.text(1), rows::crewStartOf(s, 2)};
    });
    if (crews.empty())
        throw ProjectFileError(Reason::Damaged, "The project " + quoted(m_path) + " is damaged: it has no crew");
    return crews;
}

Crew ProjectFile::firstCrew() const
{
    // `front()` always has an element: `crews()` throws rather than return an empty list.
    return crews().front();
}

// Also serves as an existence check (`checkEntries`, `setPlan`): an unknown id throws a plain
// Error, not a ProjectFileError.
Crew ProjectFile::crew(RowId id) const
{
    auto statement = m_db.prepare(sqlOf({"SELECT ", rows::kCrewColumns, " FROM crew WHERE id = ?1"}));
    statement.bind(1, id);
    if (!statement.step())
        throw Error("The project " + quoted(m_path) + " has no crew " + std::to_string(id));
    return {statement.integer(0), statement.text(1), rows::crewStartOf(statement, 2)};
}

std::vector<StoredEntry> ProjectFile::entries(RowId crew) const
{
    auto statement =
        m_db.prepare(sqlOf({"SELECT ", rows::kEntryColumns, " FROM entry WHERE crew_id = ?1 ORDER BY date"}));
    statement.bind(1, crew);
    return readAll<StoredEntry>(statement, [](const sqlite::Statement &s) {
        return StoredEntry{s.integer(0), rows::entryOf(s)};
    });
}

std::vector<StoredPlan> ProjectFile::plans(RowId crew) const
{
    auto statement = m_db.prepare(sqlOf({"SELECT ", rows::kPlanColumns, " FROM plan WHERE crew_id = ?1 ORDER BY id"}));
    statement.bind(1, crew);
    std::vector<StoredPlan> plans = readAll<StoredPlan>(statement, [](const sqlite::Statement &s) {
        return StoredPlan{s.integer(0), rows::planOf(s)};
    });
    // Prepared once and reused for every plan; `reset` after each plan lets the next `bind` start
    // a fresh query.
    auto holidays = m_db.prepare("SELECT date FROM plan_holiday WHERE plan_id = ?1 ORDER BY date");
    for (StoredPlan &stored : plans) {
        holidays.bind(1, stored.id);
        while (holidays.step()) {
            const std::string text = holidays.text(0);
            const auto date = parseIsoDate(text);
            if (!date)
                rows::unreadable("the holiday \"" + text + "\"");
            stored.plan.calendar.holidays.push_back(*date);
        }
        holidays.reset();
    }
    return plans;
}

std::vector<StoredMilestone> ProjectFile::milestones() const
{
    auto statement = m_db.prepare(sqlOf({"SELECT ", rows::kMilestoneColumns, " FROM milestone ORDER BY kp, name"}));
    return readAll<StoredMilestone>(statement, [](const sqlite::Statement &s) {
        return StoredMilestone{s.integer(0), rows::milestoneOf(s)};
    });
}

std::vector<std::string> ProjectFile::lossReasons() const
{
    auto statement = m_db.prepare("SELECT name FROM loss_reason ORDER BY position, name");
    return readAll<std::string>(statement, [](const sqlite::Statement &s) { return s.text(0); });
}

// Resolves the crew's entries as they will stand after the change: the stored ones less
// `removed` and `replaced`, then `added`. A refusal names an entry of `added` (a stored
// entry refused after an addition is charged to the latest added entry before it, which
// changed what it is derived from).
void ProjectFile::checkEntries(RowId crewId, std::span<const ProgressEntry> added, RowId replaced, RowId removed,
                               Disagreeing disagreeing) const
{
    std::vector<ProgressEntry> all;
    for (StoredEntry &stored : entries(crewId)) {
        if (stored.id != replaced && stored.id != removed)
            all.push_back(std::move(stored.entry));
    }
    // The index where the added entries begin in `all`; resolveEntries is given it when
    // disagreeing entries are refused.
    const std::size_t kept = all.size();
    all.insert(all.end(), added.begin(), added.end());
    try {
        resolveEntries(crew(crewId).start, all, disagreeing == Disagreeing::Refused ? kept : kNoEntryMustAgree);
    } catch (const ProgressCheckError &error) {
        std::size_t index = error.entry();
        // The refused entry is an added one: with kept = 5 and error.entry() = 7, it is added[2].
        if (index >= kept) {
            index -= kept;
        } else {
            // The latest added entry on or before the refused one's date.
            std::optional<std::size_t> charged;
            // A stored entry was refused, so blame the added entry with the latest date on or
            // before it. For added dates 3, 10 and 1 May and a refused entry on 12 May, index 1
            // (10 May) is charged. The `>=` lets a later one in the list win a tie, and with no
            // such entry index 0 is used.
            for (std::size_t i = 0; i < added.size(); ++i) {
                if (added[i].date <= all[index].date && (!charged || added[i].date >= added[*charged].date))
                    charged = i;
            }
            index = charged.value_or(0);
        }
        // Rethrown with the same check and message, only the index changed.
        throw ProgressCheckError(error.check(), index, error.what());
    }
}

void ProjectFile::rememberLossReasons(std::span<const ProgressEntry> entries)
{
    auto insert = m_db.prepare(rows::kInsertLossReason);
    for (const ProgressEntry &entry : entries) {
        // Entries with no loss reason add nothing to the list.
        if (entry.lossReason.empty())
            continue;
        insert.bind(1, entry.lossReason);
        insert.run();
    }
}

std::vector<RowId> ProjectFile::insertEntries(RowId crew, std::span<const ProgressEntry> entries)
{
    // The loss reasons go in first, in the same transaction as the entries.
    rememberLossReasons(entries);
    auto insert = m_db.prepare(rows::kInsertEntry);
    std::vector<RowId> ids;
    ids.reserve(entries.size());
    for (const ProgressEntry &entry : entries) {
        insert.bind(1, crew);
        rows::bindEntry(insert, entry);
        insert.run();
        // Read after each insert, so the ids follow the order of `entries`.
        ids.push_back(m_db.lastInsertRowId());
    }
    return ids;
}

RowId ProjectFile::addEntry(RowId crew, const ProgressEntry &entry)
{
    return addEntries(crew, std::span(&entry, 1)).front();
}

std::vector<RowId> ProjectFile::addEntries(RowId crew, std::span<const ProgressEntry> entries,
                                           Disagreeing disagreeing)
{
    return change([&] {
        // Passing 0 for `replaced` and `removed` keeps the stored entries in the check, with the
        // new ones appended after them.
        checkEntries(crew, entries, 0, 0, disagreeing);
        return insertEntries(crew, entries);
    });
}

void ProjectFile::updateEntry(RowId entry, const ProgressEntry &value)
{
    change([&] {
        // The crew is found from the entry itself; an entry deleted meanwhile throws a plain
        // Error.
        auto owner = m_db.prepare("SELECT crew_id FROM entry WHERE id = ?1");
        owner.bind(1, entry);
        if (!owner.step())
            throw Error("The entry is no longer in the project " + quoted(m_path));
        // Checked with the stored entry swapped for `value` before anything is written.
        checkEntries(owner.integer(0), std::span(&value, 1), entry, 0);
        rememberLossReasons(std::span(&value, 1));
        auto update = m_db.prepare(rows::kUpdateEntry);
        update.bind(1, entry);
        rows::bindEntry(update, value);
        update.run();
    });
}

void ProjectFile::removeEntry(RowId entry)
{
    change([&] {
        auto owner = m_db.prepare("SELECT crew_id FROM entry WHERE id = ?1");
        owner.bind(1, entry);
        // An entry already gone returns quietly: nothing is written, and the empty transaction
        // commits.
        if (!owner.step())
            return;
        // Checked without the entry, so a removal that leaves its neighbours inconsistent is
        // refused.
        checkEntries(owner.integer(0), {}, 0, entry);
        auto remove = m_db.prepare("DELETE FROM entry WHERE id = ?1");
        remove.bind(1, entry);
        remove.run();
    });
}

RowId ProjectFile::setPlan(RowId crewId, const ProgressPlan &plan)
{
    const JobParameters &p = plan.parameters;
    // Written as `!(x > 0)` so that a NaN is refused along with zero and negatives; this runs
    // before `change`, so it is checked before the file's writability.
    if (!(p.BeadingTime > 0) || !(p.PipeLength > 0))
        throw Error("A plan needs a positive beading time and linepipe length");
    return change([&] {
        // Called only for its throw on an unknown crew, so no plan row is inserted for one.
        crew(crewId);
        auto insert = m_db.prepare(rows::kInsertPlan);
        insert.bind(1, crewId);
        rows::bindPlan(insert, plan);
        insert.run();
        // Read straight after the plan's insert and before any holiday insert, which would move
        // it.
        const RowId id = m_db.lastInsertRowId();
        auto holiday = m_db.prepare(rows::kInsertHoliday);
        for (const DateTime date : plan.calendar.holidays) {
            // Stored as ISO text, which `plans()` reads back with `parseIsoDate`.
            holiday.bind(1, id).bind(2, formatIsoDate(date));
            holiday.run();
        }
        return id;
    });
}

// Names are unique in a project: a clash is refused with the name, not SQLite's words.
std::vector<RowId> ProjectFile::insertMilestones(std::span<const Milestone> milestones, RowId replaced)
{
    // The `id <> ?2` leaves out the milestone being replaced, so keeping its own name is no clash;
    // with `replaced` 0 every stored milestone counts.
    auto taken = m_db.prepare("SELECT 1 FROM milestone WHERE name = ?1 AND id <> ?2");
    auto insert = m_db.prepare(rows::kInsertMilestone);
    std::vector<RowId> ids;
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        const Milestone &milestone = milestones[i];
        if (isBlankName(milestone.name))
            throw Error("A milestone needs a name");
        // Catches a name repeated earlier in the same list, which the database query cannot see
        // before those rows are inserted.
        const bool twice = std::any_of(milestones.begin(), milestones.begin() + static_cast<std::ptrdiff_t>(i),
                                       [&](const Milestone &m) { return m.name == milestone.name; });
        taken.bind(1, milestone.name).bind(2, replaced);
        const bool stored = taken.step();
        // Reset so that the next iteration can rebind the statement.
        taken.reset();
        if (twice || stored)
            throw Error("There is already a milestone named \"" + milestone.name + "\"");
        // With a `replaced` id the function only checks and returns no ids; `updateMilestone`
        // writes the row.
        if (replaced == 0) {
            rows::bindMilestone(insert, milestone);
            insert.run();
            ids.push_back(m_db.lastInsertRowId());
        }
    }
    return ids;
}

RowId ProjectFile::addMilestone(const Milestone &milestone)
{
    return addMilestones(std::span(&milestone, 1)).front();
}

std::vector<RowId> ProjectFile::addMilestones(std::span<const Milestone> milestones)
{
    return change([&] { return insertMilestones(milestones, 0); });
}

void ProjectFile::updateMilestone(RowId milestone, const Milestone &value)
{
    change([&] {
        // The name checks run before the update, so a clash throws with nothing changed.
        insertMilestones(std::span(&value, 1), milestone);
        auto update = m_db.prepare(rows::kUpdateMilestone);
        update.bind(1, milestone);
        rows::bindMilestone(update, value);
        update.run();
    });
}

void ProjectFile::removeMilestone(RowId milestone)
{
    change([&] {
        // An unknown id deletes nothing and raises no error.
        auto remove = m_db.prepare("DELETE FROM milestone WHERE id = ?1");
        remove.bind(1, milestone);
        remove.run();
    });
}

void ProjectFile::addLossReason(std::string_view name)
{
    // The blank name is refused before `change`, so it is refused even on a read-only file.
    if (isBlankName(name))
        throw Error("A loss reason needs a name");
    change([&] {
        auto insert = m_db.prepare(rows::kInsertLossReason);
        insert.bind(1, name);
        insert.run();
    });
}

} // namespace kestrun
