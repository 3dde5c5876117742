// SPDX-License-Identifier: MIT
#pragma once

#include "store/projectfile.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <vector>

// A table of a project's records whose edits the project may refuse. The delegate asks
// before it commits, so a refused value leaves the editor open with its text, as the
// parameter grid does.
class CheckedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Why the value (as the delegate read it) would be refused at the index; nothing when
    // setData() would take it. Stores nothing.
    virtual std::optional<QString> refusalOf(const QModelIndex &index, const QVariant &value) const = 0;

protected:
    // The record of each row: its id, or none for the new row below the stored ones.
    using RowIds = std::vector<std::optional<kestrun::RowId>>;

    // The records changed underneath (the project was read again after a change):
    // `before` holds the rows as the views know them, `after` as they are now. Where the
    // same records stand in another order (an edit moved one, or the new row was stored
    // as the record that is new in `after`), the rows move with their persistent indexes,
    // so an open editor and the cursor stay on their record; otherwise the model resets.
    // `apply` brings the model's own state up to date in between.
    void syncRows(const RowIds &before, const RowIds &after, const std::function<void()> &apply);
};
