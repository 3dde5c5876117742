// SPDX-License-Identifier: MIT
#include "ui/dialogs/recommendconfirmation.h"

#include "ui/widgets/windowplacement.h"

#include <QMessageBox>
#include <QPushButton>

bool confirmRecommendation(QWidget *owner)
{
    // NoButton starts the box empty, so the Yes and Cancel added below are its only buttons.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                    QStringLiteral("Would you like to recommend 'Kestrun 2007' to a friend or colleague?"),
                    QMessageBox::NoButton, owner);
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.setObjectName(QStringLiteral("RecommendConfirmation"));
    // Centred on the screen rather than over the window.
    box.adjustSize();
    // Centres using the size adjustSize just computed, because the box is laid out only when it is
    // first shown.
    centreWindow(&box);
    box.exec();
    // exec returns an opaque value for added buttons, so the answer is read from clickedButton;
    // Escape reports the Cancel button, giving false.
    return box.clickedButton() == yes;
}
