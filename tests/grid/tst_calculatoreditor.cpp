// SPDX-License-Identifier: MIT
// The grid's calculator editor as the user drives it: its key filter and drop-down
// calculator, and the keys that open a row's drop-down.

#include "tst_verticalgridfixture.h"

#include "ui/grid/calculatorpopup.h"

#include <QToolButton>

// Each private slot is a Qt Test case. The data-driven ones take their rows from the matching
// _data slot. Every case builds its own GridFixture, through start() or directly, and cleanup()
// tears it down, so no grid state carries from one row to the next.
class TestCalculatorEditor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, once per data row. A popup left open by a failed
    // row, or a modal dialog still showing, fails that row here instead of leaking into the next
    // one. Resetting f then destroys the grid.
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

private:
    // Uses default regional settings, with only the decimal separator switched to a comma on
    // request. The result of activate() is returned so callers can wrap it in QVERIFY and stop the
    // row when the grid cannot be activated.
    bool start(bool decimalComma = false);
    // Needs f to exist. The drop-down button is looked up inside the active editor, so F2 must
    // have opened the editor first. The popup is then found as a child of that same editor;
    // callers check it for null and visibility.
    CalculatorPopup *openCalculator(const char *row);
    // Names are the object names of the popup's QToolButtons, clicked in the order given, such as
    // "digit2", "multiply", "equals".
    void clickButtons(CalculatorPopup *popup, const QStringList &names);

    // Owned per row: start() replaces it and cleanup() resets it.
    std::unique_ptr<GridFixture> f;
};

bool TestCalculatorEditor::start(bool decimalComma)
{
    kestrun::RegionalSettings settings;
    if (decimalComma)
        settings.decimalSeparator = ",";
    f = std::make_unique<GridFixture>(settings);
    return f->activate();
}

void TestCalculatorEditor::cleanup()
{
    // What closeLeftoverPopup returns is verified here, so a popup it reports as not closed fails
    // the row just finished.
    QVERIFY(GridFixture::closeLeftoverPopup());
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

CalculatorPopup *TestCalculatorEditor::openCalculator(const char *row)
{
    f->focusRow(row);
    GridFixture::press(Qt::Key_F2);
    auto *dropDown = f->grid->activeEditor()->findChild<QToolButton *>(QStringLiteral("dropDownButton"));
    QTest::mouseClick(dropDown, Qt::LeftButton);
    return f->grid->activeEditor()->findChild<CalculatorPopup *>();
}

void TestCalculatorEditor::clickButtons(CalculatorPopup *popup, const QStringList &names)
{
    for (const QString &name : names)
        QTest::mouseClick(popup->findChild<QToolButton *>(name), Qt::LeftButton);
}

// decimalComma picks the region's separator, typed is what the user types, and text is the editor
// text that must result. For example, "1,5" in a full-stop region becomes "1.5", because either
// separator key enters the region's separator. In "1.2.3" the second separator is dropped but its
// digits stay, giving "1.23".
void TestCalculatorEditor::calculatorKeyFilter_data()
{
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("letters dropped") << false << "1a2b" << "12";
    QTest::newRow("comma entered as the full stop") << false << "1,5" << "1.5";
    QTest::newRow("full stop entered as the decimal comma") << true << "1.5" << "1,5";
    QTest::newRow("second separator dropped") << false << "1.2.3" << "1.23";
    QTest::newRow("leading separator kept") << false << ".5" << ".5";
    QTest::newRow("exponent and its sign kept") << false << "1e-5" << "1e-5";
    // An exponent needs a digit before it: in "e5" the e is dropped and only "5" remains.
    QTest::newRow("exponent without digits before it dropped") << false << "e5" << "5";
    QTest::newRow("lone minus kept") << false << "-" << "-";
    QTest::newRow("minus inside the number dropped") << false << "5-2" << "52";
    QTest::newRow("blank dropped") << false << "1 2" << "12";
}

void TestCalculatorEditor::calculatorKeyFilter()
{
    QFETCH(bool, decimalComma);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QVERIFY(start(decimalComma));

    // Opening PipeLength with empty text means the typed keys alone make up the editor text.
    // Clearing the log afterwards keeps the notifications raised by opening out of the count.
    f->retype("PipeLength", QString());
    f->log.clear();
    GridFixture::type(typed);
    // The expected value is a std::optional, so an editor that has closed (an empty optional)
    // fails the comparison instead of matching.
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    // Only the keystrokes that changed the text raised a change notification.
    QCOMPARE(f->log.size(), text.size());
    // Ends the edit before cleanup runs.
    GridFixture::press(Qt::Key_Escape);
}

// Log entries read "change:<old>", "validate:<new>" and "changed:<new>@<old>". With immediate
// posting, PipeLength goes from 12.5 to 6 at close, so Enter logs nothing more. TargetFj posts
// nothing at close and keeps 80 until Enter validates and commits 90. A refused 0 keeps 12.5, and
// Enter only validates and is refused again.
void TestCalculatorEditor::calculatorPopupResult_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("logAtClose");
    QTest::addColumn<QString>("valueAtClose");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("logAfterEnter");
    QTest::addColumn<QString>("valueAfterEnter");

    QTest::newRow("immediate posting commits as the calculator closes")
        << QByteArray("PipeLength") << QStringList{"digit2", "multiply", "digit3", "equals"} << "6"
        << QStringList{"change:12.5", "validate:6", "changed:6@12.5"} << "6" << QStringList{}
        << QStringList{} << "6";
    QTest::newRow("without immediate posting only the editor text changes")
        << QByteArray("TargetFj") << QStringList{"digit9", "digit0", "equals"} << "90" << QStringList{"change:80"}
        << "80" << QStringList{} << QStringList{"validate:90", "changed:90@80"} << "90";
    QTest::newRow("refused result stays in the editor")
        << QByteArray("PipeLength") << QStringList{"digit0", "equals"} << "0"
        << QStringList{"change:12.5", "validate:0"} << "12.5" << QStringList{"Value must be positive"}
        << QStringList{"validate:0"} << "12.5";
}

void TestCalculatorEditor::calculatorPopupResult()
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

    // Equals both computes the result and closes the popup. The row must still be in editing, with
    // focus back on the editor's line edit, so that the following Return reaches the editor.
    QVERIFY(!popup->isVisible());
    QCOMPARE(f->grid->editingRow(), f->row(row.constData()));
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    QCOMPARE(QApplication::focusWidget(), f->editorLine());
    QCOMPARE(f->log, logAtClose);
    QCOMPARE(GridFixture::valueText(f->row(row.constData())->value()), valueAtClose);
    QCOMPARE(f->errors, errors);

    // Only the notifications raised by Enter are compared after this.
    f->log.clear();
    GridFixture::press(Qt::Key_Return);
    QCOMPARE(f->log, logAfterEnter);
    QCOMPARE(GridFixture::valueText(f->row(row.constData())->value()), valueAfterEnter);
    // A refused value leaves the row in editing after Enter, so Escape ends it; rows whose value
    // was committed have already left editing.
    if (f->grid->isEditing())
        GridFixture::press(Qt::Key_Escape);
}

// closes says whether equals closes the popup. result is then the editor text, or the popup's
// display when it stays open. Operations run without precedence: 2 + 3 gives 5, times 4 gives 20,
// not 14. With a decimal comma, 1,5 negated is -1.5, and times 2 gives -3.
void TestCalculatorEditor::calculatorArithmetic_data()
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
    QTest::newRow("equals alone hands over the starting value") << false << QStringList{"equals"} << true << "12.5";
    QTest::newRow("division by zero shows an error and stays open")
        << false << QStringList{"digit1", "divide", "digit0", "equals"} << false << "Error";
}

void TestCalculatorEditor::calculatorArithmetic()
{
    QFETCH(bool, decimalComma);
    QFETCH(QStringList, buttons);
    QFETCH(bool, closes);
    QFETCH(QString, result);
    QVERIFY(start(decimalComma));

    // The row value is set and the popup restarted after opening, so every row starts calculating
    // from 12.5. That is why "equals" alone hands back 12.5.
    CalculatorPopup *popup = openCalculator("TargetFj");
    f->row("TargetFj")->setValue(12.5);
    popup->start(12.5);
    clickButtons(popup, buttons);

    QCOMPARE(popup->isVisible(), !closes);
    if (closes) {
        QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(result));
    } else {
        QCOMPARE(popup->displayText(), result);
        // The editor text is still the 80 it opened with: setting the row's value after the editor
        // opened did not reach the editor text.
        QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(QStringLiteral("80")));
        // Escape on the popup closes only the popup; the Escape sent through the fixture
        // afterwards ends the edit.
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
    }
    GridFixture::press(Qt::Key_Escape);
}

// Alt+Down inside an open editor opens the calculator. Keys typed into the popup work as its
// buttons do, and a comma is taken as the decimal separator even in this full-stop region. So
// "3*4,5" shows the operand 4.5, and Return computes 3 × 4.5 = 13.5. PipeLength posts immediately,
// so the value is already committed before Enter. Enter then ends editing, and the row shows the
// value with three decimals and its unit.
void TestCalculatorEditor::calculatorKeyboard()
{
    QVERIFY(start());
    f->focusRow("PipeLength");
    GridFixture::press(Qt::Key_F2);
    GridFixture::press(Qt::Key_Down, Qt::AltModifier);
    auto *popup = f->grid->activeEditor()->findChild<CalculatorPopup *>();
    QVERIFY(popup && popup->isVisible());

    QTest::keyClicks(popup, QStringLiteral("3*4,5"));
    QCOMPARE(popup->displayText(), QStringLiteral("4.5"));
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(GridFixture::valueText(f->row("PipeLength")->value()), QStringLiteral("13.5"));
    GridFixture::press(Qt::Key_Return);
    QCOMPARE(f->row("PipeLength")->displayText(), QStringLiteral("13.500 m"));
}

// F4 and Alt+Down on a row that is not being edited open its editor with the drop-down,
// as they do inside the editor; on a row without a drop-down Alt+Down moves on as Down does.
void TestCalculatorEditor::dropDownKeysOnAFocusedRow_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("popupClass"); // empty: no drop-down opens
    QTest::addColumn<QByteArray>("focusedAfter");
    // Keys and modifiers are stored as int columns and converted back to Qt::Key and
    // Qt::KeyboardModifiers when pressed.
    const int none = Qt::NoModifier, alt = Qt::AltModifier;
    QTest::newRow("F4 on a number row") << QByteArray("PipeLength") << int(Qt::Key_F4) << none
                                        << "CalculatorPopup" << QByteArray("PipeLength");
    QTest::newRow("Alt+Down on a number row") << QByteArray("PipeLength") << int(Qt::Key_Down) << alt
                                              << "CalculatorPopup" << QByteArray("PipeLength");
    QTest::newRow("F4 on a date row") << QByteArray("BaselineDate") << int(Qt::Key_F4) << none
                                      << "QCalendarWidget" << QByteArray("BaselineDate");
    QTest::newRow("Alt+Down on a date row") << QByteArray("BaselineDate") << int(Qt::Key_Down) << alt
                                            << "QCalendarWidget" << QByteArray("BaselineDate");
    QTest::newRow("Alt+Down on a time row moves on") << QByteArray("BaselineTime") << int(Qt::Key_Down) << alt
                                                     << QString() << QByteArray();
}

void TestCalculatorEditor::dropDownKeysOnAFocusedRow()
{
    QFETCH(QByteArray, row);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, popupClass);
    QFETCH(QByteArray, focusedAfter);
    QVERIFY(start());
    f->focusRow(row.constData());
    QVERIFY(!f->grid->activeEditor());
    GridFixture::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // With no drop-down, no popup may be active and focus must have left the row, as a plain Down
    // would do.
    if (popupClass.isEmpty()) {
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(f->grid->focusedRow() != f->grid->row(QString::fromLatin1(row)));
        return;
    }
    // A drop-down key opens the editor itself and keeps focus on the same row.
    QVERIFY(f->grid->activeEditor());
    QCOMPARE(f->grid->focusedRow(), f->grid->row(QString::fromLatin1(focusedAfter)));
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    const QByteArray wanted = popupClass.toLatin1();
    // The active popup may be a frame that holds the wanted widget, so the check passes if the
    // popup or any of its descendants (findChildren searches recursively) inherits the expected
    // class.
    bool isThatPopup = popup->inherits(wanted);
    for (const QWidget *child : popup->findChildren<QWidget *>())
        isThatPopup = isThatPopup || child->inherits(wanted);
    // When the check fails, the message names the class of the popup that did open.
    QVERIFY2(isThatPopup, popup->metaObject()->className());
    popup->close();
}

// QTEST_MAIN supplies main() and runs every private slot. The moc include provides the meta-object
// code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_MAIN(TestCalculatorEditor)
#include "tst_calculatoreditor.moc"
