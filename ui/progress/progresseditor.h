// SPDX-License-Identifier: MIT
#pragma once

#include "core/milestone.h"
#include "core/progressentry.h"
#include "store/projectfile.h"
#include "ui/widgets/errorhandler.h"

#include <QObject>

#include <map>
#include <memory>
#include <span>

class ProjectSession;
class QUndoStack;

// The user's changes to the project, each stored at once and kept on an undo stack:
// Ctrl+Z takes the last one back (a deleted entry comes back), Ctrl+Y does it again.
//
// A change throws when the project refuses it (nothing is stored and nothing is put on
// the stack). Undo and redo run inside Qt's frames: a refusal there (the entry brought
// back clashes with one added since) goes to the error handler, and that step leaves the
// stack.
class ProgressEditor : public QObject {
    Q_OBJECT
public:
    ProgressEditor(ProjectSession &session, ErrorHandler errorHandler, QObject *parent = nullptr);
    ~ProgressEditor() override;

    QUndoStack *undoStack() const { return m_stack; }
    ProjectSession &session() const { return m_session; }

    kestrun::RowId addEntry(const kestrun::ProgressEntry &entry);
    void updateEntry(kestrun::RowId id, const kestrun::ProgressEntry &entry);
    // Several entries in one step (one undo brings them all back).
    void removeEntries(std::span<const kestrun::RowId> ids);

    kestrun::RowId addMilestone(const kestrun::Milestone &milestone);
    void updateMilestone(kestrun::RowId id, const kestrun::Milestone &milestone);
    void removeMilestones(std::span<const kestrun::RowId> ids);

    // A record brought back by an undo gets a new id from the file; a handle follows it,
    // so that a step further down the stack still finds its record.
    using Handle = std::shared_ptr<kestrun::RowId>;
    enum class Table { Entries, Milestones };
    Handle handle(Table table, kestrun::RowId id);
    void moved(Table table, const Handle &handle, kestrun::RowId newId);

    const ErrorHandler &errorHandler() const { return m_errorHandler; }

signals:
    // A step of the stack was undone or redone: the record now at `id` is the one it
    // changed (none: it was removed).
    void undoneOrRedone(Table table, kestrun::RowId id);

private:
    ProjectSession &m_session;
    ErrorHandler m_errorHandler;
    QUndoStack *m_stack;
    std::map<kestrun::RowId, std::weak_ptr<kestrun::RowId>> m_entryHandles;
    std::map<kestrun::RowId, std::weak_ptr<kestrun::RowId>> m_milestoneHandles;
};
