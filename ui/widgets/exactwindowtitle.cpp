// SPDX-License-Identifier: MIT
#include "ui/widgets/exactwindowtitle.h"

#include <QGuiApplication>
#include <QWidget>

void setExactWindowTitle(QWidget *window, const QString &title)
{
    // The platform window formats the title when it is created and when the title is set;
    // both happen while the display name is empty, which nothing appends.
    const QString displayName = QGuiApplication::applicationDisplayName();
    const bool hadName = !displayName.isEmpty();
    if (hadName)
        QGuiApplication::setApplicationDisplayName(QString());
    window->setWindowTitle(title);
    window->winId();
    if (hadName)
        QGuiApplication::setApplicationDisplayName(displayName);
}
