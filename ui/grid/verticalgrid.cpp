// SPDX-License-Identifier: MIT
#include "ui/grid/verticalgrid.h"

#include "ui/grid/grideditsession.h"
#include "ui/grid/gridrowpainter.h"
#include "ui/grid/inplaceedit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

VerticalGrid::VerticalGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    // StrongFocus lets the grid take the focus by Tab and by click. There is no horizontal scroll
    // bar because every row spans the viewport's width.
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

VerticalGrid::~VerticalGrid()
{
    // The editor dies with the grid; no focus change may reach a half-destroyed grid.
    disconnect(m_focusConnection);
}

void VerticalGrid::setRegionalSettings(const kestrun::RegionalSettings &settings)
{
    m_settings = settings;
    viewport()->update();
}

void VerticalGrid::setIconProvider(std::function<QIcon(int)> provider)
{
    m_iconProvider = std::move(provider);
    viewport()->update();
}

QIcon VerticalGrid::icon(int index) const
{
    // A negative index means no icon, and the provider is not called for it.
    return m_iconProvider && index >= 0 ? m_iconProvider(index) : QIcon();
}

void VerticalGrid::setCaptionWidth(int width)
{
    // A negative width becomes 0. The editor is moved because the value cell starts one pixel
    // right of the caption column.
    m_captionWidth = std::max(0, width);
    updateEditorGeometry();
    viewport()->update();
}

void VerticalGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (readOnly) {
        // An open edit is abandoned without posting. The focused row is cleared, and focusInEvent
        // picks no new one while read-only.
        cancelEditing();
        m_focusedRow = nullptr;
        if (hasFocus())
            clearFocus();
    }
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    viewport()->update();
}

GridCategoryRow *VerticalGrid::addCategoryRow(const QString &name, const QString &caption, const QString &hint,
                                              int imageIndex, bool focusable)
{
    auto *row = new GridCategoryRow(this, name);
    row->setCaption(caption);
    row->setHint(hint);
    row->setImageIndex(imageIndex);
    row->setFocusable(focusable);
    // Rows are appended, so the order of the add calls is the display order.
    m_rows.append(row);
    updateScrollBar();
    viewport()->update();
    return row;
}

GridEditorRow *VerticalGrid::addEditorRow(const QString &name, const QString &caption, const QString &hint,
                                          EditorKind kind)
{
    auto *row = new GridEditorRow(this, name, kind);
    row->setCaption(caption);
    row->setHint(hint);
    m_rows.append(row);
    updateScrollBar();
    viewport()->update();
    return row;
}

GridRow *VerticalGrid::row(const QString &name) const
{
    // The first row with the name wins when names repeat; null when none matches.
    auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](GridRow *r) { return r->objectName() == name; });
    return found == m_rows.end() ? nullptr : *found;
}

GridEditorRow *VerticalGrid::editorRow(const QString &name) const
{
    // Null both when no row has the name and when it names a category row.
    return qobject_cast<GridEditorRow *>(row(name));
}

void VerticalGrid::rowChanged(GridRow *)
{
    viewport()->update();
}

void VerticalGrid::rowVisibilityChanged(GridRow *row)
{
    if (!row->isVisible()) {
        if (row == editingRow())
            cancelEditing();
        // A hidden focused row hands the focus to the next focusable row below it, else above it,
        // else to none.
        if (row == m_focusedRow) {
            GridRow *next = nextFocusableRow(row, +1);
            m_focusedRow = next ? next : nextFocusableRow(row, -1);
        }
    }
    // Hiding or showing a row moves every row below it, so the scroll range and the editor cell
    // are recomputed.
    updateScrollBar();
    updateEditorGeometry();
    viewport()->update();
}


int VerticalGrid::rowHeight() const
{
    // The font height plus 4, never under 18: a 13 px font gives 18, a 16 px font gives 20.
    return std::max(18, fontMetrics().height() + 4);
}

int VerticalGrid::rowHeight(const GridRow *row) const
{
    // Category headings are 2 px taller than editor rows.
    return row->type() == GridRow::Type::Category ? rowHeight() + 2 : rowHeight();
}

int VerticalGrid::rowTop(const GridRow *row) const
{
    // Sums the heights of the visible rows above, starting from minus the scroll value: scrolled
    // by 10 with two 20 px rows above, the top is 30. A row not in the list gets the total height.
    int top = -verticalScrollBar()->value();
    for (const GridRow *r : m_rows) {
        if (r == row)
            return top;
        if (r->isVisible())
            top += rowHeight(r);
    }
    return top;
}

QRect VerticalGrid::rowRect(const GridRow *row) const
{
    // Empty for a null row, a hidden row or a row of another grid, so callers test isValid.
    if (!row || !row->isVisible() || row->grid() != this)
        return {};
    return QRect(0, rowTop(row), viewport()->width(), rowHeight(row));
}

QRect VerticalGrid::captionRect(const GridRow *row) const
{
    QRect rect = rowRect(row);
    // An editor row's caption is capped at the row width. A category heading's caption area is the
    // whole row.
    if (rect.isValid() && row->type() == GridRow::Type::Editor)
        rect.setWidth(std::min(m_captionWidth, rect.width()));
    return rect;
}

QRect VerticalGrid::valueRect(const GridRow *row) const
{
    QRect rect = rowRect(row);
    if (!rect.isValid() || row->type() != GridRow::Type::Editor)
        return {};
    // One pixel column is left between caption and value, and the bottom pixel is dropped: with
    // the default width of 132 the value cell starts at x 133.
    rect.setLeft(m_captionWidth + 1);
    rect.setBottom(rect.bottom() - 1);
    return rect;
}

GridRow *VerticalGrid::rowAt(const QPoint &viewportPos) const
{
    int top = -verticalScrollBar()->value();
    for (GridRow *r : m_rows) {
        if (!r->isVisible())
            continue;
        int height = rowHeight(r);
        // A point in the row's band but left of or past the viewport's width hits no row.
        if (viewportPos.y() >= top && viewportPos.y() < top + height)
            return viewportPos.x() >= 0 && viewportPos.x() < viewport()->width() ? r : nullptr;
        top += height;
    }
    return nullptr;
}

void VerticalGrid::updateScrollBar()
{
    int total = 0;
    for (const GridRow *r : m_rows) {
        if (r->isVisible())
            total += rowHeight(r);
    }
    const int page = viewport()->height();
    // The scroll value is in pixels: 300 px of rows in a 200 px viewport scrolls from 0 to 100.
    verticalScrollBar()->setRange(0, std::max(0, total - page));
    verticalScrollBar()->setPageStep(page);
    // One arrow click scrolls one editor row.
    verticalScrollBar()->setSingleStep(rowHeight());
}

void VerticalGrid::ensureRowVisible(const GridRow *row)
{
    QRect rect = rowRect(row);
    if (!rect.isValid())
        return;
    // Headings that cannot take the focus come into view with the row below them, or
    // the keyboard could never bring them back.
    for (qsizetype i = m_rows.indexOf(const_cast<GridRow *>(row)) - 1; i >= 0; --i) {
        const GridRow *above = m_rows[i];
        if (!above->isVisible())
            continue;
        if (above->canFocus() || rect.height() + rowHeight(above) > viewport()->height())
            break;
        rect.setTop(rect.top() - rowHeight(above));
    }
    QScrollBar *bar = verticalScrollBar();
    // Scrolls only as far as needed. In a 200 px viewport, a target whose bottom is at 219 raises
    // the scroll value by 20.
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() >= viewport()->height())
        bar->setValue(bar->value() + rect.bottom() + 1 - viewport()->height());
}

QSize VerticalGrid::sizeHint() const
{
    int total = 0;
    for (const GridRow *r : m_rows) {
        if (r->isVisible())
            total += rowHeight(r);
    }
    const int frame = 2 * frameWidth();
    // The width is the caption column plus 160. The height is that of all visible rows, kept
    // between one row and 400 px.
    return QSize(m_captionWidth + 160 + frame, std::clamp(total, rowHeight(), 400) + frame);
}

QSize VerticalGrid::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    return QSize(m_captionWidth / 2 + frame, rowHeight() + frame);
}

bool VerticalGrid::isCaptionElided(const GridRow *row) const
{
    if (!row || !row->isVisible())
        return false;
    if (row->type() == GridRow::Type::Category) {
        QFontMetrics metrics(GridRowPainter::categoryFont(font()));
        // Headings are measured in the category font against the category text area; editor rows
        // are measured in the grid font against the caption text area.
        return metrics.horizontalAdvance(row->caption()) > GridRowPainter::categoryTextRect(rowRect(row)).width();
    }
    return fontMetrics().horizontalAdvance(row->caption()) > GridRowPainter::captionTextRect(captionRect(row)).width();
}

QString VerticalGrid::toolTipAt(const QPoint &viewportPos) const
{
    GridRow *r = rowAt(viewportPos);
    // Only the caption part of a row has a tooltip. The hint comes first, else the caption when it
    // is cut off.
    if (!r || !captionRect(r).contains(viewportPos))
        return {};
    if (!r->hint().isEmpty())
        return r->hint();
    return isCaptionElided(r) ? r->caption() : QString();
}


void VerticalGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    // Active also while the in-place editor holds the focus, so the grid is not painted as
    // inactive during an edit.
    const bool active = hasFocusWithin();
    GridRowPainter rows(painter, palette(), font(), active);
    for (GridRow *r : m_rows) {
        const QRect rect = rowRect(r);
        if (!rect.isValid() || !rect.intersects(exposed))
            continue;
        // A read-only grid never paints a focused row.
        const bool focused = r == m_focusedRow && !m_readOnly;
        if (auto *category = qobject_cast<GridCategoryRow *>(r))
            rows.paintCategory(*category, rect, icon(category->imageIndex()), focused);
        else
            rows.paintEditorRow(*static_cast<GridEditorRow *>(r), captionRect(r), valueRect(r), focused);
    }
}

bool VerticalGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = toolTipAt(help->pos());
        // With no tip, any shown tooltip is hidden. The event is still reported handled, so the
        // base class does not act on it.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Passing the caption rect makes the tooltip close once the mouse leaves the caption.
            QToolTip::showText(help->globalPos(), tip, viewport(), captionRect(rowAt(help->pos())));
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void VerticalGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
    updateEditorGeometry();
}

void VerticalGrid::scrollContentsBy(int, int)
{
    // Nothing is scrolled by copying pixels: the editor follows its row and the whole viewport
    // repaints.
    updateEditorGeometry();
    viewport()->update();
}

void VerticalGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Row height follows the font, so the scroll range and the editor cell change with it.
        updateScrollBar();
        if (m_session)
            m_session->editor()->setFont(font());
        updateEditorGeometry();
    }
    viewport()->update();
}

void VerticalGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The first focus picks the first focusable row, so the arrow keys have a starting point.
    if (!m_focusedRow && !m_readOnly)
        m_focusedRow = nextFocusableRow(nullptr, +1);
    viewport()->update();
}

void VerticalGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool VerticalGrid::hasFocusWithin() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}


GridRow *VerticalGrid::nextFocusableRow(const GridRow *from, int direction) const
{
    // A null start begins before the first row going down or after the last going up; Home and End
    // rely on this. A start not in the list finds nothing going up.
    qsizetype i = from ? m_rows.indexOf(const_cast<GridRow *>(from)) : (direction > 0 ? -1 : m_rows.size());
    for (i += direction; i >= 0 && i < m_rows.size(); i += direction) {
        if (m_rows[i]->isVisible() && m_rows[i]->canFocus())
            return m_rows[i];
    }
    return nullptr;
}

bool VerticalGrid::setFocusedRow(GridRow *row)
{
    if (row == m_focusedRow)
        return true;
    // A null row clears the focus and is always allowed. Any other row must be in this grid,
    // visible and focusable.
    if (row && (m_readOnly || row->grid() != this || !row->isVisible() || !row->canFocus()))
        return false;
    // A refused commit leaves the focus on the current row, and the editor stays open.
    if (!commitEditing())
        return false;
    m_focusedRow = row;
    ensureRowVisible(row);
    viewport()->update();
    return true;
}

bool VerticalGrid::moveFocus(int direction)
{
    GridRow *next = nextFocusableRow(m_focusedRow, direction);
    // Returns false at either end of the list, where the focus stays put.
    return next && setFocusedRow(next);
}

void VerticalGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_readOnly) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The keypad flag is dropped so keypad keys count the same as the main keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // F4 or Alt+Down on a row with a drop-down (a calculator or a calendar) opens its editor
    // with the drop-down, as they do in the editor itself.
    if (InplaceEdit::isDropDownKey(event)) {
        const auto *row = qobject_cast<GridEditorRow *>(m_focusedRow);
        if (row && row->hasDropDown()) {
            // The popup opens only when the editor actually opened.
            if (showEditor())
                m_session->editor()->showPopup();
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveFocus(event->key() == Qt::Key_Up ? -1 : +1);
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Home goes to the first focusable row and End to the last.
        setFocusedRow(nextFocusableRow(nullptr, event->key() == Qt::Key_Home ? +1 : -1));
        return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showEditor();
        return;
    default:
        break;
    }
    const QString text = event->text();
    // A printable character with Shift or no modifier counts as typing. Ctrl, Alt and Meta
    // combinations go on as shortcuts.
    const bool typed = !text.isEmpty() && text.front().isPrint()
                       && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed) {
        // Typing on a row opens its editor, which takes the key as its first keystroke.
        if (showEditor()) {
            // The key goes to the line edit as a new event with the same key, modifiers and text.
            QKeyEvent forwarded(QEvent::KeyPress, event->key(), event->modifiers(), text);
            QCoreApplication::sendEvent(m_session->editor()->lineEdit(), &forwarded);
        }
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void VerticalGrid::mousePressEvent(QMouseEvent *event)
{
    // A read-only grid and non-left buttons ignore presses.
    if (m_readOnly || event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    GridRow *clicked = rowAt(pos);
    if (m_session) {
        // The click gave the grid the focus, and that already tried the commit: an editor
        // that has the focus again refused it and stays where it is. Asked of the window,
        // not of the application: the error box of that refusal may have left no window
        // active yet (the window manager gives the activation back later), and a second
        // commit here would show the refusal twice.
        QWidget *focus = window()->focusWidget();
        InplaceEdit *editor = m_session->editor();
        if (focus && (focus == editor || editor->isAncestorOf(focus)))
            return;
        if (!commitEditing())
            return;
    }
    // A click below the last row, or a row that cannot take the focus, stops here.
    if (!clicked || !setFocusedRow(clicked))
        return;
    auto *editorRow = qobject_cast<GridEditorRow *>(clicked);
    // A click on the value cell opens the editor; a click on the caption only moves the focus.
    if (editorRow && valueRect(editorRow).contains(pos))
        showEditor();
}


GridEditorRow *VerticalGrid::editingRow() const
{
    return m_session ? m_session->row() : nullptr;
}

std::optional<QString> VerticalGrid::activeEditorText() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->text();
}

QWidget *VerticalGrid::activeEditor() const
{
    return m_session ? m_session->editor() : nullptr;
}

bool VerticalGrid::showEditor()
{
    auto *row = qobject_cast<GridEditorRow *>(m_focusedRow);
    // The focused row must be an editable, visible editor row of a grid that is not read-only.
    if (m_readOnly || !row || !row->isEditable() || !row->isVisible())
        return false;
    return openEditor(row);
}

bool VerticalGrid::openEditor(GridEditorRow *row)
{
    if (m_session) {
        // The same row already being edited counts as success, and its editor is not reopened.
        if (m_session->row() == row)
            return true;
        if (!commitEditing())
            return false;
    }
    ensureRowVisible(row);
    m_session = new GridEditSession(this, row, viewport());
    InplaceEdit *editor = m_session->editor();
    // The grid sees the line edit's keys first, for Enter, Escape, Tab and row moves.
    editor->lineEdit()->installEventFilter(this);
    updateEditorGeometry();
    editor->show();
    m_session->focusEditor(true);
    // Connected only after the editor has the focus, so focusing it cannot trigger a commit. The
    // handle is kept for closeEditor and the destructor.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &VerticalGrid::applicationFocusChanged);
    viewport()->update();
    return true;
}

void VerticalGrid::closeEditor()
{
    GridEditSession *session = m_session;
    // m_session is cleared first, so calls made while the editor closes see no open edit.
    m_session = nullptr;
    disconnect(m_focusConnection);
    QWidget *focus = QApplication::focusWidget();
    InplaceEdit *editor = session->editor();
    const bool editorHadFocus = editor && focus && (focus == editor || editor->isAncestorOf(focus));
    // The grid takes the focus back before the editor goes, so that it does not wander
    // to the next widget of the window.
    if (editorHadFocus && !m_readOnly)
        setFocus(Qt::OtherFocusReason);
    session->close();
    viewport()->update();
}

void VerticalGrid::updateEditorGeometry()
{
    if (!m_session)
        return;
    const QRect cell = valueRect(m_session->row());
    // A row scrolled or hidden away gives an empty cell, and the editor shrinks to nothing instead
    // of staying at a stale spot.
    m_session->editor()->setGeometry(cell.isValid() ? cell : QRect());
}

bool VerticalGrid::postEditValue()
{
    // With no editor open there is nothing to post, which counts as success.
    return !m_session || m_session->post();
}

bool VerticalGrid::commitEditing()
{
    if (!m_session)
        return true;
    if (!m_session->post())
        return false;
    // Checked again because post runs the row's handlers, and the editor may already be closed
    // when it returns.
    if (m_session)
        closeEditor();
    return true;
}

bool VerticalGrid::enterText(GridEditorRow *row, const QString &text)
{
    // The row must be editable and able to take the focus, and its editor must open; then the text
    // is placed in it and committed as if by Enter.
    if (!row || !row->isEditable() || !setFocusedRow(row) || !openEditor(row))
        return false;
    m_session->enterText(text);
    return commitEditing();
}

void VerticalGrid::cancelEditing()
{
    if (m_session)
        closeEditor();
}

void VerticalGrid::applicationFocusChanged(QWidget *, QWidget *now)
{
    // Only the user leaving the editor commits: not a drop-down opening, not the window
    // losing the activation, not the error box of a refusal.
    if (!m_session || m_session->isPosting() || !now || QApplication::activePopupWidget())
        return;
    InplaceEdit *editor = m_session->editor();
    // Focus moving into the editor, one of its children or a popup window keeps the edit open.
    if (now == editor || editor->isAncestorOf(now) || now->window()->windowType() == Qt::Popup)
        return;
    commitEditing();
}

bool VerticalGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_session && watched == m_session->editor()->lineEdit()) {
        // Only these two types are key events; the cast waits for the check.
        if (event->type() == QEvent::KeyPress)
            return editorKey(static_cast<QKeyEvent *>(event));
        // Accepting ShortcutOverride for these keys makes them arrive as key presses in the line
        // edit instead of firing a window shortcut.
        const auto *key = event->type() == QEvent::ShortcutOverride ? static_cast<QKeyEvent *>(event) : nullptr;
        if (key != nullptr
            && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // These keys end the edit; no window shortcut may take them from the editor.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// True consumes the key; false leaves it to the line edit.
bool VerticalGrid::editorKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitEditing();
        return true;
    case Qt::Key_Escape:
        cancelEditing();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab and Alt+Tab go to the line edit untouched.
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // Tab leaves the grid, once the edit is committed.
        if (commitEditing())
            focusNextPrevChild(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt+Up and Alt+Down, and the arrows of editors that step with them, stay with the
        // editor.
        if ((modifiers & Qt::AltModifier) || m_session->editor()->usesUpDownKeys())
            return false;
        // The edit is committed before the move, so a refusal keeps both the editor and the row.
        if (commitEditing())
            moveFocus(event->key() == Qt::Key_Up ? -1 : +1);
        return true;
    default:
        return false;
    }
}
