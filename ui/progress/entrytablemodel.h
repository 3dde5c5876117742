// SPDX-License-Identifier: MIT
#pragma once

#include "core/progressentry.h"
#include "core/regionalsettings.h"
#include "store/projectfile.h"
#include "ui/progress/valuekind.h"
#include "ui/widgets/errorhandler.h"

#include "ui/progress/checkedtablemodel.h"

#include <optional>
#include <variant>

class ProgressEditor;
class ProjectSession;

// The crew's entries as a table, in date order (newest last), in the user's regional
// forms. A position the user typed shows as typed; one derived from the entry before
// shows in italics, with a tool tip saying so. Where the typed positions of an entry
// disagree by more than one joint, each carries a warning mark and a tool tip.
//
// A new entry is a row of its own below the stored ones until it has a position: it is
// stored when the user gives one, and refused as a stored one would be.
//
// Edits arrive as values (a DateTimeValue for the date and the time, a double for a
// number, a QString for text; an invalid QVariant empties a number), or as text read in
// the regional forms. An edit the project refuses goes to the error handler and leaves
// the row as it was.
class EntryTableModel : public CheckedTableModel {
    Q_OBJECT
public:
    enum Column { Date, Time, Kp, FieldJoint, Joints, HoursWorked, HoursLost, LossReason, Note, ColumnCount };
    enum Role {
        DerivedRole = tableroles::First, // bool: a position derived, not typed
        DisagreementRole,                // double: joints between the typed positions, when marked
    };

    EntryTableModel(ProgressEditor &editor, kestrun::RegionalSettings settings, ErrorHandler errorHandler,
                    QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The stored entry at a row; none for the new entry's row.
    std::optional<kestrun::RowId> idAt(int row) const;
    int rowOf(kestrun::RowId id) const;
    bool isNewRow(int row) const { return m_new && row == rowCount() - 1; }
    // Starts a new entry below the others (the day after the latest at its time, or the
    // crew's first day at the end of a day shift) and returns its row; an entry begun
    // already is kept.
    int beginNewEntry();
    void discardNewEntry();

    // What the edit would make of the row's entry, or why it cannot be taken: a text that
    // does not read, or the project's refusal. Nothing is stored.
    std::variant<kestrun::ProgressEntry, QString> edited(const QModelIndex &index, const QVariant &value) const;
    // The refusal of edited(), or nothing when the project would take it.
    std::optional<QString> refusalOf(const QModelIndex &index, const QVariant &value) const override;

    // The loss reasons the project lists, for the drop-down of that column.
    QStringList lossReasons() const;

signals:
    // The new entry was stored; it stands at this row now.
    void newEntryStored(int row);

private:
    const kestrun::ProgressEntry *entryAt(int row) const;
    const kestrun::ResolvedEntry *resolvedAt(int row) const;
    QVariant display(int row, int column) const;
    QVariant editValue(int row, int column) const;
    // A date or time column's text, as it is typed (display() isolates it in the region's
    // direction).
    QString momentShown(int row, int column) const;
    // A number column's text for display: a typed value as typed (a KP to the metre), a
    // derived one rounded as its column shows it.
    QString numberShown(int row, int column) const;
    QVariant toolTip(int row, int column) const;
    bool isDerived(int row, int column) const;
    std::optional<double> disagreement(int row, int column) const;
    // The rows as they are now: the stored entries, then the new one.
    RowIds rowIds() const;
    // The project was read again: the rows follow their entries.
    void contentsChanged();
    void cacheResolvedRows();

    ProgressEditor &m_editor;
    ProjectSession &m_session;
    kestrun::RegionalSettings m_settings;
    ErrorHandler m_errorHandler;
    std::optional<kestrun::ProgressEntry> m_new;
    bool m_storingNew = false; // the new entry is being stored: its row becomes the stored one
    RowIds m_rowIds;           // the rows as the views know them
    // Row i of the stored entries is the resolved entry m_resolvedRow[i] (the figures
    // keep the input's order, which is the stored date order).
    std::vector<int> m_resolvedRow;
};
