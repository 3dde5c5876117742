// SPDX-License-Identifier: MIT
#pragma once

// Drives the Working Time dialog while whatever opens it runs its modal loop.

#include "ui/dialogs/workcalendardialog.h"
#include "ui/widgets/timespinbox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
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
    // Types a time as a user does: a click into the editor, then the digits. `hhmm`
    // holds four digits.
    static void typeTime(WorkCalendarDialog *d, const char *editor, const char *hhmm)
    {
        clickInto(child<TimeSpinBox>(d, editor));
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(hhmm));
    }
    // A click into the middle of an editor's text box.
    static void clickInto(QWidget *editor)
    {
        QTest::mouseClick(editor->findChild<QLineEdit *>(), Qt::LeftButton);
    }
    // Types over the whole text of the named editor: a click into it, Ctrl+A, the text.
    static void typeOver(WorkCalendarDialog *d, const char *editor, const QString &text)
    {
        auto *line = child<QWidget>(d, editor)->findChild<QLineEdit *>();
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, text);
    }
    static QString textOf(WorkCalendarDialog *d, const char *editor)
    {
        return child<QWidget>(d, editor)->findChild<QLineEdit *>()->text();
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
