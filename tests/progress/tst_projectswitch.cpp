// SPDX-License-Identifier: MIT
// The Progress window from one project to another: a project opens whole or not at all (one
// whose figures cannot be computed leaves the project open as it was, and every change
// still goes to that project's file), and nothing of the last project stays behind: neither
// its messages nor its undo steps.

#include "progressfixture.h"

#include "core/error.h"
#include "store/projectfile.h"
#include "store/sqlite.h"
#include "ui/progress/progresseditor.h"
#include "ui/progress/progresssummary.h"

#include <QAction>
#include <QStatusBar>
#include <QUndoStack>

namespace {

kestrun::ProgressEntry shiftOf(int day, double joints)
{
    kestrun::ProgressEntry entry;
    entry.date = may(day);
    entry.time = kestrun::encodeTime(18, 0, 0);
    entry.joints = joints;
    return entry;
}

// Another project of the same crew, with two days of entries and a plan.
QString otherProject(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("other.kestrun"));
    kestrun::ProjectFile file = kestrun::ProjectFile::create(path.toStdString(), crewStart());
    const kestrun::RowId crew = file.firstCrew().id;
    file.addEntry(crew, shiftOf(1, 40));
    file.addEntry(crew, shiftOf(2, 50));
    kestrun::JobParameters parameters = kestrun::jobParameterDefaults();
    parameters.BaselineDate = may(1);
    parameters.BaselineKp = 10;
    parameters.BaselineFj = 1000;
    file.setPlan(crew, {.setAt = may(1), .parameters = kestrun::planParameters(parameters), .calendar = {}});
    return path;
}

} // namespace

class TestProjectSwitch : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void refusedProjectLeavesTheOpenOne();
    void nothingOfTheLastProjectStays();

private:
    // The window on its project with one entry of 40 joints.
    void startWithOneEntry()
    {
        f = std::make_unique<ProgressFixture>();
        QVERIFY(f->start());
        f->addJoints(QStringLiteral("40"));
        QCOMPARE(f->session->entries().size(), 1u);
    }
    void deleteFirstRow()
    {
        QTableView *view = f->entriesView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(f->entries()->index(0, EntryTableModel::Note)).center());
        QTest::keyClick(view, Qt::Key_Delete);
    }

    std::unique_ptr<ProgressFixture> f;
};

void TestProjectSwitch::cleanup()
{
    if (f)
        QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QVERIFY(ProgressFixture::noModalLeft());
    f.reset();
}

void TestProjectSwitch::refusedProjectLeavesTheOpenOne()
{
    startWithOneEntry();
    // Another program wrote a start into the other project that the file takes but that no
    // figure survives: held against the plan, its KP overflows.
    const QString other = otherProject(f->dir);
    {
        kestrun::sqlite::Database db(other.toStdString(), kestrun::sqlite::Database::Access::ReadWrite);
        db.execute("UPDATE crew SET start_kp = 1e308");
    }
    const QByteArray otherBefore = bytesOf(other);
    const QByteArray openBefore = bytesOf(f->projectPath());
    const QString latestBefore = f->window->summary()->latestText();

    QString refusal;
    try {
        f->session->open(other);
    } catch (const kestrun::Error &error) {
        refusal = QString::fromUtf8(error.what());
    }
    QVERIFY2(refusal.startsWith(QStringLiteral("The project \"%1\" cannot be opened: ").arg(other)),
             qPrintable(refusal));

    // Everything as it was: the file, the title, the table and the summary.
    QCOMPARE(f->session->path(), f->projectPath());
    QCOMPARE(f->window->windowTitle(), QStringLiteral("Kestrun Progress - section 4.kestrun"));
    QCOMPARE(f->entries()->rowCount(), 1);
    QCOMPARE(f->shown(0, EntryTableModel::Kp), QStringLiteral("10.500"));
    QCOMPARE(f->window->summary()->latestText(), latestBefore);

    // A change goes to the project that is open, and Ctrl+Z takes it back there.
    deleteFirstRow();
    QCOMPARE(f->entries()->rowCount(), 0);
    QVERIFY(bytesOf(f->projectPath()) != openBefore);
    QCOMPARE(kestrun::ProjectFile::open(f->projectPath().toStdString()).read().crews.front().entries.size(), 0u);
    QTest::keyClick(f->entriesView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->entries()->rowCount(), 1);
    QCOMPARE(bytesOf(other), otherBefore);
}

void TestProjectSwitch::nothingOfTheLastProjectStays()
{
    startWithOneEntry();
    QAction *undo = f->window->action("ProgressUndoAction");
    deleteFirstRow();
    QCOMPARE(f->window->statusBar()->currentMessage(), QStringLiteral("Deleted 1 entry: Ctrl+Z brings it back"));
    QVERIFY(undo->isEnabled());

    // Another project: no word of the deletion, and Ctrl+Z has nothing to bring back there.
    const QString other = otherProject(f->dir);
    const QByteArray otherBefore = bytesOf(other);
    f->session->open(other);
    QCOMPARE(f->window->statusBar()->currentMessage(), QString());
    QVERIFY(!undo->isEnabled());
    QCOMPARE(f->window->editor()->undoStack()->count(), 0);
    QTest::keyClick(f->entriesView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->entries()->rowCount(), 2);
    QCOMPARE(bytesOf(other), otherBefore);

    // An import's message goes with its project when it closes.
    const QString csv = f->dir.filePath(QStringLiteral("more.csv"));
    QVERIFY(writeBytes(csv, "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\r\n"
                            "2024-05-03,18:00,,,60,,,,\r\n"));
    f->window->importEntriesFrom(csv);
    QCOMPARE(f->window->statusBar()->currentMessage(), QStringLiteral("Imported 1 entry from more.csv"));
    f->session->close();
    QCOMPARE(f->window->statusBar()->currentMessage(), QString());
    QVERIFY(!undo->isEnabled());
}

QTEST_MAIN(TestProjectSwitch)
#include "tst_projectswitch.moc"
