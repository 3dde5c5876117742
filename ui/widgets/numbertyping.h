// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

// How a number is typed, in the grid's number rows and in the dialogs' number fields
// alike: a typed full stop or comma enters the regional decimal separator, and a typed
// character that would leave no number, nor the start of one, is dropped with a beep.
// Keys that type no text, and those with Ctrl or Meta, are left to the line edit.
class NumberTyping : public QObject {
    Q_OBJECT

public:
    // From now on `edit` takes typed keys this way; the filter lives as long as `edit`.
    static void install(QLineEdit *edit, const QString &decimalSeparator);

    // A key press meant for `edit`: true when it typed text and has been taken.
    static bool keyPress(QLineEdit *edit, const QKeyEvent *event, const QString &decimalSeparator);

    // Whether text is a number or could become one by typing more: an optional sign,
    // digits with at most one decimal separator, then an optional exponent ("1e", "1e-").
    static bool isNumberPrefix(const QString &text, const QString &decimalSeparator);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberTyping(QLineEdit *edit, const QString &decimalSeparator);

    QString m_decimalSeparator;
};
