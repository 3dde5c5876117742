// SPDX-License-Identifier: MIT
#include "ui/widgets/errormessagebox.h"

#include <QApplication>
#include <QMessageBox>

ErrorHandler messageBoxErrorHandler(std::function<QWidget *()> parent)
{
    return [parent = std::move(parent)](const QString &message) {
        QWidget *owner = parent ? parent() : QApplication::activeWindow();
        // A box for a window kept above the others (the splash screen) is kept above too,
        // but is not that window's child: the splash screen closes and deletes itself on
        // its own timer, which must not take an open box with it.
        const bool onTop = owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                        errorBoxText(message), QMessageBox::Ok, onTop ? nullptr : owner);
        if (onTop)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    };
}
