// SPDX-License-Identifier: MIT
#pragma once

#include "core/milestone.h"
#include "core/milestonearrivals.h"
#include "core/regionalsettings.h"
#include "store/projectfile.h"
#include "ui/progress/valuekind.h"
#include "ui/widgets/errorhandler.h"

#include "ui/progress/checkedtablemodel.h"

#include <optional>
#include <variant>

class ProgressEditor;
class ProjectSession;

// The project's milestones by KP, with what the figures say of each: the arrival (the
// date-time of the entry that passed it, else the forecast from the window's current
// parameters), the planned arrival and the difference to the due date. Name, KP, kind and
// due date are edited in place; the rest follows.
//
// A new milestone is a row of its own below the others until it has a name and a KP.
class MilestoneTableModel : public CheckedTableModel {
    Q_OBJECT
public:
    enum Column { Name, Kp, Kind, Due, Arrival, Planned, Difference, ColumnCount };
    enum Role {
        PassedRole = tableroles::First, // bool: the arrival is the passing entry's
    };

    MilestoneTableModel(ProgressEditor &editor, kestrun::RegionalSettings settings, ErrorHandler errorHandler,
                        QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    std::optional<kestrun::RowId> idAt(int row) const;
    int rowOf(kestrun::RowId id) const;
    bool isNewRow(int row) const { return m_new && row == rowCount() - 1; }
    int beginNewMilestone();
    void discardNewMilestone();

    std::variant<kestrun::Milestone, QString> edited(const QModelIndex &index, const QVariant &value) const;
    std::optional<QString> refusalOf(const QModelIndex &index, const QVariant &value) const override;

signals:
    void newMilestoneStored(int row);

private:
    // A milestone being made: stored once it has both.
    struct NewMilestone {
        kestrun::Milestone milestone;
        bool hasKp = false;
    };

    const kestrun::Milestone *milestoneAt(int row) const;
    const kestrun::MilestoneArrival *arrivalAt(int row) const;
    QVariant display(int row, int column) const;
    QVariant editValue(int row, int column) const;
    // A moment for display, isolated in the region's direction.
    QString shownMoment(kestrun::DateTime moment) const;
    QVariant toolTip(int row, int column) const;
    void figuresChanged();
    RowIds rowIds() const;
    void contentsChanged();

    ProgressEditor &m_editor;
    ProjectSession &m_session;
    kestrun::RegionalSettings m_settings;
    ErrorHandler m_errorHandler;
    std::optional<NewMilestone> m_new;
    bool m_storingNew = false;
    RowIds m_rowIds;
};
