// SPDX-License-Identifier: MIT
#pragma once

#include "store/projectfile.h"
#include "ui/widgets/errorhandler.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <variant>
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
    // What an edit makes of a row's record, or why it cannot be taken.
    template <typename Record>
    using Edited = std::variant<Record, QString>;

    template <typename Record>
    static std::optional<QString> refusalIn(const Edited<Record> &edited)
    {
        if (const auto *refusal = std::get_if<QString>(&edited))
            return *refusal;
        return std::nullopt;
    }

    // setData()'s course: a refused edit is reported to `errors`, a taken one kept by
    // `keep` (whose failure is reported too). True when the record was kept.
    template <typename Record, typename Keep>
    static bool commitEdit(const Edited<Record> &edited, const ErrorHandler &errors, Keep &&keep)
    {
        if (const auto *refusal = std::get_if<QString>(&edited)) {
            if (errors)
                errors(*refusal);
            return false;
        }
        return guarded(errors, [&] { keep(std::get<Record>(edited)); });
    }

    // The headers of such a table: rows numbered from 1 and the new row "*", columns
    // with the caption and the hint of their spec.
    template <typename ColumnSpec, std::size_t N>
    QVariant headerOf(const std::array<ColumnSpec, N> &columns, int section, Qt::Orientation orientation,
                      int role, bool newRow) const
    {
        if (orientation == Qt::Vertical)
            return role == Qt::DisplayRole ? QVariant(newRow ? QStringLiteral("*") : QString::number(section + 1))
                                           : QVariant();
        if (section < 0 || section >= static_cast<int>(N))
            return {};
        if (role == Qt::DisplayRole)
            return tr(columns[static_cast<std::size_t>(section)].caption);
        if (role == Qt::ToolTipRole)
            return tr(columns[static_cast<std::size_t>(section)].hint);
        return {};
    }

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
