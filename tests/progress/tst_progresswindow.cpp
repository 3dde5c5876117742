// SPDX-License-Identifier: MIT
// The Progress window's table of entries, driven with keys and clicks: typing one
// position and seeing the other two, disagreements marked, refusals that keep the
// editor open and store nothing, edits in place, deleting with undo, the date order, the
// loss reasons, the regional forms and the summary of rates.

#include "progressfixture.h"

#include "ui/progress/progresseditor.h"
#include "ui/progress/progresssummary.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QUndoStack>

using kestrun::ProgressEntry;

class TestProgressWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void newEntryFromItsJoints();
    void onePositionTyped_data();
    void onePositionTyped();
    void disagreementMarked();
    void refusalKeepsTheEditorOpen_data();
    void refusalKeepsTheEditorOpen();
    void editInPlaceDerivesTheRestAgain();
    void deleteWithUndo();
    void keptInDateOrder();
    void escapeDropsTheNewRow();
    void lossReasonsFromTheList();
    void regionalForms();
    void summaryOfRates();

private:
    std::unique_ptr<ProgressFixture> f;
    // Three shifts of 40, 50 and 60 joints on 1, 2 and 3 May.
    void threeDays();
};

void TestProgressWindow::cleanup()
{
    QVERIFY(ProgressFixture::noModalLeft());
    f.reset();
}

void TestProgressWindow::threeDays()
{
    f = std::make_unique<ProgressFixture>();
    QVERIFY(f->start());
    for (const char *joints : {"40", "50", "60"})
        f->addJoints(QLatin1String(joints));
    QCOMPARE(f->session->entries().size(), 3u);
}

void TestProgressWindow::newEntryFromItsJoints()
{
    f = std::make_unique<ProgressFixture>();
    QVERIFY(f->start());
    QTest::keyClick(f->entriesView(), Qt::Key_Insert);
    // The new row: the crew's first day at the end of a day shift, the KP's editor open.
    QCOMPARE(f->entries()->rowCount(), 1);
    QCOMPARE(f->entries()->headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
    QCOMPARE(f->shown(0, EntryTableModel::Date), QStringLiteral("01/05/2024"));
    QCOMPARE(f->shown(0, EntryTableModel::Time), QStringLiteral("18:00"));
    QVERIFY(qobject_cast<QLineEdit *>(ProgressFixture::focus()));
    QCOMPARE(f->entriesView()->currentIndex().column(), int(EntryTableModel::Kp));
    QVERIFY(f->session->entries().empty());

    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Tab);
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Tab);
    QTest::keyClicks(ProgressFixture::focus(), QStringLiteral("40"));
    ProgressFixture::pressEnter();

    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->entries()->rowCount(), 1);
    QCOMPARE(f->entries()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(f->shown(0, EntryTableModel::Kp), QStringLiteral("10.500"));
    QCOMPARE(f->shown(0, EntryTableModel::FieldJoint), QStringLiteral("1040.0"));
    QVERIFY(f->cell(0, EntryTableModel::Kp, EntryTableModel::DerivedRole).toBool());
    QVERIFY(f->cell(0, EntryTableModel::Kp, Qt::FontRole).value<QFont>().italic());
    QVERIFY(!f->cell(0, EntryTableModel::Joints, EntryTableModel::DerivedRole).toBool());
    QVERIFY(f->cell(0, EntryTableModel::Kp, Qt::ToolTipRole).toString().contains(QStringLiteral("Derived")));

    // In the file as typed: the joints only.
    const kestrun::ProjectFile reopened = kestrun::ProjectFile::open(f->projectPath().toStdString());
    const auto stored = reopened.read().crews.front().entries;
    QCOMPARE(stored.size(), 1u);
    QCOMPARE(stored[0].entry.joints, std::optional<double>(40));
    QVERIFY(!stored[0].entry.kp && !stored[0].entry.fieldJoint);
    QCOMPARE(stored[0].entry.moment(), may(1, 18));

    // The next new row is the day after, at the same time.
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Insert);
    QCOMPARE(f->shown(1, EntryTableModel::Date), QStringLiteral("02/05/2024"));
    QCOMPARE(f->shown(1, EntryTableModel::Time), QStringLiteral("18:00"));
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Escape);
}

void TestProgressWindow::onePositionTyped_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    // The second day after 40 joints on the first: 50 joints to KP 11.125, field joint 1090.
    QTest::newRow("KP") << int(EntryTableModel::Kp) << QStringLiteral("11.125");
    QTest::newRow("field joint") << int(EntryTableModel::FieldJoint) << QStringLiteral("1090");
    QTest::newRow("joints") << int(EntryTableModel::Joints) << QStringLiteral("50");
}

void TestProgressWindow::onePositionTyped()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    f = std::make_unique<ProgressFixture>();
    QVERIFY(f->start());
    f->addJoints(QStringLiteral("40"));
    QTest::keyClick(f->entriesView(), Qt::Key_Insert);
    ProgressFixture::enter(f->entriesView(), 1, column, typed);

    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QCOMPARE(f->shown(1, EntryTableModel::Kp), QStringLiteral("11.125"));
    // A typed value as typed; a derived field joint or number of joints to a tenth, as the
    // main window shows them.
    QCOMPARE(f->shown(1, EntryTableModel::FieldJoint),
             column == EntryTableModel::FieldJoint ? QStringLiteral("1090") : QStringLiteral("1090.0"));
    QCOMPARE(f->shown(1, EntryTableModel::Joints),
             column == EntryTableModel::Joints ? QStringLiteral("50") : QStringLiteral("50.0"));
    for (int c : {int(EntryTableModel::Kp), int(EntryTableModel::FieldJoint), int(EntryTableModel::Joints)})
        QCOMPARE(f->cell(1, c, EntryTableModel::DerivedRole).toBool(), c != column);
}

void TestProgressWindow::disagreementMarked()
{
    f = std::make_unique<ProgressFixture>();
    QVERIFY(f->start());
    QTest::keyClick(f->entriesView(), Qt::Key_Insert);
    QTest::keyClicks(ProgressFixture::focus(), QStringLiteral("10.5"));
    ProgressFixture::pressEnter();
    QCOMPARE(f->session->entries().size(), 1u);

    // KP 10.5 is field joint 1040: one joint more is no disagreement.
    ProgressFixture::enter(f->entriesView(), 0, EntryTableModel::FieldJoint, QStringLiteral("1041"));
    QVERIFY(!f->cell(0, EntryTableModel::Kp, EntryTableModel::DisagreementRole).isValid());
    QVERIFY(!f->cell(0, EntryTableModel::Kp, Qt::DecorationRole).isValid());

    // Five more is: both typed values keep their text and carry the mark; nothing is settled.
    ProgressFixture::enter(f->entriesView(), 0, EntryTableModel::FieldJoint, QStringLiteral("1045"));
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->shown(0, EntryTableModel::Kp), QStringLiteral("10.500"));
    QCOMPARE(f->shown(0, EntryTableModel::FieldJoint), QStringLiteral("1045"));
    for (int c : {int(EntryTableModel::Kp), int(EntryTableModel::FieldJoint)}) {
        QCOMPARE(f->cell(0, c, EntryTableModel::DisagreementRole).toDouble(), 5.0);
        QVERIFY(f->cell(0, c, Qt::DecorationRole).isValid());
        QVERIFY(f->cell(0, c, Qt::ToolTipRole).toString().contains(QStringLiteral("disagree by 5.0 joints")));
    }
    // The joints were not typed: derived, unmarked.
    QVERIFY(!f->cell(0, EntryTableModel::Joints, EntryTableModel::DisagreementRole).isValid());
}

void TestProgressWindow::refusalKeepsTheEditorOpen_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("KP going back") << int(EntryTableModel::Kp) << QStringLiteral("10.2")
                                   << QStringLiteral("lies back from KP");
    QTest::newRow("field joint going back")
        << int(EntryTableModel::FieldJoint) << QStringLiteral("1020") << QStringLiteral("is below field joint");
    QTest::newRow("negative joints") << int(EntryTableModel::Joints) << QStringLiteral("-5")
                                     << QStringLiteral("negative number of joints");
    QTest::newRow("negative hours lost")
        << int(EntryTableModel::HoursLost) << QStringLiteral("-1") << QStringLiteral("negative number of hours lost");
    QTest::newRow("a date twice") << int(EntryTableModel::Date) << QStringLiteral("01/05/2024")
                                  << QStringLiteral("already has an entry");
    QTest::newRow("before the start") << int(EntryTableModel::Date) << QStringLiteral("30/04/2024")
                                      << QStringLiteral("before the crew's start");
    QTest::newRow("no number") << int(EntryTableModel::Joints) << QStringLiteral("forty")
                               << QStringLiteral("\"forty\" is not a number");
    QTest::newRow("no time") << int(EntryTableModel::Time) << QStringLiteral("25:00")
                             << QStringLiteral("\"25:00\" is not a time of day");
}

void TestProgressWindow::refusalKeepsTheEditorOpen()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    threeDays();
    const QByteArray before = bytesOf(f->projectPath());
    const std::vector<ProgressEntry> entries = f->session->entries();

    ProgressFixture::enter(f->entriesView(), 1, column, typed);
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].contains(message), qPrintable(f->errors[0]));
    // The editor is still open on the cell with the text as typed.
    auto *editor = qobject_cast<QLineEdit *>(ProgressFixture::focus());
    QVERIFY(editor);
    QCOMPARE(editor->text(), typed);
    QCOMPARE(f->entriesView()->currentIndex(), f->entries()->index(1, column));
    // Nothing was stored.
    QVERIFY(f->session->entries() == entries);
    QCOMPARE(bytesOf(f->projectPath()), before);

    // Escape gives up the edit.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!qobject_cast<QLineEdit *>(ProgressFixture::focus()));
    QCOMPARE(f->errors.size(), 1);
    QVERIFY(f->session->entries() == entries);
}

void TestProgressWindow::editInPlaceDerivesTheRestAgain()
{
    threeDays();
    QCOMPARE(f->shown(2, EntryTableModel::FieldJoint), QStringLiteral("1150.0"));
    ProgressFixture::enter(f->entriesView(), 0, EntryTableModel::Joints, QStringLiteral("30"));
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->shown(0, EntryTableModel::Joints), QStringLiteral("30"));
    QCOMPARE(f->shown(2, EntryTableModel::FieldJoint), QStringLiteral("1140.0"));
    QCOMPARE(f->shown(2, EntryTableModel::Kp), QStringLiteral("11.750"));
    // Enter on a derived value left as it opened keeps it derived.
    ProgressFixture::enter(f->entriesView(), 2, EntryTableModel::Kp, QStringLiteral("11.75"));
    QVERIFY(f->cell(2, EntryTableModel::Kp, EntryTableModel::DerivedRole).toBool());
    QVERIFY(!f->session->entries()[2].kp);
    QCOMPARE(f->window->editor()->undoStack()->count(), 4);
}

void TestProgressWindow::deleteWithUndo()
{
    threeDays();
    const std::vector<ProgressEntry> entries = f->session->entries();
    QTableView *view = f->entriesView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(f->entries()->index(1, EntryTableModel::Note)).center());
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(f->entries()->rowCount(), 2);
    QCOMPARE(f->window->statusBar()->currentMessage(), QStringLiteral("Deleted 1 entry: Ctrl+Z brings it back"));
    // The 60 joints of 3 May now follow the 40 of 1 May.
    QCOMPARE(f->shown(1, EntryTableModel::FieldJoint), QStringLiteral("1100.0"));

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->entries()->rowCount(), 3);
    QVERIFY(f->session->entries() == entries);
    QCOMPARE(view->currentIndex().row(), 1);
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f->entries()->rowCount(), 2);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f->session->entries() == entries);

    // Two rows at once come back with one undo.
    view->setCurrentIndex(f->entries()->index(0, EntryTableModel::Note));
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(f->entries()->rowCount(), 1);
    QCOMPARE(f->window->statusBar()->currentMessage(), QStringLiteral("Deleted 2 entries: Ctrl+Z brings them back"));
    QCOMPARE(f->shown(0, EntryTableModel::FieldJoint), QStringLiteral("1060.0"));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f->session->entries() == entries);
    QVERIFY(f->errors.isEmpty());
}

void TestProgressWindow::keptInDateOrder()
{
    threeDays();
    // 1 May moved to 4 May: it stands last, and the cursor went with it.
    ProgressFixture::enter(f->entriesView(), 0, EntryTableModel::Date, QStringLiteral("4/5/2024"));
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->shown(0, EntryTableModel::Date), QStringLiteral("02/05/2024"));
    QCOMPARE(f->shown(2, EntryTableModel::Date), QStringLiteral("04/05/2024"));
    QCOMPARE(f->shown(2, EntryTableModel::Joints), QStringLiteral("40"));
    QCOMPARE(f->entriesView()->currentIndex().row(), 2);
    // The derived positions follow the new order: 50, 60, then 40 joints.
    QCOMPARE(f->shown(0, EntryTableModel::FieldJoint), QStringLiteral("1050.0"));
    QCOMPARE(f->shown(2, EntryTableModel::FieldJoint), QStringLiteral("1150.0"));
}

void TestProgressWindow::escapeDropsTheNewRow()
{
    threeDays();
    QTest::keyClick(f->entriesView(), Qt::Key_Insert);
    QCOMPARE(f->entries()->rowCount(), 4);
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Escape); // the editor
    QCOMPARE(f->entries()->rowCount(), 4);
    QTest::keyClick(ProgressFixture::focus(), Qt::Key_Escape); // the row
    QCOMPARE(f->entries()->rowCount(), 3);
    QCOMPARE(f->session->entries().size(), 3u);
    // A date typed on a new row is kept with it until a position comes.
    QTest::keyClick(f->entriesView(), Qt::Key_Insert);
    ProgressFixture::enter(f->entriesView(), 3, EntryTableModel::Date, QStringLiteral("06/05/2024"));
    QCOMPARE(f->session->entries().size(), 3u);
    ProgressFixture::enter(f->entriesView(), 3, EntryTableModel::FieldJoint, QStringLiteral("1200"));
    QCOMPARE(f->session->entries().size(), 4u);
    QCOMPARE(f->session->entries().back().date, may(6));
    QCOMPARE(f->shown(3, EntryTableModel::Joints), QStringLiteral("50.0"));
}

void TestProgressWindow::lossReasonsFromTheList()
{
    threeDays();
    QTableView *view = f->entriesView();
    view->setFocus();
    view->setCurrentIndex(f->entries()->index(1, EntryTableModel::LossReason));
    QTest::keyClick(view, Qt::Key_F2);
    auto *combo = view->findChild<QComboBox *>();
    QVERIFY(combo);
    QCOMPARE(combo->count(), 5);
    QCOMPARE(combo->itemText(0), QStringLiteral("Weather"));
    combo->setCurrentIndex(2);
    ProgressFixture::pressEnter();
    QCOMPARE(f->session->entries()[1].lossReason, std::string("Access"));

    // A reason of its own joins the list.
    ProgressFixture::enter(view, 2, EntryTableModel::LossReason, QStringLiteral("Pipe delivery"));
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->session->entries()[2].lossReason, std::string("Pipe delivery"));
    QVERIFY(f->entries()->lossReasons().contains(QStringLiteral("Pipe delivery")));
}

void TestProgressWindow::regionalForms()
{
    f = std::make_unique<ProgressFixture>();
    f->settings.decimalSeparator = ",";
    f->settings.dateSeparator = ".";
    f->settings.shortDateFormat = "dd.MM.yyyy";
    QVERIFY(f->start());
    QTest::keyClick(f->entriesView(), Qt::Key_Insert);
    QCOMPARE(f->shown(0, EntryTableModel::Date), QStringLiteral("01.05.2024"));
    QTest::keyClicks(ProgressFixture::focus(), QStringLiteral("10,75"));
    ProgressFixture::pressEnter();
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->session->entries().at(0).kp, std::optional<double>(10.75));
    QCOMPARE(f->shown(0, EntryTableModel::Kp), QStringLiteral("10,750"));
    ProgressFixture::enter(f->entriesView(), 0, EntryTableModel::HoursWorked, QStringLiteral("10,5"));
    QCOMPARE(f->shown(0, EntryTableModel::HoursWorked), QStringLiteral("10,5"));
    ProgressFixture::enter(f->entriesView(), 0, EntryTableModel::Date, QStringLiteral("2.5.2024"));
    QCOMPARE(f->session->entries().at(0).date, may(2));
}

void TestProgressWindow::summaryOfRates()
{
    threeDays();
    const ProgressSummary *summary = f->window->summary();
    // Last entry: 60 joints in the day to 3 May 18:00; to date and the last 7 days (no
    // entry lies 7 days back): the 110 joints after the first entry in two days.
    QCOMPARE(summary->rateText(1, 1), QStringLiteral("60.0"));
    QCOMPARE(summary->rateText(1, 2), QStringLiteral("0.750"));
    QCOMPARE(summary->rateText(1, 3), QStringLiteral("24.0"));
    QCOMPARE(summary->rateText(2, 1), QStringLiteral("55.0"));
    QCOMPARE(summary->rateText(3, 1), QStringLiteral("55.0"));
    QCOMPARE(summary->rateText(3, 4), QStringLiteral("01/05/2024 18:00"));
    QCOMPARE(summary->rateText(0, 1), QStringLiteral("Joints/day"));
    QVERIFY(summary->latestText().contains(QStringLiteral("KP 11.875, field joint 1150.0")));
    QVERIFY(summary->planText().startsWith(QStringLiteral("No plan set")));

    // With the calendar on (06:00 to 18:00), a day's rate is a working day's: the same
    // here, since every shift ends at the window's end.
    kestrun::WorkCalendar calendar;
    calendar.enabled = true;
    f->session->setParameters(kestrun::jobParameterDefaults(), calendar);
    QCOMPARE(summary->rateText(0, 1), QStringLiteral("Joints/working day"));
    QCOMPARE(summary->rateText(2, 1), QStringLiteral("55.0"));
    // Entries on days off (Wednesday to Friday, with Monday and Tuesday the working days)
    // span no working time: no rate, but not for want of entries.
    kestrun::WorkCalendar daysOff = calendar;
    daysOff.workDays = {true, true, false, false, false, false, false};
    f->session->setParameters(kestrun::jobParameterDefaults(), daysOff);
    QCOMPARE(summary->rateText(1, 1), QStringLiteral("no working time"));
    QCOMPARE(summary->rateText(3, 1), QStringLiteral("no working time"));
    f->session->setParameters(kestrun::jobParameterDefaults(), calendar);
    // One entry left: no span, no rate yet; the summary follows the undo too.
    QTableView *view = f->entriesView();
    view->setFocus();
    view->setCurrentIndex(f->entries()->index(1, EntryTableModel::Note));
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(summary->rateText(1, 1), QStringLiteral("none yet"));
    QCOMPARE(summary->rateText(3, 1), QStringLiteral("none yet"));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(summary->rateText(1, 1), QStringLiteral("60.0"));
}

QTEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
