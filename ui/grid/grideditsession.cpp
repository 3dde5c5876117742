// SPDX-License-Identifier: MIT
#include "ui/grid/grideditsession.h"

#include "ui/grid/calculatoredit.h"
#include "ui/grid/dateedit.h"
#include "ui/grid/timeedit.h"
#include "ui/grid/verticalgrid.h"
#include "ui/widgets/regionaldirection.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

InplaceEdit *createEditor(EditorKind kind, const kestrun::RegionalSettings &settings, QWidget *parent)
{
    switch (kind) {
    case EditorKind::Calculator: return new CalculatorEdit(settings, parent);
    case EditorKind::Date: return new DateEdit(settings, parent);
    case EditorKind::Time: return new TimeEdit(settings, parent);
    case EditorKind::Text:
    case EditorKind::NumberDisplay:
    case EditorKind::DateDisplay:
    case EditorKind::TimeDisplay: break;
    }
    return new InplaceEdit(settings, parent);
}

} // namespace

GridEditSession::GridEditSession(VerticalGrid *grid, GridEditorRow *row, QWidget *editorParent)
    : QObject(grid), m_grid(grid), m_row(row),
      m_editor(createEditor(row->kind(), grid->regionalSettings(), editorParent)), m_value(row->value())
{
    m_editor->setFont(grid->font());
    m_editor->lineEdit()->setAlignment(row->alignment() | Qt::AlignVCenter);
    // A date reads in the region's direction, as the cell shows it; a time of the grid is
    // digits and separators alone, typed left to right.
    if (row->kind() == EditorKind::Date)
        followRegionalDirection(m_editor->lineEdit(), grid->regionalSettings());
    m_editor->setTextForms([row](const QString &text) { return row->valueFromText(text); },
                           [row](const QVariant &value) { return row->editTextFor(value); });
    // The editor fills itself before it reports changes: opening raises no notification.
    m_editor->setText(row->editText());
    connect(m_editor, &InplaceEdit::textChanged, this, &GridEditSession::textChanged);
    connect(m_editor, &InplaceEdit::valueChosen, this, &GridEditSession::valueChosen);
    connect(m_editor, &InplaceEdit::stepped, this, &GridEditSession::stepped);
}

GridEditSession::~GridEditSession()
{
    delete m_editor;
}

void GridEditSession::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_editor->disconnect(this);
    m_editor->hidePopup();
    m_editor->hide();
    deleteLater();
}

QString GridEditSession::text() const
{
    return m_editor ? m_editor->text() : QString();
}

void GridEditSession::focusEditor(bool selectAll)
{
    if (m_closed)
        return;
    m_editor->setFocus(Qt::OtherFocusReason);
    if (selectAll)
        m_editor->selectAll();
}

void GridEditSession::report(const QString &message) const
{
    if (const ErrorHandler &handler = m_grid->errorHandler())
        handler(message);
}

QVariant GridEditSession::currentValue() const
{
    // An unchanged text stands for the editor's value as it is; reading its edit form
    // back could differ from the value in the last bits.
    return m_modified ? m_row->valueFromText(m_editor->text()) : m_value;
}

bool GridEditSession::raiseEditValueChanged(const QVariant &value)
{
    const QVariant previous = m_value;
    m_value = value;
    const std::optional<QString> refusal = m_row->announceEditValue(value);
    if (!refusal)
        return !m_closed;
    const QString &message = *refusal;
    if (m_closed) {
        report(message);
        return false;
    }
    // The value did not get through: the next commit tries it again.
    m_value = previous;
    focusEditor(false);
    report(message);
    return false;
}

bool GridEditSession::post()
{
    if (m_posting)
        return false;
    // A text the user has not changed since the editor opened or last posted has been
    // accepted already: there is nothing to validate and no new value.
    if (!m_modified)
        return true;
    QScopedValueRollback posting(m_posting, true);
    dropTimeOfDay();
    const QString text = m_editor->text();
    if (const GridEditorRow::Validator &validate = m_row->validator()) {
        std::optional<QString> refusal;
        // A rule that throws refuses the text with the exception's message.
        guarded([&](const QString &message) { refusal = message; }, [&] { refusal = validate(text); });
        if (m_closed)
            return false;
        if (refusal) {
            focusEditor(true);
            report(refusal->isEmpty() ? QStringLiteral("Invalid input value") : *refusal);
            return false;
        }
    }
    const QVariant value = currentValue();
    if (!m_row->sameValue(value, m_value) && !raiseEditValueChanged(value))
        return false;
    m_row->setValue(value);
    m_value = m_row->value();
    m_modified = false;
    return true;
}

void GridEditSession::enterText(const QString &text)
{
    if (m_closed)
        return;
    {
        const QSignalBlocker quiet(m_editor);
        m_editor->setText(text);
    }
    m_modified = true;
}

void GridEditSession::dropTimeOfDay()
{
    // A date-only row's editor drops a time typed with the date before it accepts the
    // text, so the notifications see the date alone. The editor's own rewrite is no change
    // by the user.
    if (m_row->kind() != EditorKind::Date || m_row->keepsTimeOfDay())
        return;
    const QVariant value = m_row->valueFromText(m_editor->text());
    if (!value.isValid())
        return;
    const QString dateOnly = m_row->editTextFor(value);
    if (dateOnly == m_editor->text())
        return;
    const QSignalBlocker quiet(m_editor);
    m_editor->setText(dateOnly);
}

void GridEditSession::textChanged()
{
    m_modified = true;
    emit m_row->textEdited();
}

void GridEditSession::valueChosen()
{
    if (m_row->immediatePost())
        post();
}

void GridEditSession::stepped()
{
    if (m_row->immediatePost()) {
        post();
        return;
    }
    QScopedValueRollback posting(m_posting, true);
    const QVariant value = currentValue();
    if (!m_row->sameValue(value, m_value))
        raiseEditValueChanged(value);
}
