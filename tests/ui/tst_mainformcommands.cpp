// SPDX-License-Identifier: MIT
// The main window's commands as the user reaches them: target kinds, the report pane,
// the status bar and toolbars, help and feedback.

#include "mainformfixture.h"

#include "ui/bars/barlinkaction.h"
#include "ui/bars/barmanager.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using kestrun::PredictTarget;

namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file
// reads the same as an empty one; callers that compare two reads must rule out both being empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test slot runs on a fresh fixture built in init and dropped in cleanup, so no command's
// effect, settings file or pane text carries into the next slot; the private helpers reach the
// form's actions and widgets by object name.
class TestMainFormCommands : public QObject {
    Q_OBJECT

private slots:
    // Builds a new fixture and starts the form; if start fails, QVERIFY ends the slot before the
    // test body runs.
    void init();
    // Runs after every slot, including one that failed midway.
    void cleanup();

    void eachKindShowsExactlyItsRows_data();
    void eachKindShowsExactlyItsRows();
    void kindChosenTwice();
    void kindThenAddWithoutAnEdit();
    void restoredKindIsCheckedInMenuAndToolbar();
    void addTwiceOnAnEmptyPane();
    void typedWordThenAddTwice();
    void clearThenAdd();
    void addCommitsThePendingEdit_data();
    void addCommitsThePendingEdit();
    void kindCommitsThePendingEdit_data();
    void kindCommitsThePendingEdit();
    void copy();
    void copyWithAnEmptyPaneLeavesTheClipboard();
    void save_data();
    void save();
    void saveIntoAnUnwritableFolder();
    void cancelledSaveWritesNothing();
    void hiddenToolbarAndStatusBarSurviveARestart();
    void statusbarCommandToggles();
    void exitClosesLikeTheCloseBox();
    void f1RunsContents();
    void f1InAGridEditorRunsContents();
    void feedbackMails();
    void recommendation_data();
    void recommendation();
    void aboutCommandShowsTheBox();

private:
    // Looks the action up by object name and fires it; the pointer is used unchecked, so the name
    // must exist on the form.
    void trigger(const char *action) { f->form->action(action)->trigger(); }
    QPlainTextEdit *memo() const { return f->form->findChild<QPlainTextEdit *>(QStringLiteral("ReportMemo")); }
    // Turns the pane's line feeds into CR LF pairs, so the text matches a saved report byte for
    // byte and break counts read as the report has them: "a\nb" becomes "a\r\nb".
    QString paneText() const { return memo()->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")); }
    // The first status panel names the prediction kind now chosen, e.g. "KP Number" or "Distance".
    QString statusText() const { return f->form->findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text(); }
    // The entries that present an item in a menu or on a toolbar.
    QList<QAction *> entriesOf(const QList<QAction *> &actions, const char *item) const
    {
        // Collects every menu or toolbar entry linked to the named bar item; the result may be
        // empty, so callers that need a widget check its size first.
        QList<QAction *> found;
        for (QAction *a : actions)
            if (auto *link = qobject_cast<BarLinkAction *>(a); link && link->item()->name() == QLatin1String(item))
                found << a;
        return found;
    }

    // Owned per test: replaced in init, released in cleanup.
    std::unique_ptr<MainFormFixture> f;
};

void TestMainFormCommands::init()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
}

void TestMainFormCommands::cleanup()
{
    // A message box still open here means a slot left its modal loop running, which would block
    // the next test's commands.
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

// Each row names a kind's action, its tag, its status text and the target rows it must show; the
// tag is also the value of the job's Target when cast to int.
void TestMainFormCommands::eachKindShowsExactlyItsRows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("KP") << "PredictKPAction" << 0 << "KP Number" << QStringList{"EditorRowTargetKp"};
    QTest::newRow("Distance") << "PredictDistanceAction" << 1 << "Distance"
                              << QStringList{"EditorRowTargetKpInterval"};
    QTest::newRow("FJ") << "PredictFJAction" << 2 << "Field Joint Number" << QStringList{"EditorRowTargetFj"};
    QTest::newRow("NumFJ") << "PredictNumFJAction" << 3 << "Number of Field Joints"
                           << QStringList{"EditorRowTargetFjInterval"};
    QTest::newRow("DateTime") << "PredictDateTimeAction" << 4 << "Date and Time"
                              << QStringList{"EditorRowTargetDate", "EditorRowTargetTime"};
    QTest::newRow("DaysHours") << "PredictDaysHoursAction" << 5 << "Days and Hours"
                               << QStringList{"EditorRowTargetDays", "EditorRowTargetHours"};
}

// Walks every kind away from and back to the one the row names: each command checks only
// itself and leaves exactly its own target rows visible.
void TestMainFormCommands::eachKindShowsExactlyItsRows()
{
    QFETCH(QString, action);
    QFETCH(int, tag);
    QFETCH(QString, status);
    QFETCH(QStringList, rows);
    const QStringList kindActions{"PredictKPAction",       "PredictDistanceAction", "PredictFJAction",
                                  "PredictNumFJAction",    "PredictDateTimeAction", "PredictDaysHoursAction"};
    const QStringList targetRows{"EditorRowTargetKp",   "EditorRowTargetKpInterval", "EditorRowTargetFj",
                                 "EditorRowTargetFjInterval", "EditorRowTargetDate", "EditorRowTargetTime",
                                 "EditorRowTargetDays", "EditorRowTargetHours"};

    // Chooses the next kind first, wrapping around, so the row's own kind is always chosen from a
    // different one: tag 5 picks index 0, KP, before Days and Hours; the KP row then starts from
    // Distance rather than from KP, the kind the form starts with.
    trigger(kindActions.at((tag + 1) % kindActions.size()).toLatin1().constData());
    trigger(action.toLatin1().constData());
    // The kind commands act as one exclusive group: only the one just fired is checked.
    for (const QString &other : kindActions)
        QCOMPARE(f->form->action(other.toLatin1().constData())->isChecked(), other == action);
    // Every target row outside the row's list must be hidden, not just the wanted ones shown.
    for (const QString &row : targetRows)
        QCOMPARE(f->row(row.toLatin1().constData())->isVisible(), rows.contains(row));
    QCOMPARE(statusText(), status);
    QCOMPARE(f->form->predictionMenuTag(), tag);
    QCOMPARE(static_cast<int>(f->form->jobParameters().Target), tag);
}

// Firing the checked kind again must leave it checked rather than toggle it off.
void TestMainFormCommands::kindChosenTwice()
{
    trigger("PredictDistanceAction");
    trigger("PredictDistanceAction");
    QVERIFY(f->form->action("PredictDistanceAction")->isChecked());
    QVERIFY(!f->form->action("PredictKPAction")->isChecked());
    QCOMPARE(statusText(), QStringLiteral("Distance"));
    QVERIFY(f->row("EditorRowTargetKpInterval")->isVisible());
    QCOMPARE(f->form->predictionMenuTag(), 1);
}

void TestMainFormCommands::kindThenAddWithoutAnEdit()
{
    trigger("PredictDateTimeAction");
    trigger("ReportAddAction");
    // The block's lines are split on the pane's own line feeds, so the lines carry no carriage
    // returns.
    const QStringList lines = memo()->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Target to       : Date and time")));
    QVERIFY(lines.contains(QStringLiteral("Date            : 02 Jan 2006")));
    // The prediction is still the KP kind's.
    QVERIFY(lines.contains(QStringLiteral("KP              : 1.000")));
    QVERIFY(lines.contains(QStringLiteral("Time            : 03:40:00")));
    // The pane was empty, so the block's header is the pane's very first line.
    QCOMPARE(lines.first(), QStringLiteral("Kestrun || 01 Jan 2006 08:30"));
}

void TestMainFormCommands::restoredKindIsCheckedInMenuAndToolbar()
{
    // The chosen kind is written when the form closes and read back on the next start.
    trigger("PredictNumFJAction");
    f->close();
    QVERIFY(f->start());
    QCOMPARE(f->form->jobParameters().Target, PredictTarget::ptNumFJ);

    BarManager *bars = f->form->barManager();
    QMenu *predict = bars->menu(bars->item(QStringLiteral("PredictionMenu")));
    // The menu is opened so its entries run their update rules; QTRY_VERIFY waits for it to
    // appear.
    predict->popup(f->form->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(predict->isVisible());
    QToolBar *toolbar = bars->toolBar(bars->bar(1));
    // The list also holds an item that is not a kind, which must stay unchecked like the kinds not
    // chosen.
    for (const char *item : {"FavouriteAdd", "PredictDistance", "PredictFJNumber", "PredictNumberFJs",
                             "PredictDateTime", "PredictDaysHours"}) {
        const bool expected = QLatin1String(item) == QLatin1String("PredictNumberFJs");
        for (QAction *entry : entriesOf(predict->actions(), item))
            QCOMPARE(entry->isChecked(), expected);
        const QList<QAction *> buttons = entriesOf(toolbar->actions(), item);
        // The toolbar must show each item exactly once, so the button taken from the first entry
        // is the only one.
        QCOMPARE(buttons.size(), 1);
        auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(buttons.first()));
        QVERIFY(button);
        QCOMPARE(button->isChecked(), expected);
    }
    // Closes the popup before the fixture is torn down.
    predict->close();
}

void TestMainFormCommands::addTwiceOnAnEmptyPane()
{
    trigger("ReportAddAction");
    trigger("ReportAddAction");
    const QString text = paneText();
    // Every block ends with an empty line, so the pane ends with two breaks.
    QVERIFY(text.endsWith(QLatin1String("No. of FJs      : 80\r\n\r\n")));
    // On an empty pane the second block's header follows straight after the first block's empty
    // line.
    QVERIFY(text.contains(QLatin1String("No. of FJs      : 80\r\n\r\nKestrun || 01 Jan 2006 08:30\r\n")));
    QCOMPARE(text.count(QLatin1String("Kestrun || ")), 2);
    // One block holds 25 breaks, so two blocks hold 50.
    QCOMPARE(text.count(QLatin1String("\r\n")), 2 * 25);
}

void TestMainFormCommands::typedWordThenAddTwice()
{
    // The typed word has no line break, so Add must start its block on a new line after it.
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("Notes"));
    trigger("ReportAddAction");
    trigger("ReportAddAction");
    const QString text = paneText();
    QVERIFY(text.startsWith(QLatin1String("Notes\r\nKestrun || 01 Jan 2006 08:30\r\n")));
    // The first block's empty line supplies only its closing break: no empty line between.
    QVERIFY(text.contains(QLatin1String("No. of FJs      : 80\r\nKestrun || ")));
    QVERIFY(text.endsWith(QLatin1String("No. of FJs      : 80\r\n\r\n")));
}

void TestMainFormCommands::clearThenAdd()
{
    trigger("ReportAddAction");
    // Clear empties the pane entirely; the add that follows counts as exactly one block of 25
    // breaks.
    trigger("ReportClearAction");
    QVERIFY(memo()->toPlainText().isEmpty());
    trigger("ReportAddAction");
    QCOMPARE(paneText().count(QLatin1String("Kestrun || ")), 1);
    QCOMPARE(paneText().count(QLatin1String("\r\n")), 25);
}

// Add reads the parameters: an edit typed in the grid and not committed yet is committed
// first (or, refused, keeps its editor and its message, and nothing is added).
void TestMainFormCommands::addCommitsThePendingEdit_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");  // in the block; empty: no block added
    QTest::addColumn<QString>("error");

    QTest::newRow("beading time") << QByteArray("EditorRowBeadingTime") << "7" << "Beading Time    : 7 min" << "";
    QTest::newRow("reason, which does not recalculate")
        << QByteArray("EditorRowDelayReason") << "Rain" << "Reason          : Rain" << "";
    QTest::newRow("refused by the row's rule")
        << QByteArray("EditorRowPipeLength") << "0" << "" << "Value must be positive.";
    // The empty text is refused by parsing, before any rule of the row runs, and the message
    // quotes it.
    QTest::newRow("not a number") << QByteArray("EditorRowBaselineKp") << "" << ""
                                  << "'' is not a valid floating point value.";
}

void TestMainFormCommands::addCommitsThePendingEdit()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, error);

    // Opens the row's editor and types the text without committing it.
    f->retype(row.constData(), typed);
    trigger("ReportAddAction");
    // An empty expected line marks a refused edit: exactly one message, nothing in the pane, and
    // the editor still on the same row holding what was typed.
    if (line.isEmpty()) {
        QCOMPARE(f->errors, QStringList{error});
        QVERIFY(memo()->toPlainText().isEmpty());
        QCOMPARE(f->input()->editingRow(), f->row(row.constData()));
        QCOMPARE(f->input()->activeEditorText(), std::optional<QString>(typed));
        f->errors.clear();
        // Escape drops the refused edit so the fixture is torn down with no editor open.
        MainFormFixture::press(Qt::Key_Escape);
        return;
    }
    // Accepted: no message, the editor closed, and the committed value shown in the new block.
    QVERIFY(f->errors.isEmpty());
    QVERIFY(!f->input()->isEditing());
    QVERIFY(memo()->toPlainText().split(QLatin1Char('\n')).contains(line));
}

// A kind chosen while a value is being typed: the value goes in first, as Enter would put
// it in (the kind may hide the row it is typed in); refused, the row keeps its editor and
// its message, and the kind stays.
void TestMainFormCommands::kindCommitsThePendingEdit_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the row's cell afterwards; empty: refused
    QTest::addColumn<QString>("error");

    // Choosing FJ hides the KP row, yet the typed value still goes in and is shown with three
    // decimals, 2.5 as "2.500".
    QTest::newRow("the target row the kind hides")
        << QByteArray("EditorRowTargetKp") << "2.5" << "2.500" << "";
    // The beading time of 7 is shown with one decimal and its unit, "7.0 min".
    QTest::newRow("a row that stays") << QByteArray("EditorRowBeadingTime") << "7" << "7.0 min" << "";
    QTest::newRow("refused: the kind stays")
        << QByteArray("EditorRowTargetKp") << "" << "" << "'' is not a valid floating point value.";
}

void TestMainFormCommands::kindCommitsThePendingEdit()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, error);

    f->retype(row.constData(), typed);
    trigger("PredictFJAction");
    // Refused: the kind stays KP in the job, the actions and the status bar, and the row stays
    // visible so its editor survives.
    if (shown.isEmpty()) {
        QCOMPARE(f->errors, QStringList{error});
        QCOMPARE(f->form->jobParameters().Target, PredictTarget::ptKP);
        QVERIFY(f->form->action("PredictKPAction")->isChecked());
        QVERIFY(!f->form->action("PredictFJAction")->isChecked());
        QCOMPARE(statusText(), QStringLiteral("KP Number"));
        QVERIFY(f->row(row.constData())->isVisible());
        QCOMPARE(f->input()->editingRow(), f->row(row.constData()));
        QCOMPARE(f->input()->activeEditorText(), std::optional<QString>(typed));
        f->errors.clear();
        MainFormFixture::press(Qt::Key_Escape);
        return;
    }
    QVERIFY(f->errors.isEmpty());
    QVERIFY(!f->input()->isEditing());
    // The committed value is shown in the row's cell, formatted as the row formats it.
    QCOMPARE(f->shown(row.constData()), shown);
    QCOMPARE(f->form->jobParameters().Target, PredictTarget::ptFJ);
    QVERIFY(f->form->action("PredictFJAction")->isChecked());
    QVERIFY(f->row("EditorRowTargetFj")->isVisible());
}

void TestMainFormCommands::copy()
{
    trigger("ReportAddAction");
    trigger("ReportClipboardAction");
    QCOMPARE(QGuiApplication::clipboard()->text(), memo()->toPlainText());
    // Copy selects the whole pane, so the selection is as long as the text.
    QCOMPARE(memo()->textCursor().selectedText().size(), memo()->toPlainText().size());
}

void TestMainFormCommands::copyWithAnEmptyPaneLeavesTheClipboard()
{
    // The clipboard is seeded first, so an empty pane is seen to leave it alone rather than clear
    // it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    trigger("ReportClipboardAction");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void TestMainFormCommands::save_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");

    // Blocks is how many reports are added before saving; existing puts a larger file at the path
    // first.
    QTest::newRow("empty pane") << 0 << "empty.txt" << false;
    QTest::newRow("name without an extension") << 1 << "report" << false;
    QTest::newRow("onto an existing file") << 1 << "old.txt" << true;
}

void TestMainFormCommands::save()
{
    QFETCH(int, blocks);
    QFETCH(QString, name);
    QFETCH(bool, existing);
    const QString path = f->dir.filePath(name);
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // A 100,000 byte file is far longer than any report, so the equality check below fails if
        // the save leaves old bytes behind.
        old.write(QByteArray(100'000, 'x'));
    }
    for (int i = 0; i < blocks; ++i)
        trigger("ReportAddAction");

    // The fixture's save dialog answers with this path.
    f->saveAs = path;
    trigger("ReportSaveAction");
    QVERIFY(f->errors.isEmpty());
    QVERIFY(QFile::exists(path));
    // The file holds the pane's text in UTF-8 with CR LF breaks; for the empty pane it exists and
    // is empty.
    QCOMPARE(readAll(path), paneText().toUtf8());
    // A name without an extension is saved as typed, with no ".txt" added.
    QVERIFY(!QFile::exists(path + QStringLiteral(".txt")));

    // The next dialog proposes the name chosen last.
    trigger("ReportSaveAction");
    // The fixture records each proposed name: none the first time, the saved path the second.
    QCOMPARE(f->proposedNames, (QStringList{QString(), path}));
}

void TestMainFormCommands::saveIntoAnUnwritableFolder()
{
    trigger("ReportAddAction");
    const QString before = memo()->toPlainText();
    // The folder does not exist, so the file cannot be created.
    f->saveAs = f->dir.filePath(QStringLiteral("no such folder/report.txt"));
    trigger("ReportSaveAction");
    QCOMPARE(f->errors.size(), 1);
    // The message must begin with the quoted path; QVERIFY2 prints the actual message when it does
    // not.
    QVERIFY2(f->errors.first().startsWith(QStringLiteral("Cannot create file \"") + f->saveAs + "\". "),
             qPrintable(f->errors.first()));
    // A failed save leaves the pane as it was.
    QCOMPARE(memo()->toPlainText(), before);
}

void TestMainFormCommands::cancelledSaveWritesNothing()
{
    trigger("ReportAddAction");
    // With no path returned by the dialog, the save reports nothing and writes nothing.
    f->saveAs.clear();
    trigger("ReportSaveAction");
    QVERIFY(f->errors.isEmpty());
    // The test folder must still hold no files at all.
    QCOMPARE(QDir(f->dir.path()).entryList(QDir::Files), QStringList{});
}

void TestMainFormCommands::hiddenToolbarAndStatusBarSurviveARestart()
{
    BarManager *bars = f->form->barManager();
    QMenu toolbarList;
    // Fills a menu with one entry per toolbar; the Report entry is found by its text with
    // accelerator marks removed.
    bars->fillToolbarList(&toolbarList);
    QAction *reportEntry = nullptr;
    for (QAction *entry : toolbarList.actions())
        if (entry->text().remove(QLatin1Char('&')) == QLatin1String("Report"))
            reportEntry = entry;
    QVERIFY(reportEntry && reportEntry->isChecked());
    reportEntry->trigger();
    // Bar 2 is the Report toolbar; triggering its entry hides it.
    QVERIFY(!bars->bar(2)->isVisible());
    trigger("ViewStatusbarAction");
    // Closing writes the hidden toolbar and status bar into the settings.
    f->close();

    QVERIFY(f->start());
    bars = f->form->barManager();
    QVERIFY(!bars->bar(2)->isVisible());
    // Bar 1 was not touched and must come back visible.
    QVERIFY(bars->bar(1)->isVisible());
    QVERIFY(f->form->findChild<QStatusBar *>(QStringLiteral("StatusBar"))->isHidden());
    QMenu *view = bars->menu(bars->item(QStringLiteral("ViewMenu")));
    emit view->aboutToShow(); // the update rules run as the menu opens
    // Both the menu entries and the action itself must show the status bar as off.
    for (QAction *entry : entriesOf(view->actions(), "ViewStatusbar"))
        QVERIFY(!entry->isChecked());
    QVERIFY(!f->form->action("ViewStatusbarAction")->isChecked());
}

void TestMainFormCommands::statusbarCommandToggles()
{
    auto *statusBar = f->form->findChild<QStatusBar *>(QStringLiteral("StatusBar"));
    QVERIFY(f->form->action("ViewStatusbarAction")->isChecked());
    trigger("ViewStatusbarAction");
    QVERIFY(statusBar->isHidden());
    QVERIFY(!f->form->action("ViewStatusbarAction")->isChecked());
    trigger("ViewStatusbarAction");
    QVERIFY(!statusBar->isHidden());
    QVERIFY(f->form->action("ViewStatusbarAction")->isChecked());
}

void TestMainFormCommands::exitClosesLikeTheCloseBox()
{
    trigger("PredictFJAction");
    // The same kind and position are set in both runs, so the two settings files can be compared
    // byte for byte.
    f->form->move(40, 30);
    f->form->close();
    const QByteArray byCloseBox = readAll(f->settingsPath());
    // Removing the settings file and the form makes the second run start with nothing from the
    // first.
    QFile::remove(f->settingsPath());
    f->form.reset();

    QVERIFY(f->start());
    trigger("PredictFJAction");
    f->form->move(40, 30);
    trigger("FileExitAction");
    QVERIFY(!f->form->isVisible());
    // Both reads are empty when no file was written, so an empty first read would let the
    // comparison pass.
    QVERIFY(!byCloseBox.isEmpty());
    QCOMPARE(readAll(f->settingsPath()), byCloseBox);
}

void TestMainFormCommands::f1RunsContents()
{
    // F1 on the form runs the help contents once and nothing else.
    QTest::keyClick(f->form.get(), Qt::Key_F1);
    QCOMPARE(f->help.calls, QStringList{QStringLiteral("contents")});
    QCOMPARE(f->form->action("HelpContentsAction")->shortcut(), QKeySequence(Qt::Key_F1));
}

void TestMainFormCommands::f1InAGridEditorRunsContents()
{
    f->retype("EditorRowBeadingTime", QStringLiteral("7"));
    QVERIFY(f->input()->isEditing());
    // F1 reaches the contents command even while a grid editor is open, and leaves that editor
    // open.
    MainFormFixture::press(Qt::Key_F1);
    QCOMPARE(f->help.calls, QStringList{QStringLiteral("contents")});
    QVERIFY(f->input()->isEditing());
}

void TestMainFormCommands::feedbackMails()
{
    // Each feedback command passes one mail link to the fixture, in order, with the program's
    // version in the subject.
    trigger("FeedbackBugReportAction");
    trigger("FeedbackFeatureRequestAction");
    QCOMPARE(f->mails,
             (QStringList{QStringLiteral("mailto:bugs@kestrun.example?subject=Kestrun v 2007.7.15.1"
                                         "&body=Ahoy there matey, I would like to report a dastardly bug..."),
                          QStringLiteral("mailto:features@kestrun.example?subject=Kestrun v 2007.7.15.1"
                                         "&body=Ahoy there! I would like to suggest...")}));
}

void TestMainFormCommands::recommendation_data()
{
    // Only yes sends a mail; cancel clicks the escape button, escape presses the key, close uses
    // the window's close.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("mailed");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("cancel") << "cancel" << false;
    QTest::newRow("escape") << "escape" << false;
    QTest::newRow("close box") << "close" << false;
}

void TestMainFormCommands::recommendation()
{
    QFETCH(QString, answer);
    QFETCH(bool, mailed);
    QString caption, text;
    // The timer fires once the box's modal loop is running, since trigger does not return until
    // the box closes; caption and text are kept for the checks after trigger returns.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        QCOMPARE(box->icon(), QMessageBox::Question);
        // Two buttons with Yes as default, so Return chooses Yes and the escape button is the
        // other one.
        QCOMPARE(box->buttons().size(), 2);
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Yes"));
        if (answer == QLatin1String("yes"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("cancel"))
            box->escapeButton()->click();
        else if (answer == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    trigger("HelpRecommendAction");
    QCOMPARE(caption, QStringLiteral("Confirm"));
    QCOMPARE(text, QStringLiteral("Would you like to recommend 'Kestrun 2007' to a friend or colleague?"));
    // Every answer but yes must leave the mail list empty.
    if (!mailed) {
        QVERIFY(f->mails.isEmpty());
        return;
    }
    QCOMPARE(f->mails, QStringList{QStringLiteral("mailto:?subject=Check this out!&body=Ahoy there matey! You should "
                                                  "check out \r\nhttp://www.kestrun.example/")});
}

void TestMainFormCommands::aboutCommandShowsTheBox()
{
    QString caption;
    // The same timer pattern reads the box's caption and closes it with Escape.
    QTimer::singleShot(0, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        caption = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    trigger("HelpAboutAction");
    QCOMPARE(caption, QStringLiteral("About Kestrun"));
    // Once closed, no about dialog remains among the form's children.
    QVERIFY(f->form->findChildren<QDialog *>(QStringLiteral("HelpAboutForm")).isEmpty());
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainFormCommands)
#include "tst_mainformcommands.moc"
