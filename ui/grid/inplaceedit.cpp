// SPDX-License-Identifier: MIT
#include "ui/grid/inplaceedit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

// The line edit gets stretch 1, so buttons added later keep their fixed width at the right; the
// focus proxy sends focus given to this widget into the line edit.
InplaceEdit::InplaceEdit(const kestrun::RegionalSettings &settings, QWidget *parent)
    : QWidget(parent), m_settings(settings), m_lineEdit(new QLineEdit(this)), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_lineEdit, 1);
    m_lineEdit->setFrame(false);
    m_lineEdit->setTextMargins(1, 0, 1, 0);
    setFocusProxy(m_lineEdit);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_lineEdit->installEventFilter(this);
    // QLineEdit::textChanged also fires on setText, so a filling done through setText reaches
    // listeners already connected.
    connect(m_lineEdit, &QLineEdit::textChanged, this, &InplaceEdit::textChanged);
}

void InplaceEdit::setTextForms(TextReader reader, TextWriter writer)
{
    m_reader = std::move(reader);
    m_writer = std::move(writer);
}

QString InplaceEdit::text() const
{
    return m_lineEdit->text();
}

void InplaceEdit::setText(const QString &text)
{
    m_lineEdit->setText(text);
}

void InplaceEdit::selectAll()
{
    m_lineEdit->selectAll();
}

bool InplaceEdit::isPopupVisible() const
{
    return m_popup && m_popup->isVisible();
}

void InplaceEdit::hidePopup()
{
    if (m_popup)
        m_popup->hide();
}

// Buttons take no focus, so a click leaves the focus in the line edit; each is 16 pixels wide and
// goes to the right of earlier ones.
QToolButton *InplaceEdit::addButton(Qt::ArrowType arrow)
{
    auto *button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    m_layout->addWidget(button);
    return button;
}

void InplaceEdit::addButtonColumn(QWidget *column)
{
    m_layout->addWidget(column);
}

void InplaceEdit::setPopup(QWidget *popup)
{
    m_popup = popup;
    m_popup->installEventFilter(this);
}

void InplaceEdit::openPopup()
{
    // Clears the flag that eventFilter may have set when the popup last closed, so this opening
    // starts without it.
    m_popup->setAttribute(Qt::WA_NoMouseReplay, false);
    m_popup->adjustSize();
    const QPoint below = mapToGlobal(QPoint(0, height()));
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    QRect wanted(below, m_popup->size());
    // Places the popup below the editor, then pulls it left to the screen's right edge, flips it
    // to end one pixel above the editor if it runs off the bottom, and pushes it right past the
    // left edge; an editor at y 700 to 720 with a 200-pixel popup on a screen ending at 768 gets a
    // bottom of 699.
    if (area.isValid()) {
        if (wanted.right() > area.right())
            wanted.moveRight(area.right());
        if (wanted.bottom() > area.bottom())
            wanted.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
        if (wanted.left() < area.left())
            wanted.moveLeft(area.left());
    }
    m_popup->move(wanted.topLeft());
    m_popup->show();
}

bool InplaceEdit::isDropDownKey(const QKeyEvent *event)
{
    // The keypad modifier is masked out so Alt+Down on the keypad also counts; F4 must have no
    // other modifier.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
           || (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

bool InplaceEdit::filterKeyPress(QKeyEvent *event)
{
    // A drop-down key opens the popup and is consumed, so the line edit never sees it; all other
    // keys pass on.
    if (isDropDownKey(event)) {
        showPopup();
        return true;
    }
    return false;
}

bool InplaceEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses sent to the line edit are filtered; other events to it fall through to
    // QWidget.
    if (watched == m_lineEdit && event->type() == QEvent::KeyPress)
        return filterKeyPress(static_cast<QKeyEvent *>(event));
    if (watched == m_popup && event->type() == QEvent::MouseButtonPress && m_dropDownButton) {
        // The press that closes the popup must not reach the drop-down button again,
        // or the button would open it at once.
        const QPointF global = static_cast<QMouseEvent *>(event)->globalPosition();
        // The press is mapped from global coordinates into the button, and the replay is
        // suppressed only when it lands inside the button's rectangle.
        if (m_dropDownButton->rect().contains(m_dropDownButton->mapFromGlobal(global.toPoint())))
            m_popup->setAttribute(Qt::WA_NoMouseReplay);
    }
    return QWidget::eventFilter(watched, event);
}
