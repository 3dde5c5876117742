// SPDX-License-Identifier: MIT
#include "ui/progress/checkedtablemodel.h"

#include <algorithm>
#include <map>
#include <unordered_set>

void CheckedTableModel::syncRows(const RowIds &before, const RowIds &after, const std::function<void()> &apply)
{
    // Where each row of `before` stands in `after`.
    std::vector<int> moved(before.size(), -1);
    // Rows can only move when the counts match; a record added or removed elsewhere makes the
    // counts differ and forces a reset.
    bool sameRecords = before.size() == after.size();
    if (sameRecords) {
        std::map<kestrun::RowId, int> rowOf;
        std::optional<int> newRow;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i])
                rowOf[*after[i]] = static_cast<int>(i);
            else
                newRow = static_cast<int>(i);
        }
        // A record in `after` that `before` lacks: the new row, stored.
        std::unordered_set<kestrun::RowId> known;
        for (const auto &id : before)
            if (id)
                known.insert(*id);
        std::optional<int> stored;
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] && !known.contains(*after[i])) {
                // A second record missing from `before` cannot be the one new row, so the rows
                // cannot simply move.
                if (stored)
                    sameRecords = false;
                stored = static_cast<int>(i);
            }
        for (std::size_t i = 0; i < before.size() && sameRecords; ++i) {
            if (before[i]) {
                const auto found = rowOf.find(*before[i]);
                if (found == rowOf.end())
                    sameRecords = false;
                else
                    moved[i] = found->second;
            } else if (newRow || stored) {
                // The new row keeps its place if `after` still has one; otherwise it follows the
                // record that was just stored.
                moved[i] = newRow ? *newRow : *stored;
            } else {
                sameRecords = false;
            }
        }
    }
    if (!sameRecords) {
        beginResetModel();
        apply();
        endResetModel();
        return;
    }
    // The layout is announced before `apply` changes the state. The persistent indexes still hold
    // the old rows when they are read afterwards, and each is remapped through `moved`, or made
    // invalid, before layoutChanged.
    emit layoutAboutToBeChanged();
    apply();
    QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        const int row = index.row() >= 0 && index.row() < static_cast<int>(moved.size()) ? moved[index.row()] : -1;
        to << (row >= 0 ? this->index(row, index.column()) : QModelIndex());
    }
    changePersistentIndexList(from, to);
    emit layoutChanged();
}
