// SPDX-License-Identifier: MIT
// A project that cannot be written opens for reading: the window says why, shows every
// figure, exports and forecasts, and offers no change; the file stays as it was. Run as
// a user whom permissions stop: as root the program becomes "nobody" first.

#include "progressfixture.h"

#include <QAction>
#include <QLabel>

#include <filesystem>

#include <unistd.h>

class TestProgressReadOnly : public QObject {
    Q_OBJECT

private slots:
    void readOnlyProjectOffersNoChange();
};

void TestProgressReadOnly::readOnlyProjectOffersNoChange()
{
    ProgressFixture f;
    {
        ProjectSession made;
        made.create(f.projectPath(), crewStart());
        kestrun::ProgressEntry entry;
        entry.date = may(1);
        entry.time = kestrun::encodeTime(18, 0, 0);
        entry.joints = 40;
        made.addEntry(entry);
    }
    namespace fs = std::filesystem;
    fs::permissions(f.projectPath().toStdString(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const QByteArray before = bytesOf(f.projectPath());

    f.session = std::make_unique<ProjectSession>();
    f.session->open(f.projectPath());
    QVERIFY(f.session->isReadOnly());
    QVERIFY(f.show());
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral("section 4.kestrun")));
    auto *notice = f.window->findChild<QLabel *>(QStringLiteral("ProgressNotice"));
    QVERIFY(notice->isVisible());
    QVERIFY2(notice->text().startsWith(QStringLiteral("Read-only: ")), qPrintable(notice->text()));
    QCOMPARE(f.shown(0, EntryTableModel::Kp), QStringLiteral("10.500"));

    for (const char *name : {"ProgressSetPlanAction", "ProgressImportEntriesAction", "ProgressImportMilestonesAction",
                             "ProgressNewRowAction", "ProgressDeleteRowsAction"})
        QVERIFY2(!f.window->action(name)->isEnabled(), name);
    for (const char *name : {"ProgressForecastAction", "ProgressExportEntriesAction", "ProgressExportMilestonesAction"})
        QVERIFY2(f.window->action(name)->isEnabled(), name);

    // Keys change nothing: no editor, no new row, no row deleted.
    QTableView *view = f.entriesView();
    view->setFocus();
    view->setCurrentIndex(f.entries()->index(0, EntryTableModel::Joints));
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClicks(view, QStringLiteral("50"));
    QCOMPARE(ProgressFixture::focus(), view);
    QTest::keyClick(view, Qt::Key_Insert);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(f.entries()->rowCount(), 1);
    QVERIFY(f.errors.isEmpty());

    // The export still works.
    f.savePath = f.dir.filePath(QStringLiteral("entries.csv"));
    f.window->action("ProgressExportEntriesAction")->trigger();
    QVERIFY(bytesOf(f.savePath).contains("2024-05-01,18:00,10.5,1040,40"));
    QCOMPARE(bytesOf(f.projectPath()), before);
}

int main(int argc, char **argv)
{
    // Permissions do not stop root: the test runs as "nobody".
    if (::geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return 1;
    }
    QApplication app(argc, argv);
    TestProgressReadOnly test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_progressreadonly.moc"
