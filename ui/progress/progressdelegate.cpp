// SPDX-License-Identifier: MIT
#include "ui/progress/progressdelegate.h"

#include "ui/progress/checkedtablemodel.h"
#include "ui/progress/progressforms.h"
#include "ui/progress/valuekind.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/regionaldirection.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// What an editor remembers of its cell.
constexpr const char *kIndexProperty = "progressIndex";
// Holds the text the editor opened with; setModelData and acceptable compare against it to spot an
// untouched edit.
constexpr const char *kOpenedTextProperty = "progressOpenedText";

// The cell's kind comes from the model's tableroles::Kind role, read as an int.
ValueKind kindOf(const QModelIndex &index)
{
    return static_cast<ValueKind>(index.data(tableroles::Kind).toInt());
}

// Whether the font, with Qt's fallbacks, has a glyph for every character of the text that
// is drawn (the marks of direction are not).
bool showsEvery(const QFont &font, const QString &text)
{
    // Format characters (such as direction marks) and spaces are skipped; any other character the
    // font cannot show makes the answer false.
    const QFontMetrics metrics(font);
    for (const char32_t c : text.toUcs4())
        if (QChar::category(c) != QChar::Other_Format && !QChar::isSpace(c) && !metrics.inFontUcs4(c))
            return false;
    return true;
}

} // namespace

ProgressDelegate::ProgressDelegate(kestrun::RegionalSettings settings, ErrorHandler errorHandler, QObject *parent)
    : QStyledItemDelegate(parent), m_settings(std::move(settings)), m_errorHandler(std::move(errorHandler))
{
}

void ProgressDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Only italic (derived) cells are checked; a cell the italic face cannot show is drawn
    // upright, in the placeholder colour instead.
    if (option->font.italic() && !showsEvery(option->font, option->text)) {
        option->font.setItalic(false);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::PlaceholderText));
    }
}

// Gives callers the same font and colours this delegate paints with, by running initStyleOption on
// a copy.
QStyleOptionViewItem ProgressDelegate::drawnOption(const QStyleOptionViewItem &base, const QModelIndex &index) const
{
    QStyleOptionViewItem option = base;
    initStyleOption(&option, index);
    return option;
}

QWidget *ProgressDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    Q_UNUSED(option);
    QWidget *editor = nullptr;
    const ValueKind kind = kindOf(index);
    // Both choice kinds get a drop-down filled from the Choices role. Only an open choice accepts
    // typing, and NoInsert keeps typed words out of the list.
    if (kind == ValueKind::Choice || kind == ValueKind::OpenChoice) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(kind == ValueKind::OpenChoice);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(index.data(tableroles::Choices).toStringList());
        editor = combo;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        if (kind == ValueKind::Date || kind == ValueKind::Time || kind == ValueKind::Moment)
            followRegionalDirection(line, m_settings);
        editor = line;
    }
    // A persistent index still points at the right cell if rows move while the editor is open;
    // acceptable reads it back.
    editor->setProperty(kIndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

void ProgressDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    // Recorded before the widget is filled, so the comparison is against the model's edit text.
    editor->setProperty(kOpenedTextProperty, text);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // MatchFixedString matches ignoring case. A text not in the list is shown only by an
        // editable combo; a plain combo keeps its current item.
        const int found = combo->findText(text, Qt::MatchFixedString);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(text);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
        // Selecting all lets the first keystroke replace the whole value.
        line->selectAll();
    }
}

QString ProgressDelegate::editorText(const QWidget *editor) const
{
    if (auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    if (auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    return {};
}

QVariant ProgressDelegate::valueOf(const QString &text, int kind) const
{
    // Parsing uses the trimmed text; when it does not read, the untrimmed text goes to the model
    // so it can name the fault.
    const QString trimmed = text.trimmed();
    switch (static_cast<ValueKind>(kind)) {
    case ValueKind::Date:
        if (auto date = progressforms::readDate(trimmed, m_settings))
            return QVariant::fromValue(DateTimeValue{*date});
        return text;
    case ValueKind::Time:
        if (auto time = progressforms::readTime(trimmed, m_settings))
            return QVariant::fromValue(DateTimeValue{*time});
        return text;
    case ValueKind::Moment:
        // An empty moment or number becomes an invalid QVariant, which clears the cell rather than
        // failing to read.
        if (trimmed.isEmpty())
            return {};
        if (auto moment = progressforms::readMoment(trimmed, m_settings))
            return QVariant::fromValue(DateTimeValue{*moment});
        return text;
    case ValueKind::Number:
        if (trimmed.isEmpty())
            return {};
        // Example: " 12.5 " is trimmed to "12.5" and comes back as a double if readNumber accepts
        // it in the region's form.
        if (auto number = progressforms::readNumber(trimmed, m_settings))
            return *number;
        return text;
    case ValueKind::Text:
    case ValueKind::Choice:
    case ValueKind::OpenChoice: return trimmed;
    }
    // A kind outside the enum gets the text unchanged.
    return text;
}

void ProgressDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString text = editorText(editor);
    // An untouched edit stores nothing, so a derived value is not turned into an entered one.
    if (text == editor->property(kOpenedTextProperty).toString())
        return;
    model->setData(index, valueOf(text, static_cast<int>(kindOf(index))), Qt::EditRole);
}

bool ProgressDelegate::acceptable(QWidget *editor) const
{
    const QString text = editorText(editor);
    if (text == editor->property(kOpenedTextProperty).toString())
        return true;
    // A model that is not a CheckedTableModel is never asked, so every value passes.
    const QModelIndex index = editor->property(kIndexProperty).value<QPersistentModelIndex>();
    const auto *model = qobject_cast<const CheckedTableModel *>(index.model());
    if (!model)
        return true;
    const auto refusal = model->refusalOf(index, valueOf(text, static_cast<int>(kindOf(index))));
    if (!refusal)
        return true;
    // The refusal is reported only when there is a handler, but the commit is still blocked.
    if (m_errorHandler)
        m_errorHandler(*refusal);
    return false;
}

bool ProgressDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Checked before the base filter sees the key, because the base filter would commit
            // and close the editor.
            if (!acceptable(editor)) {
                if (auto *line = qobject_cast<QLineEdit *>(editor))
                    line->selectAll();
                editor->setFocus(Qt::OtherFocusReason);
                // Consuming the key keeps the editor open with its text selected, ready for a
                // correction.
                return true;
            }
            break;
        default: break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The error box, a drop-down's list or another program taking the focus is no
        // reason to end the edit: the editor keeps its text until the user leaves it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Returning false here skips the base filter's commit-and-close on focus loss; any other
        // focus reason falls through to it.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
