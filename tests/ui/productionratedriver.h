// SPDX-License-Identifier: MIT
#pragma once

// Drives the Production Rate dialog while whatever opens it runs its modal loop, and reads
// and types its fields as a user does.

#include "ui/dialogs/productionratedialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace ratedialog {

constexpr int kNoModalLeftMs = 5000;

inline const QString kMiddleDot = QStringLiteral("\u00B7");

// Runs `action` on the Production Rate dialog once it is the active modal window, while
// `open` waits in the dialog's modal loop. A dialog the action leaves open is closed by a
// fallback, so a test fails instead of hanging.
struct ProductionRateDriver {
    bool sawDialog = false;
    bool forcedClose = false;

    void run(const std::function<void()> &open, const std::function<void(ProductionRateDialog *)> &action)
    {
        QObject scope;
        QTimer::singleShot(0, &scope, [this, action] {
            auto *dialog = qobject_cast<ProductionRateDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = QTest::qWaitForWindowActive(dialog);
            action(dialog);
        });
        QTimer::singleShot(kNoModalLeftMs, &scope, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                forcedClose = true;
                modal->close();
            }
        });
        open();
    }
};

inline QLineEdit *field(ProductionRateDialog *dialog, const QString &name)
{
    return dialog->findChild<QLineEdit *>(name);
}

// Types over a field's whole text as a user does: click, select all, type.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

inline void clickButton(ProductionRateDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

inline QStringList fieldTexts(ProductionRateDialog *dialog)
{
    QStringList texts;
    for (const char *name : {"BeadingTimeEdit", "JointsPerHourEdit", "JointsPerDayEdit", "KmPerDayEdit"})
        texts << field(dialog, QLatin1String(name))->text();
    return texts;
}

inline QString requiredText(ProductionRateDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("RequiredRateText"))->text();
}

inline QPushButton *useRequiredButton(ProductionRateDialog *dialog)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("UseRequiredRateButton"));
}

} // namespace ratedialog
