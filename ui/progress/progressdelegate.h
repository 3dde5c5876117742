// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"
#include "ui/widgets/errorhandler.h"

#include <QStyledItemDelegate>

// Edits every cell of the project's tables by the kind its model names (ValueKind): a
// line for dates, times, numbers and text, read in the regional forms; a drop-down for a
// choice, one that takes a new word for an open choice. It hands the model the value it
// read. Before it commits (Enter, Tab), it asks the model (a CheckedTableModel) whether
// the value would be taken; a refusal goes to the error handler and the editor stays
// open with the text, so nothing is lost. A text left as it opened commits nothing (a
// derived position stays derived).
//
// A derived value is drawn in italics; where the italic face cannot show a character
// (DejaVu Sans Oblique has no Arabic decimal separator, and Qt takes no other face of the
// family as a fallback), it is drawn upright in the colour of placeholder text instead. An
// editor of a date or time reads in the region's direction.
class ProgressDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ProgressDelegate(kestrun::RegionalSettings settings, ErrorHandler errorHandler, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The value a text stands for in a cell of this kind: a DateTimeValue, a double, a
    // QString; an invalid QVariant for an empty date or number; the text itself when it
    // does not read (the model names the fault).
    QVariant valueOf(const QString &text, int kind) const;

    // What the cell at `index` is drawn with: its text, font and colours.
    QStyleOptionViewItem drawnOption(const QStyleOptionViewItem &base, const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QString editorText(const QWidget *editor) const;
    // Whether the editor's text may be committed: unchanged texts pass, refusals are
    // reported.
    bool acceptable(QWidget *editor) const;

    kestrun::RegionalSettings m_settings;
    ErrorHandler m_errorHandler;
};
