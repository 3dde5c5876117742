// SPDX-License-Identifier: MIT
// The grid's in-place editors as the user drives them: the calculator's key filter and
// drop-down calculator, the date editor's calendar and text, the time editor's steps.

#include "tst_verticalgridfixture.h"

#include "support/systemregionalsettings.h"
#include "ui/grid/calculatorpopup.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QToolButton>

#include <cmath>

// Data-driven Qt Test cases for the grid's in-place editors; each case builds its own GridFixture,
// and cleanup() drops it afterwards, so no grid state passes from one data row to the next.
class TestVerticalGridEditors : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row of every test function, so each row starts without a
    // fixture, a drop-down or a modal window.
    void cleanup();

    void calculatorKeyFilter_data();
    void calculatorKeyFilter();
    void calculatorPopupResult_data();
    void calculatorPopupResult();
    void calculatorArithmetic_data();
    void calculatorArithmetic();
    void calculatorKeyboard();
    void dropDownKeysOnAFocusedRow_data();
    void dropDownKeysOnAFocusedRow();
    void calendarChoosesDate_data();
    void calendarChoosesDate();
    void typedDates_data();
    void typedDates();
    void shownDateTakenBack_data();
    void shownDateTakenBack();
    void spinSteps_data();
    void spinSteps();
    void timeKeyFilter_data();
    void timeKeyFilter();
    void spinButtonsAreUsable();

private:
    // Replaces the fixture with one built from default-constructed regional settings, with only
    // the decimal separator switched to a comma when asked, and returns whether the window became
    // active; callers wrap it in QVERIFY so no key is sent to an inactive window.
    bool start(bool decimalComma = false);
    // Opens the row's editor with F2 and clicks its drop-down button; returns null when the editor
    // holds no CalculatorPopup, which callers check through the popup's visibility.
    CalculatorPopup *openCalculator(const char *row);
    void clickButtons(CalculatorPopup *popup, const QStringList &names);

    // Owns the window and everything in it; resetting it deletes the grid, its editors and any
    // popup parented under them.
    std::unique_ptr<GridFixture> f;
};

bool TestVerticalGridEditors::start(bool decimalComma)
{
    kestrun::RegionalSettings settings;
    if (decimalComma)
        settings.decimalSeparator = ",";
    // The new fixture is fully built and its window shown before the assignment destroys the
    // previous one.
    f = std::make_unique<GridFixture>(settings);
    return f->activate();
}

void TestVerticalGridEditors::cleanup()
{
    QWidget *popup = QApplication::activePopupWidget();
    if (popup)
        popup->close(); // so that one failure does not spill into the next test
    // popup still holds the pointer taken before close(), so a leftover drop-down fails the test
    // here even though it has just been closed.
    QVERIFY(!popup);
    // A modal window left open by a test counts as a failure too.
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

CalculatorPopup *TestVerticalGridEditors::openCalculator(const char *row)
{
    f->focusRow(row);
    // F2 opens the in-place editor, which owns the dropDownButton looked up next.
    GridFixture::press(Qt::Key_F2);
    auto *dropDown = f->grid->activeEditor()->findChild<QToolButton *>(QStringLiteral("dropDownButton"));
    QTest::mouseClick(dropDown, Qt::LeftButton);
    return f->grid->activeEditor()->findChild<CalculatorPopup *>();
}

void TestVerticalGridEditors::clickButtons(CalculatorPopup *popup, const QStringList &names)
{
    // Buttons are found by object name and clicked one at a time, in list order, as a user would
    // press them.
    for (const QString &name : names)
        QTest::mouseClick(popup->findChild<QToolButton *>(name), Qt::LeftButton);
}

void TestVerticalGridEditors::calculatorKeyFilter_data()
{
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    // With the full-stop separator, typing 1a2b keeps only the digits, so the text becomes 12.
    QTest::newRow("letters dropped") << false << "1a2b" << "12";
    // A typed comma is turned into whichever decimal separator the settings use; the next row
    // mirrors this under a decimal comma.
    QTest::newRow("comma entered as the full stop") << false << "1,5" << "1.5";
    QTest::newRow("full stop entered as the decimal comma") << true << "1.5" << "1,5";
    // Only the first separator survives, so 1.2.3 becomes 1.23.
    QTest::newRow("second separator dropped") << false << "1.2.3" << "1.23";
    QTest::newRow("leading separator kept") << false << ".5" << ".5";
    QTest::newRow("exponent and its sign kept") << false << "1e-5" << "1e-5";
    // An 'e' with no digit before it is refused, leaving only the 5.
    QTest::newRow("exponent without digits before it dropped") << false << "e5" << "5";
    QTest::newRow("lone minus kept") << false << "-" << "-";
    // A minus is accepted only at the start, so 5-2 becomes 52.
    QTest::newRow("minus inside the number dropped") << false << "5-2" << "52";
    QTest::newRow("blank dropped") << false << "1 2" << "12";
}

void TestVerticalGridEditors::calculatorKeyFilter()
{
    QFETCH(bool, decimalComma);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QVERIFY(start(decimalComma));

    // Retyping with an empty string opens the editor and deletes its selected content, so typing
    // starts from an empty text.
    f->retype("PipeLength", QString());
    // The log is cleared so that only the notifications raised by the typed keys are counted.
    f->log.clear();
    GridFixture::type(typed);
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    // Only the keystrokes that changed the text raised a change notification.
    QCOMPARE(f->log.size(), text.size());
    // Escape abandons the edit so that no value is committed and no editor remains for the next
    // row.
    GridFixture::press(Qt::Key_Escape);
}

void TestVerticalGridEditors::calculatorPopupResult_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("text");
    // Log entries come from the fixture's handlers: change:<committed value> on each text edit,
    // validate:<text> from the validator, and changed:<editor text>@<committed value> when the
    // editor reads a new value.
    QTest::addColumn<QStringList>("logAtClose");
    QTest::addColumn<QString>("valueAtClose");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("logAfterEnter");
    QTest::addColumn<QString>("valueAfterEnter");

    // PipeLength posts immediately: 2*3 gives 6, and the value-changed entry shows 6 against the
    // still-committed 12.5; by the time the popup has closed the value is 6, so Enter adds no log
    // entry.
    QTest::newRow("immediate posting commits as the calculator closes")
        << QByteArray("PipeLength") << QStringList{"digit2", "multiply", "digit3", "equals"} << "6"
        << QStringList{"change:12.5", "validate:6", "changed:6@12.5"} << "6" << QStringList{}
        << QStringList{} << "6";
    // TargetFj does not post immediately, so closing the popup only edits the text; the value
    // stays 80 until Enter runs the positive rule on 90 and commits it.
    QTest::newRow("without immediate posting only the editor text changes")
        << QByteArray("TargetFj") << QStringList{"digit9", "digit0", "equals"} << "90" << QStringList{"change:80"}
        << "80" << QStringList{} << QStringList{"validate:90", "changed:90@80"} << "90";
    // 0 fails the positive rule, so the error handler gets the message, the value stays 12.5, and
    // Enter only runs the rule again and is refused again.
    QTest::newRow("refused result stays in the editor")
        << QByteArray("PipeLength") << QStringList{"digit0", "equals"} << "0"
        << QStringList{"change:12.5", "validate:0"} << "12.5" << QStringList{"Value must be positive"}
        << QStringList{"validate:0"} << "12.5";
}

void TestVerticalGridEditors::calculatorPopupResult()
{
    QFETCH(QByteArray, row);
    QFETCH(QStringList, buttons);
    QFETCH(QString, text);
    QFETCH(QStringList, logAtClose);
    QFETCH(QString, valueAtClose);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, logAfterEnter);
    QFETCH(QString, valueAfterEnter);
    QVERIFY(start());

    CalculatorPopup *popup = openCalculator(row.constData());
    QVERIFY(popup && popup->isVisible());
    clickButtons(popup, buttons);

    // The equals button closes the popup by itself.
    QVERIFY(!popup->isVisible());
    // Closing the popup leaves the same row in editing, with the result in the editor and the
    // keyboard focus back on its line edit.
    QCOMPARE(f->grid->editingRow(), f->row(row.constData()));
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    QCOMPARE(QApplication::focusWidget(), f->editorLine());
    QCOMPARE(f->log, logAtClose);
    QCOMPARE(GridFixture::valueText(f->row(row.constData())->value()), valueAtClose);
    QCOMPARE(f->errors, errors);

    // Clearing the log separates what Enter does from what the popup did.
    f->log.clear();
    GridFixture::press(Qt::Key_Return);
    QCOMPARE(f->log, logAfterEnter);
    QCOMPARE(GridFixture::valueText(f->row(row.constData())->value()), valueAfterEnter);
    // A refused value keeps the editor open after Enter, so Escape is pressed to leave no editor
    // behind.
    if (f->grid->isEditing())
        GridFixture::press(Qt::Key_Escape);
}

void TestVerticalGridEditors::calculatorArithmetic_data()
{
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("result");

    QTest::newRow("operations run from left to right")
        << false << QStringList{"digit2", "add", "digit3", "multiply", "digit4", "equals"} << true << "20";
    QTest::newRow("decimal comma and sign change")
        << true << QStringList{"digit1", "decimal", "digit5", "negate", "multiply", "digit2", "equals"} << true
        << "-3";
    QTest::newRow("division with a fraction")
        << false << QStringList{"digit1", "divide", "digit8", "equals"} << true << "0.125";
    QTest::newRow("backspace removes the last digit")
        << false << QStringList{"digit1", "digit2", "backspace", "digit3", "equals"} << true << "13";
    QTest::newRow("a second operator replaces the first")
        << false << QStringList{"digit5", "add", "subtract", "digit2", "equals"} << true << "3";
    QTest::newRow("clear starts over") << false << QStringList{"digit7", "add", "clear", "digit4", "equals"} << true
                                       << "4";
    // Equals with no input hands back the value passed to start(), here 12.5.
    QTest::newRow("equals alone hands over the starting value") << false << QStringList{"equals"} << true << "12.5";
    QTest::newRow("division by zero shows an error and stays open")
        << false << QStringList{"digit1", "divide", "digit0", "equals"} << false << "Error";
}

void TestVerticalGridEditors::calculatorArithmetic()
{
    QFETCH(bool, decimalComma);
    QFETCH(QStringList, buttons);
    QFETCH(bool, closes);
    QFETCH(QString, result);
    QVERIFY(start(decimalComma));

    CalculatorPopup *popup = openCalculator("TargetFj");
    // The editor opened showing 80, and only the row value and the popup's starting value change
    // afterwards, so the editor text stays 80 until the popup hands over a result; the
    // division-by-zero row checks exactly that.
    f->row("TargetFj")->setValue(12.5);
    popup->start(12.5);
    clickButtons(popup, buttons);

    QCOMPARE(popup->isVisible(), !closes);
    if (closes) {
        QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(result));
    } else {
        QCOMPARE(popup->displayText(), result);
        QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(QStringLiteral("80")));
        // Escape sent to the popup closes only the popup; the Escape that follows leaves the
        // editor.
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
    }
    GridFixture::press(Qt::Key_Escape);
}

void TestVerticalGridEditors::calculatorKeyboard()
{
    QVERIFY(start());
    f->focusRow("PipeLength");
    GridFixture::press(Qt::Key_F2);
    // Alt+Down inside an open editor opens its drop-down, just as clicking the button does.
    GridFixture::press(Qt::Key_Down, Qt::AltModifier);
    auto *popup = f->grid->activeEditor()->findChild<CalculatorPopup *>();
    QVERIFY(popup && popup->isVisible());

    // Keys go straight to the popup: 3, *, 4, then a comma taken as the decimal separator, so the
    // display shows the second operand, 4.5.
    QTest::keyClicks(popup, QStringLiteral("3*4,5"));
    QCOMPARE(popup->displayText(), QStringLiteral("4.5"));
    // Return acts as equals: 3*4.5 gives 13.5, and PipeLength posts immediately, so the value is
    // committed as the popup closes.
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(GridFixture::valueText(f->row("PipeLength")->value()), QStringLiteral("13.5"));
    GridFixture::press(Qt::Key_Return);
    // Enter closes the editor, and the row shows the value through its 0.000 m format.
    QCOMPARE(f->row("PipeLength")->displayText(), QStringLiteral("13.500 m"));
}

// F4 and Alt+Down on a row that is not being edited open its editor with the drop-down,
// as they do inside the editor; on a row without a drop-down Alt+Down moves on as Down does.
void TestVerticalGridEditors::dropDownKeysOnAFocusedRow_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("popupClass"); // empty: no drop-down opens
    QTest::addColumn<QByteArray>("focusedAfter");
    // Keys and modifiers are stored as plain int columns and turned back into Qt::Key and
    // Qt::KeyboardModifiers in the test.
    const int none = Qt::NoModifier, alt = Qt::AltModifier;
    QTest::newRow("F4 on a number row") << QByteArray("PipeLength") << int(Qt::Key_F4) << none
                                        << "CalculatorPopup" << QByteArray("PipeLength");
    QTest::newRow("Alt+Down on a number row") << QByteArray("PipeLength") << int(Qt::Key_Down) << alt
                                              << "CalculatorPopup" << QByteArray("PipeLength");
    QTest::newRow("F4 on a date row") << QByteArray("BaselineDate") << int(Qt::Key_F4) << none
                                      << "QCalendarWidget" << QByteArray("BaselineDate");
    QTest::newRow("Alt+Down on a date row") << QByteArray("BaselineDate") << int(Qt::Key_Down) << alt
                                            << "QCalendarWidget" << QByteArray("BaselineDate");
    // A time row has no drop-down, so nothing opens, and focusedAfter stays unused.
    QTest::newRow("Alt+Down on a time row moves on") << QByteArray("BaselineTime") << int(Qt::Key_Down) << alt
                                                     << QString() << QByteArray();
}

void TestVerticalGridEditors::dropDownKeysOnAFocusedRow()
{
    QFETCH(QByteArray, row);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, popupClass);
    QFETCH(QByteArray, focusedAfter);
    QVERIFY(start());
    f->focusRow(row.constData());
    // Precondition: the row has focus but no editor is open yet.
    QVERIFY(!f->grid->activeEditor());
    GridFixture::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (popupClass.isEmpty()) {
        QVERIFY(!QApplication::activePopupWidget());
        // The test checks only that focus has left the row, not which row it moved to.
        QVERIFY(f->grid->focusedRow() != f->grid->row(QString::fromLatin1(row)));
        return;
    }
    QVERIFY(f->grid->activeEditor());
    // Opening the drop-down keeps focus on the same row.
    QCOMPARE(f->grid->focusedRow(), f->grid->row(QString::fromLatin1(focusedAfter)));
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    const QByteArray wanted = popupClass.toLatin1();
    // The active popup may be a wrapper window, so the wanted class is searched for in the popup
    // and in every descendant, and a failure reports the popup's own class name.
    bool isThatPopup = popup->inherits(wanted);
    for (const QWidget *child : popup->findChildren<QWidget *>())
        isThatPopup = isThatPopup || child->inherits(wanted);
    QVERIFY2(isThatPopup, popup->metaObject()->className());
    // Closing here keeps cleanup() from failing the test over the leftover popup.
    popup->close();
}

void TestVerticalGridEditors::calendarChoosesDate_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<double>("initial");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    // 15 March 2006 is day 38791 (1 January 2006 is 38718).
    QTest::newRow("date-only row") << QByteArray("BaselineDate") << 38718.0 << "3/15/2006" << "38791";
    // 38719.875 is 2 January 2006 plus 0.875 of a day, that is 21:00, shown as 9:00:00 PM;
    // choosing 15 March keeps that time and gives 38791.875.
    QTest::newRow("row keeping the time of day") << QByteArray("TargetDate") << 38719.875 << "3/15/2006 9:00:00 PM"
                                                 << "38791.875";
}

void TestVerticalGridEditors::calendarChoosesDate()
{
    QFETCH(QByteArray, row);
    QFETCH(double, initial);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QVERIFY(start());
    GridEditorRow *dateRow = f->row(row.constData());
    // The value is set before the editor opens so that the calendar starts on it.
    dateRow->setValue(QVariant::fromValue(DateTimeValue{initial}));

    f->focusRow(row.constData());
    GridFixture::press(Qt::Key_F2);
    GridFixture::press(Qt::Key_F4);
    auto *calendar = f->grid->activeEditor()->findChild<QCalendarWidget *>();
    QVERIFY(calendar && calendar->isVisible());
    // The expected January day comes from the serial: 38718 gives day 1, and 38719.875 is
    // truncated to 38719 and gives day 2.
    QCOMPARE(calendar->selectedDate(), QDate(2006, 1, int(initial) - 38717));

    calendar->setSelectedDate(QDate(2006, 3, 15));
    // Return goes to whatever widget took the focus when the calendar opened, and it accepts the
    // selected date.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(!calendar->isVisible());
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    const QString before = GridFixture::valueText(QVariant::fromValue(DateTimeValue{initial}));
    // The text edit logs the old value, then the value-changed entry shows the new text against
    // that old value; date rows post immediately, so the value is already new afterwards.
    QCOMPARE(f->log, (QStringList{"change:" + before, "changed:" + text + "@" + before}));
    QCOMPARE(GridFixture::valueText(dateRow->value()), value);
    // Enter closes the editor without another value change.
    GridFixture::press(Qt::Key_Return);
    QVERIFY(!f->grid->isEditing());
}

void TestVerticalGridEditors::typedDates_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("display");

    // 1 February 2006 is day 38749; 10:30 is 0.4375 of a day.
    QTest::newRow("date-only row drops a typed time")
        << QByteArray("BaselineDate") << "2/1/2006 10:30:00" << "38749" << "2/1/2006";
    QTest::newRow("row keeping the time keeps it")
        << QByteArray("TargetDate") << "2/1/2006 10:30:00" << "38749.4375" << "2/1/2006 10:30:00 AM";
    // A date typed with no time gives midnight on a row that keeps the time, and the display then
    // leaves the time out.
    QTest::newRow("date alone") << QByteArray("TargetDate") << "2/1/2006" << "38749" << "2/1/2006";
}

void TestVerticalGridEditors::typedDates()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(QString, display);
    QVERIFY(start());

    f->retype(row.constData(), typed);
    GridFixture::press(Qt::Key_Return);
    // A parse failure would have reached the error handler, so an empty error list means the typed
    // text was accepted.
    QVERIFY(f->errors.isEmpty());
    QVERIFY(!f->grid->isEditing());
    QCOMPARE(GridFixture::valueText(f->row(row.constData())->value()), value);
    QCOMPARE(f->row(row.constData())->displayText(), display);
}

void TestVerticalGridEditors::shownDateTakenBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("row");

    // Formats with literal text: a full stop after the year, units or a word around the time.
    QTest::newRow("Hungarian date") << "hu_HU" << QByteArray("BaselineDate");
    QTest::newRow("Croatian date") << "hr_HR" << QByteArray("BaselineDate");
    QTest::newRow("Serbian date") << "sr_Latn_RS" << QByteArray("BaselineDate");
    QTest::newRow("Basque date and time") << "eu_ES" << QByteArray("TargetDate");
    QTest::newRow("Canadian French date and time") << "fr_CA" << QByteArray("TargetDate");
    QTest::newRow("Norwegian date and time") << "nn_NO" << QByteArray("TargetDate");
    QTest::newRow("Swiss French date and time") << "fr_CH" << QByteArray("TargetDate");
}

// The date editor takes the very text its row shows: typed back in, it is the same value.
void TestVerticalGridEditors::shownDateTakenBack()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, row);
    // The fixture is built directly from the locale's regional settings instead of through
    // start().
    f = std::make_unique<GridFixture>(regionalSettingsFromLocale(QLocale(locale)));
    QVERIFY(f->activate());
    GridEditorRow *edited = f->row(row.constData());
    const double moment = 39156 + (19 * 3600 + 30 * 60 + 5) / 86400.0; // 15 March 2007 19:30:05
    edited->setValue(QVariant::fromValue(DateTimeValue{moment}));
    const QString shown = edited->displayText();
    QVERIFY(!shown.isEmpty());

    f->retype(row.constData(), shown);
    GridFixture::press(Qt::Key_Return);
    QCOMPARE(f->errors, QStringList());
    QVERIFY(!f->grid->isEditing());
    // A date-only row stores the whole day, 39156, without the 70205 seconds of the time.
    const double expected = edited->keepsTimeOfDay() ? moment : 39156;
    // The tolerance is 1e-8 of a day, under a millisecond, because a fraction of seconds over
    // 86400 has no exact binary form; on failure the message names the shown text.
    QVERIFY2(std::abs(edited->value().value<DateTimeValue>().days - expected) < 1e-8, qPrintable(shown));
    QCOMPARE(edited->displayText(), shown);
}

void TestVerticalGridEditors::spinSteps_data()
{
    QTest::addColumn<bool>("immediatePost");
    QTest::addColumn<int>("initialSeconds");
    QTest::addColumn<QList<int>>("cursorKeys");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");

    const int nine = 9 * 3600;
    // Home, then four Rights, puts the cursor inside the minutes of 09:00:00.
    const QList<int> minutes{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};
    QTest::newRow("opened editor: up button steps the hours") << true << nine << QList<int>{} << "button up"
                                                              << "10:00:00" << 10 * 3600;
    QTest::newRow("Down key steps the hours down") << true << nine << QList<int>{} << "key down" << "08:00:00"
                                                   << 8 * 3600;
    QTest::newRow("cursor in the minutes") << true << nine << minutes << "key up" << "09:01:00" << nine + 60;
    QTest::newRow("cursor in the seconds, back over midnight")
        << true << 0 << QList<int>{Qt::Key_End} << "button down" << "23:59:59" << 86399;
    QTest::newRow("hours forward over midnight") << true << 23 * 3600 + 1800 << QList<int>{} << "key up"
                                                 << "00:30:00" << 1800;
    QTest::newRow("without immediate posting") << false << nine << QList<int>{} << "button up" << "10:00:00"
                                               << nine;
}

void TestVerticalGridEditors::spinSteps()
{
    QFETCH(bool, immediatePost);
    QFETCH(int, initialSeconds);
    QFETCH(QList<int>, cursorKeys);
    QFETCH(QString, step);
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QVERIFY(start());
    GridEditorRow *time = f->row("BaselineTime");
    time->setImmediatePost(immediatePost);
    // Seconds become a fraction of a day: 32400 / 86400 = 0.375 for nine hours.
    time->setValue(QVariant::fromValue(DateTimeValue{initialSeconds / 86400.0}));
    const QString before = GridFixture::valueText(time->value());

    f->focusRow("BaselineTime");
    GridFixture::press(Qt::Key_F2);
    for (int key : cursorKeys)
        GridFixture::press(Qt::Key(key));
    if (step.startsWith(QLatin1String("button"))) {
        const QString name = step.endsWith(QLatin1String("up")) ? QStringLiteral("spinUpButton")
                                                                : QStringLiteral("spinDownButton");
        QTest::mouseClick(f->grid->activeEditor()->findChild<QToolButton *>(name), Qt::LeftButton);
    } else {
        GridFixture::press(step.endsWith(QLatin1String("up")) ? Qt::Key_Up : Qt::Key_Down);
    }

    // Every step is a change and a new editor value; immediate posting commits it.
    QCOMPARE(f->grid->editingRow(), time);
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    QCOMPARE(f->log, (QStringList{"change:" + before, "changed:" + text + "@" + before}));
    // Rounding back to whole seconds absorbs the floating error of days * 86400.
    auto committedSeconds = [&] { return int(std::lround(time->value().value<DateTimeValue>().days * 86400)); };
    QCOMPARE(committedSeconds(), seconds);

    // Enter commits the stepped value; it is no new value any more.
    GridFixture::press(Qt::Key_Return);
    // The log still holds only the two entries from the step: Enter raises neither a text edit nor
    // a value change.
    QCOMPARE(f->log.size(), 2);
    // Whether or not the row posted immediately, after Enter it shows the stepped text.
    QCOMPARE(time->displayText(), text);
}

void TestVerticalGridEditors::timeKeyFilter_data()
{
    QTest::addColumn<QList<int>>("keys"); // pressed after the editor has opened on 09:00:00
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    const QList<int> none;
    const QList<int> home{Qt::Key_Home};
    QTest::newRow("typed over the opened editor") << none << "1430" << "14:30:00";
    // A separator after the single digit 9 pads the hour to 09, and 30 then fills the minutes.
    QTest::newRow("a separator after one hour digit") << none << "9:30" << "09:30:00";
    // Six digits fill hours, minutes and seconds; 789 finds no section left.
    QTest::newRow("digits beyond the seconds dropped") << none << "123456789" << "12:34:56";
    QTest::newRow("letters and other separators dropped") << none << "1a2.:3" << "12:30:00";
    // After the 2, a 5 would make hour 25 and is refused, leaving 20:00:00.
    QTest::newRow("hour above 23 refused") << none << "25" << "20:00:00";
    // 7 cannot be the tens of a minute, so it goes in as 07.
    QTest::newRow("minute tens above 5 get a leading zero") << none << "127" << "12:07:00";
    QTest::newRow("overwrites the minutes at the cursor")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << "45" << "09:45:00";
    QTest::newRow("cursor on a separator types into the next section")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right} << "45" << "09:45:00";
    QTest::newRow("overwrites the hours in place") << home << "1" << "19:00:00";
    QTest::newRow("Delete zeroes the digit at the cursor")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Delete} << "" << "00:00:00";
    QTest::newRow("Backspace zeroes the digit before the cursor")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Backspace} << "" << "00:00:00";
    // Right after opening, the whole text is selected, and Delete zeroes every section.
    QTest::newRow("Delete on the whole text") << QList<int>{Qt::Key_Delete} << "" << "00:00:00";
    // With the cursor after the last seconds digit there is no section left to type into.
    QTest::newRow("at the end nothing more goes in") << QList<int>{Qt::Key_End} << "5" << "09:00:00";
}

void TestVerticalGridEditors::timeKeyFilter()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QVERIFY(start());

    f->focusRow("BaselineTime");
    GridFixture::press(Qt::Key_F2);
    for (int key : keys)
        GridFixture::press(Qt::Key(key));
    // The typed text goes in after the cursor keys have placed the cursor.
    GridFixture::type(typed);
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    GridFixture::press(Qt::Key_Return);
    QVERIFY(f->errors.isEmpty());
    // After Enter the row shows exactly what the editor showed.
    QCOMPARE(f->row("BaselineTime")->displayText(), text);
}

// Two buttons in one row's height were 8 pixels each; side by side each has the cell's
// full height.
void TestVerticalGridEditors::spinButtonsAreUsable()
{
    QVERIFY(start());
    f->focusRow("BaselineTime");
    GridFixture::press(Qt::Key_F2);
    QWidget *editor = f->grid->activeEditor();
    // Each spin button must be at least 16 by 16 pixels and lie wholly inside the editor.
    for (const char *name : {"spinUpButton", "spinDownButton"}) {
        auto *button = editor->findChild<QToolButton *>(QLatin1String(name));
        QVERIFY(button);
        QVERIFY2(button->height() >= 16 && button->width() >= 16, name);
        // The button's top-left is mapped into the editor's coordinates so it can be compared with
        // the editor's own rectangle.
        QVERIFY(editor->rect().contains(QRect(button->mapTo(editor, QPoint(0, 0)), button->size())));
    }
    GridFixture::press(Qt::Key_Escape);
}

// QTEST_MAIN creates the QApplication that the windows and popups need and runs every private slot
// as a test.
QTEST_MAIN(TestVerticalGridEditors)
#include "tst_verticalgrideditors.moc"
