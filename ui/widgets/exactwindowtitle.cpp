// SPDX-License-Identifier: MIT
#include "ui/widgets/exactwindowtitle.h"

#include <QGuiApplication>
#include <QWidget>

void setExactWindowTitle(QWidget *window, const QString &title)
{
    // The platform window formats the title when it is created and when the title is set;
    // both happen while the display name is empty, which nothing appends.
    const QString displayName = QGuiApplication::applicationDisplayName();
    // Without a display name of its own the application reports its name, and nothing is
    // appended: setting that name as the display name here would start the appending for
    // every window opened later.
    const bool hadName = !displayName.isEmpty() && displayName != QCoreApplication::applicationName();
    if (hadName)
        QGuiApplication::setApplicationDisplayName(QString());
    window->setWindowTitle(title);
    window->winId();
    if (hadName)
        QGuiApplication::setApplicationDisplayName(displayName);
}
