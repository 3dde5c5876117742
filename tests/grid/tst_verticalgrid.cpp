// SPDX-License-Identifier: MIT
// The grid's editing cycle as the user drives it: notifications and their order, commits
// and refusals.

#include "tst_verticalgridfixture.h"

#include <algorithm>

#include <QSignalSpy>

namespace {

// These are the ways a user can leave a row being edited. Each data row of the commit and refusal
// tests drives one of them.
enum class Leave { Enter, Tab, DownKey, ClickOtherRow, ClickOtherWidget };

// ClickOtherRow clicks the value of BaselineKp, the row after PipeLength in focus order.
// ClickOtherWidget clicks the fixture's other widget.
void leave(GridFixture &f, Leave how)
{
    switch (how) {
    case Leave::Enter: GridFixture::press(Qt::Key_Return); break;
    case Leave::Tab: GridFixture::press(Qt::Key_Tab); break;
    case Leave::DownKey: GridFixture::press(Qt::Key_Down); break;
    case Leave::ClickOtherRow: f.clickValue("BaselineKp"); break;
    case Leave::ClickOtherWidget: QTest::mouseClick(f.other, Qt::LeftButton); break;
    }
}

// Builds a list of times copies of entry, which is empty when times is zero or less. It is used to
// write one change entry per typed character.
QStringList repeated(const QString &entry, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << entry;
    return list;
}

} // namespace

// Registers Leave with the meta-type system, which QTest::addColumn<Leave> and QFETCH need.
Q_DECLARE_METATYPE(Leave)

class TestVerticalGrid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedEditNotifications_data();
    void typedEditNotifications();
    void openingTheEditor_data();
    void openingTheEditor();
    void leavingTheRowCommits_data();
    void leavingTheRowCommits();
    void refusalKeepsTheEditor_data();
    void refusalKeepsTheEditor();
    void refusalShownOnceWhileAnotherWindowIsActive_data();
    void refusalShownOnceWhileAnotherWindowIsActive();
    void failedCommitStaysOpen_data();
    void failedCommitStaysOpen();
    void throwingChangeHandlerIsReported();
    void enteredText_data();
    void enteredText();

private:
    // A fresh fixture is made in init for every test function and data row and released in
    // cleanup.
    std::unique_ptr<GridFixture> f;
};

void TestVerticalGrid::init()
{
    f = std::make_unique<GridFixture>();
    QVERIFY(f->activate());
}

void TestVerticalGrid::cleanup()
{
    // No test may leave a drop-down or a dialog behind.
    QVERIFY(GridFixture::closeLeftoverPopup());
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

void TestVerticalGrid::typedEditNotifications_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("display");

    // The change handler sees the committed value at every keystroke; the value reaches
    // the row only after the value-changed handler, at Enter.
    QTest::newRow("new value committed at Enter")
        << QByteArray("PipeLength") << "7" << QStringList{"change:12.5", "validate:7", "changed:7@12.5"} << "7"
        << "7.000 m";
    // "12.50" is five keystrokes, so five change entries. It reads as 12.5, the value already
    // held, so validation runs but no changed entry follows and values stays empty.
    QTest::newRow("text giving the value already held raises no value-changed")
        << QByteArray("PipeLength") << "12.50" << (repeated("change:12.5", 5) << "validate:12.50") << "12.5"
        << "12.500 m";
    // BaselineKp has no rule, so there is no validate entry. Two keystrokes for "-2" log the old
    // value 0 twice before the change.
    QTest::newRow("row without a rule")
        << QByteArray("BaselineKp") << "-2" << QStringList{"change:0", "change:0", "changed:-2@0"} << "-2"
        << "-2.000";
    // TargetFj has five keystrokes for "80.25". With no format, its display is the general form,
    // the same as the value text.
    QTest::newRow("row without a display format shows the general form")
        << QByteArray("TargetFj") << "80.25" << (repeated("change:80", 5) << "validate:80.25" << "changed:80.25@80")
        << "80.25" << "80.25";
    // The text row logs four change entries for "Rain" and no validate entry.
    QTest::newRow("text row")
        << QByteArray("DelayReason") << "Rain" << (repeated("change:Contingency", 4) << "changed:Rain@Contingency")
        << "Rain" << "Rain";
}

void TestVerticalGrid::typedEditNotifications()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, typed);
    QFETCH(QStringList, expectedLog);
    QFETCH(QString, committed);
    QFETCH(QString, display);

    f->focusRow(row.constData());
    GridFixture::type(typed);
    QVERIFY(f->grid->isEditing());
    // Before Enter the editor holds exactly the typed text. After the commit, nullopt means no
    // editor is open at all.
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(typed));
    GridFixture::press(Qt::Key_Return);

    QCOMPARE(f->log, expectedLog);
    // The notification carries the value the editor read, which the row then commits.
    const bool valueChanged =
        std::any_of(expectedLog.cbegin(), expectedLog.cend(), [](const QString &entry) { return entry.startsWith("changed:"); });
    // values gets the committed text only when a changed entry was logged, so the no-change case
    // expects it empty.
    QCOMPARE(f->values, valueChanged ? QStringList{committed} : QStringList{});
    QVERIFY(f->errors.isEmpty());
    QVERIFY(!f->grid->isEditing());
    QCOMPARE(f->grid->activeEditorText(), std::nullopt);
    QCOMPARE(GridFixture::valueText(f->row(row.constData())->value()), committed);
    QCOMPARE(f->row(row.constData())->displayText(), display);
    // After Enter the grid keeps focus and stays on the same row.
    QVERIFY(f->grid->hasFocus());
    QCOMPARE(f->grid->focusedRow(), f->row(row.constData()));
}

void TestVerticalGrid::openingTheEditor_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("changes");

    // Filling the editor with the row's value is no change; a typed first key is one.
    QTest::newRow("typed character replaces the value") << "type" << true << "5" << "" << 1;
    // F2, Enter and a click on the value all open the editor with the whole value selected, so
    // typing replaces it.
    QTest::newRow("F2 opens with the value selected") << "F2" << true << "12.5" << "12.5" << 0;
    QTest::newRow("Enter opens with the value selected") << "Enter" << true << "12.5" << "12.5" << 0;
    QTest::newRow("click into the value opens it") << "click value" << true << "12.5" << "12.5" << 0;
    // A click on the caption focuses the row but opens no editor.
    QTest::newRow("click on the caption only focuses") << "click caption" << false << "" << "" << 0;
}

void TestVerticalGrid::openingTheEditor()
{
    QFETCH(QString, how);
    QFETCH(bool, editing);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, changes);

    // The click cases start with focus on the other widget, so the click itself must bring focus
    // to the row. The key cases focus the row first.
    if (how.startsWith(QLatin1String("click"))) {
        f->other->setFocus();
        if (how == QLatin1String("click value"))
            f->clickValue("PipeLength");
        else
            f->clickCaption("PipeLength");
    } else {
        f->focusRow("PipeLength");
        if (how == QLatin1String("type"))
            GridFixture::type(QStringLiteral("5"));
        else
            GridFixture::press(how == QLatin1String("F2") ? Qt::Key_F2 : Qt::Key_Return);
    }

    QCOMPARE(f->grid->focusedRow(), f->row("PipeLength"));
    QCOMPARE(f->grid->isEditing(), editing);
    QCOMPARE(f->log.size(), changes);
    // Without an editor the grid itself holds focus. The remaining checks need an open editor.
    if (!editing) {
        QVERIFY(f->grid->hasFocus());
        return;
    }
    QCOMPARE(f->grid->editingRow(), f->row("PipeLength"));
    // The editor's line edit, not the grid, takes application focus.
    QCOMPARE(QApplication::focusWidget(), f->editorLine());
    QCOMPARE(f->editorLine()->text(), text);
    QCOMPARE(f->editorLine()->selectedText(), selected);

    // An untouched editor commits without a notification.
    if (changes == 0) {
        GridFixture::press(Qt::Key_Return);
        QVERIFY(!f->grid->isEditing());
        QVERIFY(f->log.isEmpty());
    }
}

void TestVerticalGrid::leavingTheRowCommits_data()
{
    // focusOwner names the widget that must hold focus afterwards: the grid, the editor or the
    // other widget.
    QTest::addColumn<Leave>("how");
    QTest::addColumn<QString>("focusOwner");
    QTest::addColumn<QString>("focusedRow");
    QTest::addColumn<bool>("editingAfter");

    QTest::newRow("Enter") << Leave::Enter << "grid" << "PipeLength" << false;
    QTest::newRow("Tab leaves the grid") << Leave::Tab << "otherWidget" << "PipeLength" << false;
    QTest::newRow("Down moves to the next row") << Leave::DownKey << "grid" << "BaselineKp" << false;
    // Clicking another row commits PipeLength and then opens the editor on BaselineKp, so editing
    // continues there.
    QTest::newRow("click into another row edits it") << Leave::ClickOtherRow << "editor" << "BaselineKp" << true;
    QTest::newRow("click on another widget") << Leave::ClickOtherWidget << "otherWidget" << "PipeLength" << false;
}

void TestVerticalGrid::leavingTheRowCommits()
{
    QFETCH(Leave, how);
    QFETCH(QString, focusOwner);
    QFETCH(QString, focusedRow);
    QFETCH(bool, editingAfter);

    f->focusRow("PipeLength");
    GridFixture::type(QStringLiteral("7"));
    leave(*f, how);

    // Every way of leaving runs the same commit: one keystroke's change entry, validation of "7",
    // then the changed entry with the old value 12.5.
    QCOMPARE(f->log, (QStringList{"change:12.5", "validate:7", "changed:7@12.5"}));
    QCOMPARE(GridFixture::valueText(f->row("PipeLength")->value()), QStringLiteral("7"));
    QCOMPARE(f->grid->focusedRow()->objectName(), focusedRow);
    QCOMPARE(f->grid->isEditing(), editingAfter);
    // Maps the focusOwner text to the widget expected to hold focus.
    QWidget *expectedFocus = focusOwner == QLatin1String("grid")        ? static_cast<QWidget *>(f->grid)
                             : focusOwner == QLatin1String("editor")    ? f->editorLine()
                                                                        : f->other;
    QCOMPARE(QApplication::focusWidget(), expectedFocus);
    QVERIFY(f->errors.isEmpty());
}

void TestVerticalGrid::refusalKeepsTheEditor_data()
{
    // Reuses the leave data. Only the how column is fetched; the other columns describe a commit
    // and are ignored here.
    leavingTheRowCommits_data();
}

void TestVerticalGrid::refusalKeepsTheEditor()
{
    QFETCH(Leave, how);

    f->focusRow("PipeLength");
    GridFixture::type(QStringLiteral("0"));
    leave(*f, how);

    // Refused: the error is reported once, the editor keeps the row, the focus and the
    // refused text, all selected; nothing reaches the row.
    QCOMPARE(f->errors, QStringList{"Value must be positive"});
    // The log stops after validate: a refused value raises no changed entry.
    QCOMPARE(f->log, (QStringList{"change:12.5", "validate:0"}));
    QCOMPARE(f->grid->editingRow(), f->row("PipeLength"));
    QCOMPARE(f->grid->focusedRow(), f->row("PipeLength"));
    QCOMPARE(QApplication::focusWidget(), f->editorLine());
    QCOMPARE(f->editorLine()->text(), QStringLiteral("0"));
    QCOMPARE(f->editorLine()->selectedText(), QStringLiteral("0"));
    QCOMPARE(GridFixture::valueText(f->row("PipeLength")->value()), QStringLiteral("12.5"));

    // Escape drops the refused text without a second error, and the row shows its formatted value
    // again.
    GridFixture::press(Qt::Key_Escape);
    QVERIFY(!f->grid->isEditing());
    QCOMPARE(f->row("PipeLength")->displayText(), QStringLiteral("12.500 m"));
    QVERIFY(f->grid->hasFocus());
    QCOMPARE(f->errors.size(), 1);
}

void TestVerticalGrid::enteredText_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<QStringList>("expectedErrors");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<bool>("stillEditing");

    // A text entered from outside runs the commit steps of Enter, with no keystroke and so
    // no change notification; an edit open on another row is committed first.
    QTest::newRow("new value, validated and committed")
        << QByteArray("PipeLength") << "7.25" << QStringList{"validate:7.25", "changed:7.25@12.5"} << QStringList{}
        << "7.25" << false;
    QTest::newRow("the value already held: no value-changed")
        << QByteArray("PipeLength") << "12.5" << QStringList{"validate:12.5"} << QStringList{} << "12.5" << false;
    // The rule's refusal makes enterText return false and leaves the editor open on PipeLength,
    // holding the text.
    QTest::newRow("refused by the rule: the editor stays with the text")
        << QByteArray("PipeLength") << "0" << QStringList{"validate:0"} << QStringList{"Value must be positive"}
        << "12.5" << true;
    // With no rule there is no validate entry, only the changed entry with the old value 0.
    QTest::newRow("row without a rule")
        << QByteArray("BaselineKp") << "-3" << QStringList{"changed:-3@0"} << QStringList{} << "-3" << false;
}

void TestVerticalGrid::enteredText()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, text);
    QFETCH(QStringList, expectedLog);
    QFETCH(QStringList, expectedErrors);
    QFETCH(QString, committed);
    QFETCH(bool, stillEditing);

    // An editor is open on TargetFj, untouched, before each call, and the expected logs hold no
    // entry for it.
    f->focusRow("TargetFj");
    GridFixture::press(Qt::Key_F2);
    QVERIFY(f->grid->isEditing());

    const bool entered = f->grid->enterText(f->row(row.constData()), text);

    // enterText returns true when the text was committed and false when the editor stayed open.
    QCOMPARE(entered, !stillEditing);
    QCOMPARE(f->log, expectedLog);
    QCOMPARE(f->errors, expectedErrors);
    QCOMPARE(GridFixture::valueText(f->row(row.constData())->value()), committed);
    // Either way, focus follows the row the text was entered into.
    QCOMPARE(f->grid->focusedRow(), f->row(row.constData()));
    QCOMPARE(f->grid->editingRow(), stillEditing ? f->row(row.constData()) : nullptr);
    if (stillEditing)
        QCOMPARE(f->editorLine()->text(), text);
}

void TestVerticalGrid::refusalShownOnceWhileAnotherWindowIsActive_data()
{
    leavingTheRowCommits_data();
}

// Under a window manager the error box takes the activation, and after OK the main
// window gets it back only later: the click that left the row is handled while no
// window of the grid is active. The refusal must still be shown once.
void TestVerticalGrid::refusalShownOnceWhileAnotherWindowIsActive()
{
    QFETCH(Leave, how);
    QWidget box;
    box.resize(100, 50);
    // The handler records the message, then shows and activates a separate window and waits until
    // it is active. The rest of leaving therefore runs with the grid's window inactive.
    f->grid->setErrorHandler([&](const QString &message) {
        f->errors << message;
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
    });

    f->focusRow("PipeLength");
    GridFixture::type(QStringLiteral("0"));
    leave(*f, how);
    // Exactly one error, despite the change of active window.
    QCOMPARE(f->errors, QStringList{"Value must be positive"});

    // The window active again: the editor still holds the refused text and the focus.
    box.hide();
    // Reactivating the main window must neither raise the refusal again nor close the editor.
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    QCOMPARE(f->grid->editingRow(), f->row("PipeLength"));
    QCOMPARE(QApplication::focusWidget(), f->editorLine());
    QCOMPARE(f->editorLine()->text(), QStringLiteral("0"));
    QCOMPARE(f->errors.size(), 1);
}

void TestVerticalGrid::failedCommitStaysOpen_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("display");

    QTest::newRow("rule refuses zero") << QByteArray("PipeLength") << "0" << "Value must be positive" << "12.500 m";
    // PipeLength's rule cannot convert an empty text to a number. Its display afterwards is still
    // the formatted "12.500 m".
    QTest::newRow("rule cannot read an emptied row")
        << QByteArray("PipeLength") << "" << "Could not convert variant of type (String) into type (Double)"
        << "12.500 m";
    // TargetFj's rule also refuses a negative value, and its display stays "80".
    QTest::newRow("rule of a row without immediate posting")
        << QByteArray("TargetFj") << "-1" << "Value must be positive" << "80";
    // BaselineKp has no rule, so an empty text or a lone minus fails in the value-changed step.
    // These messages start with a quote, which the test uses to pick them out below.
    QTest::newRow("value-changed cannot read an emptied row")
        << QByteArray("BaselineKp") << "" << "'' is not a valid floating point value" << "0.000";
    QTest::newRow("value-changed cannot read a lone minus")
        << QByteArray("BaselineKp") << "-" << "'-' is not a valid floating point value" << "0.000";
}

void TestVerticalGrid::failedCommitStaysOpen()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QString, display);
    GridEditorRow *edited = f->row(row.constData());
    const QVariant before = edited->value();

    // The row is left holding exactly typed, as activeEditorText confirms below, so even an empty
    // text reaches the commit.
    f->retype(row.constData(), typed);
    GridFixture::press(Qt::Key_Return);
    QCOMPARE(f->errors, QStringList{error});
    QCOMPARE(f->grid->editingRow(), edited);
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(typed));
    QCOMPARE(QApplication::focusWidget(), f->editorLine());
    // The row's value still equals the value saved before editing.
    QCOMPARE(edited->value(), before);
    // A text that reads as no value reaches the value-changed listener as none.
    if (error.startsWith(QLatin1Char('\'')))
        QCOMPARE(f->values, QStringList{QStringLiteral("none")});

    // The same text fails the same way again: nothing of the first attempt stuck.
    GridFixture::press(Qt::Key_Return);
    QCOMPARE(f->errors, (QStringList{error, error}));
    QCOMPARE(edited->value(), before);

    // Escape abandons the failing text, and the display shows the unchanged value.
    GridFixture::press(Qt::Key_Escape);
    QVERIFY(!f->grid->isEditing());
    QCOMPARE(edited->displayText(), display);
}

// Each typed character raises textEdited; the commit raises editValueChanged once. A
// listener that fails reports through the grid's error handler and the editing goes on.
void TestVerticalGrid::throwingChangeHandlerIsReported()
{
    GridEditorRow *row = f->row("PipeLength");
    QSignalSpy edits(row, &GridEditorRow::textEdited);
    QSignalSpy values(row, &GridEditorRow::editValueChanged);
    // Each textEdited runs a throwing call through guarded with the grid's error handler, so each
    // keystroke's exception becomes one entry in f->errors. The row is the connection's context
    // object.
    connect(row, &GridEditorRow::textEdited, row, [this] {
        guarded(f->grid->errorHandler(), [] { throw kestrun::Error("Invalid floating point operation"); });
    });
    f->focusRow("PipeLength");
    // Focusing the row raises no textEdited; only typing does.
    QCOMPARE(edits.count(), 0);
    GridFixture::type(QStringLiteral("75"));

    // Two characters give two textEdited signals and two reported errors. editValueChanged waits
    // for the commit.
    QCOMPARE(edits.count(), 2);
    QCOMPARE(values.count(), 0);
    QCOMPARE(f->errors, (QStringList{"Invalid floating point operation", "Invalid floating point operation"}));
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(QStringLiteral("75")));
    GridFixture::press(Qt::Key_Return);
    // The commit at Enter still goes through after the earlier errors and stores 75.
    QCOMPARE(values.count(), 1);
    QCOMPARE(GridFixture::valueText(row->value()), QStringLiteral("75"));
}

QTEST_MAIN(TestVerticalGrid)
#include "tst_verticalgrid.moc"
