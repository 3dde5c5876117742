// SPDX-License-Identifier: MIT
#pragma once

// Drives the Working Time dialog while whatever opens it runs its modal loop.

#include "ui/dialogs/workcalendardialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

struct WorkCalendarDriver {
    QPointer<WorkCalendarDialog> dialog;
    bool sawDialog = false;
    bool forcedClose = false;

    // Calls `action` on the dialog once it is the active modal window, while `open` runs
    // its modal loop. A dialog the action leaves open is closed after five seconds, so the
    // test fails instead of hanging.
    void run(const std::function<void()> &open, const std::function<void(WorkCalendarDialog *)> &action)
    {
        QObject scope;
        QTimer::singleShot(0, &scope, [this, action] {
            dialog = qobject_cast<WorkCalendarDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = true;
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            action(dialog);
        });
        QTimer::singleShot(5000, &scope, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                forcedClose = true;
                modal->close();
            }
        });
        open();
    }

    template<typename T>
    static T *child(WorkCalendarDialog *d, const char *name)
    {
        return d->findChild<T *>(QLatin1String(name));
    }

    static void click(WorkCalendarDialog *d, const char *name)
    {
        QWidget *w = child<QWidget>(d, name);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }
    // Monday is 0, Sunday 6.
    static void clickDay(WorkCalendarDialog *d, int day)
    {
        click(d, QStringLiteral("WorkDay%1").arg(day).toLatin1().constData());
    }
    // Types over the editor's time as a user does: the hour selected and typed over, then
    // the minute. `hhmm` holds four digits.
    static void typeTime(WorkCalendarDialog *d, const char *editor, const char *hhmm)
    {
        auto *edit = child<QTimeEdit>(d, editor);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(edit, QLatin1String(hhmm, 2));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(edit, QLatin1String(hhmm + 2, 2));
    }
    static void addHoliday(WorkCalendarDialog *d, QDate date)
    {
        child<QCalendarWidget>(d, "HolidayCalendar")->setSelectedDate(date);
        QTest::mouseClick(child<QPushButton>(d, "AddHolidayButton"), Qt::LeftButton);
    }
    static void ok(WorkCalendarDialog *d)
    {
        QTest::mouseClick(child<QDialogButtonBox>(d, "ButtonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    static void cancel(WorkCalendarDialog *d)
    {
        QTest::mouseClick(child<QDialogButtonBox>(d, "ButtonBox")->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }
};
