// SPDX-License-Identifier: MIT
// The report pane as the user meets it: the focus passing through it, Clear and undo,
// and what the clipboard receives.
#include "mainformfixture.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>

// Drives the main form's report pane the way a user does, building and starting a fresh fixture
// for each test and checking in cleanup that no modal window is left open. Each test triggers the
// form's actions by object name and reads the pane back through memo. The data functions feed rows
// into the tests of the same name, and each row's expected text is worked out from what the pane
// held before the step under test.
class TestReportPane : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabKeysMoveTheFocusOut_data();
    void tabKeysMoveTheFocusOut();
    void undoBringsBackWhatAnEditRemoved_data();
    void undoBringsBackWhatAnEditRemoved();
    void clipboardHoldsPlainTextOnly();

private:
    // Needs f to hold a started fixture, so it is usable only between init and cleanup.
    void trigger(const char *action) { f->form->action(action)->trigger(); }
    // Looked up by object name on each call, so it always finds the pane as the form holds it now;
    // findChild gives nullptr if no child has that name.
    QPlainTextEdit *memo() const { return f->form->findChild<QPlainTextEdit *>(QStringLiteral("ReportMemo")); }

    std::unique_ptr<MainFormFixture> f;
};

void TestReportPane::init()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
}

void TestReportPane::cleanup()
{
    // Checked before the fixture is destroyed, so a dialog left open fails this test instead of
    // lingering into the next.
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

void TestReportPane::tabKeysMoveTheFocusOut_data()
{
    QTest::addColumn<bool>("copiedFirst"); // Clipboard leaves the whole text selected
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << false << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Tab after Clipboard, whole text selected") << true << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Shift+Tab after Clipboard") << true << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestReportPane::tabKeysMoveTheFocusOut()
{
    QFETCH(bool, copiedFirst);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    trigger("ReportAddAction");
    if (copiedFirst)
        trigger("ReportClipboardAction");
    const QString report = memo()->toPlainText();

    // Focus starts in the input so that the first Tab proves the pane is reachable through the tab
    // order.
    f->input()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->input(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), memo());
    QTest::keyClick(memo(), Qt::Key_Tab, modifiers);
    QVERIFY(QApplication::focusWidget() != memo());
    QCOMPARE(memo()->toPlainText(), report);
}

void TestReportPane::undoBringsBackWhatAnEditRemoved_data()
{
    QTest::addColumn<QString>("typed");      // typed into the empty pane first
    QTest::addColumn<bool>("added");         // then an Add
    QTest::addColumn<QString>("command");    // then this command (none: nothing more)
    QTest::addColumn<QString>("afterUndo");  // "typed", "empty" or "report" after Ctrl+Z

    QTest::newRow("Clear of a report") << QString() << true << QStringLiteral("ReportClearAction")
                                       << QStringLiteral("report");
    QTest::newRow("Clear of typed notes") << QStringLiteral("Notes") << false
                                          << QStringLiteral("ReportClearAction") << QStringLiteral("typed");
    QTest::newRow("Add") << QStringLiteral("Notes") << true << QString() << QStringLiteral("typed");
    QTest::newRow("typing") << QStringLiteral("Notes") << false << QString() << QStringLiteral("empty");
}

void TestReportPane::undoBringsBackWhatAnEditRemoved()
{
    QFETCH(QString, typed);
    QFETCH(bool, added);
    QFETCH(QString, command);
    QFETCH(QString, afterUndo);

    memo()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(memo(), typed);
    if (added)
        trigger("ReportAddAction");
    // For the "Clear of a report" row this is the text Add produced, which is what one Ctrl+Z must
    // restore.
    const QString before = memo()->toPlainText();
    if (!command.isEmpty()) {
        // toLatin1 gives the char pointer that trigger takes, and the temporary lives until this
        // statement ends.
        trigger(command.toLatin1().constData());
        QCOMPARE(memo()->toPlainText(), QString()); // emptied at once, without asking
        QVERIFY(!QApplication::activeModalWidget());
    }
    // Refocused so that Ctrl+Z reaches the pane's own undo whatever the action did with the focus.
    memo()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    // Example: the "Add" row types Notes and then adds, with no command, so one undo removes the
    // Add and leaves "Notes". The "typing" row undoes the typing itself and leaves the pane empty.
    const QString expected = afterUndo == QLatin1String("report") ? before
                             : afterUndo == QLatin1String("typed") ? typed
                                                                   : QString();
    QCOMPARE(memo()->toPlainText(), expected);
}

void TestReportPane::clipboardHoldsPlainTextOnly()
{
    trigger("ReportAddAction");
    trigger("ReportAddAction");
    trigger("ReportClipboardAction");
    const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
    QVERIFY(offered);
    // Exactly one format is offered, so no rich-text form is sent with the plain text.
    QCOMPARE(offered->formats(), QStringList{QStringLiteral("text/plain")});
    // The platform's line ends: LF here.
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, memo()->toPlainText());
    QVERIFY(!copied.contains(QLatin1Char('\r')));
    // The fragment spans a line end and a blank line, so it fails if either one is written as CR
    // LF.
    QVERIFY(copied.contains(QLatin1String("No. of FJs      : 80\n\nKestrun || ")));
}

QTEST_MAIN(TestReportPane)
#include "tst_reportpane.moc"
