// SPDX-License-Identifier: MIT
#include "ui/widgets/numbertyping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Only printable text typed without Control or Meta counts; shortcuts, arrows and Backspace reach
// the edit untouched.
bool isTypedText(const QKeyEvent *event)
{
    if (event->text().isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    for (QChar c : event->text()) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

// The text the line edit would hold with `typed` replacing the selection or inserted at
// the cursor.
QString textAfterTyping(const QLineEdit *edit, const QString &typed)
{
    QString text = edit->text();
    // A selection is replaced, as typing over it would.
    if (edit->hasSelectedText())
        return text.replace(edit->selectionStart(), edit->selectedText().size(), typed);
    return text.insert(edit->cursorPosition(), typed);
}

} // namespace

// The filter is the edit's child, so it is deleted with it.
NumberTyping::NumberTyping(QLineEdit *edit, const QString &decimalSeparator)
    : QObject(edit), m_decimalSeparator(decimalSeparator)
{
}

void NumberTyping::install(QLineEdit *edit, const QString &decimalSeparator)
{
    edit->installEventFilter(new NumberTyping(edit, decimalSeparator));
}

bool NumberTyping::eventFilter(QObject *watched, QEvent *event)
{
    // Every other event reaches the edit unchanged.
    if (event->type() == QEvent::KeyPress)
        return keyPress(static_cast<QLineEdit *>(watched), static_cast<QKeyEvent *>(event), m_decimalSeparator);
    return false;
}

bool NumberTyping::keyPress(QLineEdit *edit, const QKeyEvent *event, const QString &decimalSeparator)
{
    if (!isTypedText(event))
        return false;
    QString typed = event->text();
    // Either separator key types the regional one: with "," as separator, "." also gives ",".
    if (typed == QLatin1String(".") || typed == QLatin1String(","))
        typed = decimalSeparator;
    if (isNumberPrefix(textAfterTyping(edit, typed), decimalSeparator))
        edit->insert(typed);
    else
        QApplication::beep();
    // Typed text is always consumed: accepted text was inserted here, refused text only beeps.
    return true;
}

bool NumberTyping::isNumberPrefix(const QString &text, const QString &decimalSeparator)
{
    // Accepts every beginning of sign, digits, separator, digits, then e or E, sign and digits.
    // With ",": "-1,5e" passes; "e5" fails, lacking mantissa digits.
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isSign = [&](qsizetype at) { return at < n && (text[at] == u'-' || text[at] == u'+'); };
    auto skipDigits = [&] {
        qsizetype from = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - from;
    };
    if (isSign(i))
        ++i;
    qsizetype mantissaDigits = skipDigits();
    if (!decimalSeparator.isEmpty() && QStringView(text).mid(i).startsWith(decimalSeparator)) {
        i += decimalSeparator.size();
        mantissaDigits += skipDigits();
    }
    // Ending after the mantissa, even empty or a lone sign, is still a prefix.
    if (i == n)
        return true;
    if (mantissaDigits == 0 || (text[i] != u'e' && text[i] != u'E'))
        return false;
    ++i;
    if (isSign(i))
        ++i;
    skipDigits();
    // Anything after the exponent digits is refused.
    return i == n;
}
