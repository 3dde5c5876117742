// SPDX-License-Identifier: MIT
#include "ui/progress/progresseditor.h"

#include "ui/progress/projectsession.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <optional>
#include <vector>

using kestrun::Milestone;
using kestrun::ProgressEntry;
using kestrun::RowId;

namespace {

using Table = ProgressEditor::Table;

// How the steps reach the file, for each kind of record.
struct EntryRecords {
    using Value = ProgressEntry;
    // A trait for RecordsCommand: the table it tags signals with, and the three session calls that
    // reach the file.
    static constexpr Table table = Table::Entries;
    // Adding returns a fresh RowId, which can differ from the one the record had before; moved
    // takes care of that.
    static RowId add(ProjectSession &s, const Value &v) { return s.addEntry(v); }
    static void update(ProjectSession &s, RowId id, const Value &v) { s.updateEntry(id, v); }
    static void remove(ProjectSession &s, RowId id) { s.removeEntry(id); }
};

struct MilestoneRecords {
    using Value = Milestone;
    static constexpr Table table = Table::Milestones;
    static RowId add(ProjectSession &s, const Value &v) { return s.addMilestone(v); }
    static void update(ProjectSession &s, RowId id, const Value &v) { s.updateMilestone(id, v); }
    static void remove(ProjectSession &s, RowId id) { s.removeMilestone(id); }
};

// One step of the user: records made, changed or removed. Each record is held by its
// handle with its value before and after the step (none: it does not exist then). The
// step is already stored when it is pushed, so the first redo does nothing.
template <typename Records>
class RecordsCommand : public QUndoCommand {
public:
    using Value = typename Records::Value;
    // Handles are shared, so every command naming a record sees its new id once an undo or redo
    // adds it back.
    struct Change {
        ProgressEditor::Handle handle;
        std::optional<Value> before;
        std::optional<Value> after;
    };

    RecordsCommand(ProgressEditor &editor, const QString &text, std::vector<Change> changes)
        : QUndoCommand(text), m_editor(editor), m_changes(std::move(changes))
    {
    }

    // QUndoStack::push calls redo at once; the editor has already stored the step, so that first
    // call only clears m_stored.
    void redo() override
    {
        if (m_stored) {
            m_stored = false;
            return;
        }
        run([this] {
            // Applied in list order from before to after; undo walks the list backwards.
            for (Change &change : m_changes)
                apply(change, change.before, change.after);
        });
    }

    void undo() override
    {
        run([this] {
            for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change)
                apply(*change, change->after, change->before);
        });
    }

private:
    template <typename Fn>
    void run(Fn &&fn)
    {
        // When guarded reports failure, setObsolete marks the command so the stack can drop it.
        if (!guarded(m_editor.errorHandler(), fn)) {
            // The project refused this step now: it leaves the stack rather than stand
            // there as something Ctrl+Z could do.
            setObsolete(true);
            return;
        }
        // The signal names the last change's current id. Every command built here has at least one
        // change, so back() is valid.
        const Change &last = m_changes.back();
        emit m_editor.undoneOrRedone(Records::table, *last.handle);
    }

    void apply(Change &change, const std::optional<Value> &from, const std::optional<Value> &to)
    {
        ProjectSession &session = m_editor.session();
        // Before and after means an update, only before means a removal, only after means an add
        // that moves the handle to the new id; with neither, nothing happens.
        if (from && to)
            Records::update(session, *change.handle, *to);
        else if (from)
            Records::remove(session, *change.handle);
        else if (to)
            m_editor.moved(Records::table, change.handle, Records::add(session, *to));
    }

    ProgressEditor &m_editor;
    std::vector<Change> m_changes;
    bool m_stored = true;
};

using EntryCommand = RecordsCommand<EntryRecords>;
using MilestoneCommand = RecordsCommand<MilestoneRecords>;

} // namespace

ProgressEditor::ProgressEditor(ProjectSession &session, ErrorHandler errorHandler, QObject *parent)
    : QObject(parent), m_session(session), m_errorHandler(std::move(errorHandler)), m_stack(new QUndoStack(this))
{
    // The steps name records of one project: another project starts a fresh stack.
    connect(&m_session, &ProjectSession::projectChanged, this, [this] {
        // Clears the undo stack and both handle maps whenever the project changes.
        m_stack->clear();
        m_entryHandles.clear();
        m_milestoneHandles.clear();
    });
}

ProgressEditor::~ProgressEditor() = default;

ProgressEditor::Handle ProgressEditor::handle(Table table, RowId id)
{
    // The maps hold weak pointers: a handle lives only while some command holds it, and an expired
    // one is replaced by a fresh handle.
    auto &handles = table == Table::Entries ? m_entryHandles : m_milestoneHandles;
    if (auto found = handles.find(id); found != handles.end())
        if (Handle existing = found->second.lock())
            return existing;
    Handle made = std::make_shared<RowId>(id);
    handles[id] = made;
    return made;
}

// Example: entry 7 is deleted and an undo re-adds it as 12. The map drops key 7, the handle now
// reads 12, and every command holding it acts on 12.
void ProgressEditor::moved(Table table, const Handle &handle, RowId newId)
{
    auto &handles = table == Table::Entries ? m_entryHandles : m_milestoneHandles;
    handles.erase(*handle);
    *handle = newId;
    handles[newId] = handle;
}

RowId ProgressEditor::addEntry(const ProgressEntry &entry)
{
    // The session comes first; if it throws, no command is pushed.
    const RowId id = m_session.addEntry(entry);
    m_stack->push(new EntryCommand(*this, tr("Add Entry"), {{handle(Table::Entries, id), std::nullopt, entry}}));
    return id;
}

void ProgressEditor::updateEntry(RowId id, const ProgressEntry &entry)
{
    const kestrun::StoredEntry *stored = m_session.storedEntry(id);
    // An unknown id or an unchanged value makes no step.
    if (!stored || stored->entry == entry)
        return;
    const ProgressEntry before = stored->entry;
    m_session.updateEntry(id, entry);
    m_stack->push(new EntryCommand(*this, tr("Change Entry"), {{handle(Table::Entries, id), before, entry}}));
}

void ProgressEditor::removeEntries(std::span<const RowId> ids)
{
    std::vector<EntryCommand::Change> changes;
    // Unknown ids are skipped; if none remain, nothing is pushed.
    for (RowId id : ids)
        if (const kestrun::StoredEntry *stored = m_session.storedEntry(id))
            changes.push_back({handle(Table::Entries, id), stored->entry, std::nullopt});
    if (changes.empty())
        return;
    // done counts the removals that succeeded.
    std::size_t done = 0;
    try {
        for (; done < changes.size(); ++done)
            m_session.removeEntry(*changes[done].handle);
    } catch (...) {
        // What was removed before the refusal stays removed and can be brought back.
        changes.resize(done);
        if (!changes.empty())
            m_stack->push(new EntryCommand(*this, tr("Delete Entries"), std::move(changes)));
        throw;
    }
    // The label is singular for one record and plural for more.
    m_stack->push(new EntryCommand(*this, changes.size() == 1 ? tr("Delete Entry") : tr("Delete Entries"),
                                   std::move(changes)));
}

RowId ProgressEditor::addMilestone(const Milestone &milestone)
{
    // Stores first, then pushes, with the same order as addEntry.
    const RowId id = m_session.addMilestone(milestone);
    m_stack->push(
        new MilestoneCommand(*this, tr("Add Milestone"), {{handle(Table::Milestones, id), std::nullopt, milestone}}));
    return id;
}

void ProgressEditor::updateMilestone(RowId id, const Milestone &milestone)
{
    const kestrun::StoredMilestone *stored = m_session.storedMilestone(id);
    // An unknown id or an unchanged milestone makes no step.
    if (!stored || stored->milestone == milestone)
        return;
    const Milestone before = stored->milestone;
    m_session.updateMilestone(id, milestone);
    m_stack->push(
        new MilestoneCommand(*this, tr("Change Milestone"), {{handle(Table::Milestones, id), before, milestone}}));
}

void ProgressEditor::removeMilestones(std::span<const RowId> ids)
{
    std::vector<MilestoneCommand::Change> changes;
    for (RowId id : ids)
        if (const kestrun::StoredMilestone *stored = m_session.storedMilestone(id))
            changes.push_back({handle(Table::Milestones, id), stored->milestone, std::nullopt});
    if (changes.empty())
        return;
    std::size_t done = 0;
    try {
        for (; done < changes.size(); ++done)
            m_session.removeMilestone(*changes[done].handle);
    } catch (...) {
        // As in removeEntries, only the milestones already removed go into the pushed step before
        // the exception is rethrown.
        changes.resize(done);
        if (!changes.empty())
            m_stack->push(new MilestoneCommand(*this, tr("Delete Milestones"), std::move(changes)));
        throw;
    }
    m_stack->push(new MilestoneCommand(*this, changes.size() == 1 ? tr("Delete Milestone") : tr("Delete Milestones"),
                                       std::move(changes)));
}
