// SPDX-License-Identifier: MIT
#include "ui/grid/calculatoredit.h"

#include "ui/grid/calculatorpopup.h"
#include "ui/widgets/numbertyping.h"

#include <QKeyEvent>
#include <QToolButton>

CalculatorEdit::CalculatorEdit(const kestrun::RegionalSettings &settings, QWidget *parent)
    : InplaceEdit(settings, parent)
{
    // The one button serves as the base editor's drop-down button and opens the calculator; the
    // popup itself is made only on the first click.
    QToolButton *dropDown = addButton(Qt::DownArrow);
    dropDown->setObjectName(QStringLiteral("dropDownButton"));
    setDropDownButton(dropDown);
    connect(dropDown, &QToolButton::clicked, this, &CalculatorEdit::showPopup);
}

bool CalculatorEdit::filterKeyPress(QKeyEvent *event)
{
    // Keys the base editor takes come first; only the rest reach NumberTyping, which may refuse
    // them.
    if (InplaceEdit::filterKeyPress(event))
        return true;
    return NumberTyping::keyPress(lineEdit(), event, QString::fromStdString(settings().decimalSeparator));
}

void CalculatorEdit::showPopup()
{
    if (isPopupVisible())
        return;
    // Made once, then reused on every later opening.
    if (!m_popup) {
        m_popup = new CalculatorPopup(settings(), this);
        setPopup(m_popup);
        connect(m_popup, &CalculatorPopup::chosen, this, &CalculatorEdit::takeResult);
    }
    // Text that does not read as a number starts the calculator at 0.
    QVariant value = readText(text());
    m_popup->start(value.isValid() ? value.toDouble() : 0.0);
    openPopup();
}

void CalculatorEdit::takeResult(double result)
{
    setText(writeValue(result));
    emit valueChosen();
}
