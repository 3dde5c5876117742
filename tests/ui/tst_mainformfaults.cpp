// SPDX-License-Identifier: MIT
// What a full disk, an unreadable file and hand-edited settings do to the main window:
// failed writes keep the old file and say why, nothing read from the file breaks the window.

#include "mainformfixture.h"

#include "support/wholefile.h"

#include "../core/testregionalsettings.h"
#include "../support/failingwrites.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScreen>

#include <cerrno>

using kestrun::PredictTarget;

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestMainFormFaults : public QObject {
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<MainFormFixture>(); }
    void cleanup()
    {
        QVERIFY(!QApplication::activeModalWidget());
        f.reset();
    }

    void failedWrites_data();
    void failedWrites();
    void closeWritesTheFileOnce();
    void unreadableFileIsReportedOnce();
    void windowBoundsFromTheFile_data();
    void windowBoundsFromTheFile();
    void quotedKindConverts();
    void valueUnreadableHereComesBackElsewhere();

private:
    std::unique_ptr<MainFormFixture> f;
};

// The settings file at close and the report on Save, each over an existing file, on a
// disk that fills up at a chosen byte or at the flush.
void TestMainFormFaults::failedWrites_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<qint64>("failAtByte"); // -1: at the flush
    for (const bool report : {false, true}) {
        const char *what = report ? "report" : "settings";
        QTest::addRow("%s: disk full at the first byte", what) << report << qint64(0);
        QTest::addRow("%s: disk full after 100 bytes", what) << report << qint64(100);
        QTest::addRow("%s: disk full at the flush", what) << report << qint64(-1);
    }
}

void TestMainFormFaults::failedWrites()
{
    QFETCH(bool, report);
    QFETCH(qint64, failAtByte);
    const QString path = report ? f->dir.filePath(QStringLiteral("report.txt")) : f->settingsPath();
    const QByteArray old = report ? QByteArray("an earlier report\r\n").repeated(50) : storeSection("EditorRowBeadingTime", "Properties.Value=7\r\n");
    QVERIFY(writeFileBytes(path, old));
    const QStringList entriesBefore = entriesOf(f->dir.path());

    f->fileCalls = failingWholeFileCalls(failAtByte, ENOSPC);
    QVERIFY(f->start());
    if (!report)
        QCOMPARE(f->form->jobParameters().BeadingTime, 7.0);
    if (report) {
        f->form->action("ReportAddAction")->trigger();
        f->saveAs = path;
        f->form->action("ReportSaveAction")->trigger();
    } else {
        f->close();
    }
    QCOMPARE(f->errors, QStringList{QStringLiteral("Cannot create file \"%1\". No space left on device.").arg(path)});
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(entriesOf(f->dir.path()), entriesBefore);
}

// Built in memory and replaced in one step: one file flushed to disk (and its folder).
void TestMainFormFaults::closeWritesTheFileOnce()
{
    int flushes = 0;
    f->fileCalls.fsync = [&flushes](int fd) {
        ++flushes;
        return ::fsync(fd);
    };
    QVERIFY(f->start());
    QCOMPARE(flushes, 0);
    f->close();
    QCOMPARE(flushes, 2);
    QVERIFY(f->errors.isEmpty());
    const QByteArray written = fileBytes(f->settingsPath());
    QVERIFY(written.startsWith("[EditorRowBaselineDate: TcxPropertiesStoreComponent]\r\n"));
    QVERIFY(written.contains("\r\n\r\n[MainForm.BarManager.Main]\r\n"));
}

void TestMainFormFaults::unreadableFileIsReportedOnce()
{
    QVERIFY(QDir().mkpath(f->settingsPath())); // a folder where the file should be
    QVERIFY(f->start());
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors.first().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(f->settingsPath())),
             qPrintable(f->errors.first()));
    QCOMPARE(f->form->jobParameters().BeadingTime, 5.0);
}

void TestMainFormFaults::windowBoundsFromTheFile_data()
{
    QTest::addColumn<QByteArray>("bounds");
    QTest::addColumn<QSize>("expected"); // empty: the available screen, at most
    QTest::newRow("quoted bounds convert as integers") << QByteArray("Height=\"500\"\r\nWidth=\"700\"\r\n") << QSize(700, 500);
    QTest::newRow("largest int width and a huge height") << QByteArray("Height=100000\r\nWidth=2147483647\r\n") << QSize();
    QTest::newRow("hexadecimal at the limit") << QByteArray("Height=$7FFFFFFF\r\nWidth=$7FFFFFFF\r\n") << QSize();
}

void TestMainFormFaults::windowBoundsFromTheFile()
{
    QFETCH(QByteArray, bounds);
    QFETCH(QSize, expected);
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("MainForm", bounds)));
    QVERIFY(f->start());
    const QSize outer = f->form->frameGeometry().size();
    const QSize screen = f->form->screen()->availableGeometry().size();
    if (expected.isValid())
        QCOMPARE(outer, expected);
    else
        QVERIFY2(outer.width() <= screen.width() && outer.height() <= screen.height() && outer.width() > 531,
                 qPrintable(QStringLiteral("%1x%2").arg(outer.width()).arg(outer.height())));
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormFaults::quotedKindConverts()
{
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("PredictionMenu", "Tag=\"2\"\r\n")));
    QVERIFY(f->start());
    QCOMPARE(f->form->jobParameters().Target, PredictTarget::ptFJ);
    QVERIFY(f->row("EditorRowTargetFj")->isVisible());
}

// A file written under German settings and opened under English ones: the values that do
// not read are left alone and written back, so under German settings they are there again.
// A row the user changed takes its new value.
void TestMainFormFaults::valueUnreadableHereComesBackElsewhere()
{
    const QByteArray german = storeSection("EditorRowBaselineDate", "Properties.Value=15.03.2007\r\n")
        + storeSection("EditorRowBeadingTime", "Properties.Value=7,5\r\n")
        + storeSection("EditorRowPipeLength", "Properties.Value=11,25\r\n");
    QVERIFY(writeFileBytes(f->settingsPath(), german));
    QVERIFY(f->start());
    QCOMPARE(f->form->jobParameters().BeadingTime, 5.0);
    QCOMPARE(f->form->jobParameters().PipeLength, 12.5);
    f->retype("EditorRowPipeLength", QStringLiteral("13"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->form->jobParameters().PipeLength, 13.0);
    f->close();
    const QByteArray written = fileBytes(f->settingsPath());
    QVERIFY2(written.contains(storeSection("EditorRowBaselineDate", "Properties.Value=15.03.2007\r\n")), written.constData());
    QVERIFY(written.contains(storeSection("EditorRowBeadingTime", "Properties.Value=7,5\r\n")));
    QVERIFY(written.contains(storeSection("EditorRowPipeLength", "Properties.Value=13\r\n")));

    f->settings = testsettings::germanGermany();
    QVERIFY(f->start());
    QCOMPARE(f->form->jobParameters().BeadingTime, 7.5);
    QCOMPARE(f->form->jobParameters().PipeLength, 13.0);
    QCOMPARE(f->form->jobParameters().BaselineDate, kestrun::encodeDate(2007, 3, 15));
    QVERIFY(f->errors.isEmpty());
}

QTEST_MAIN(TestMainFormFaults)
#include "tst_mainformfaults.moc"
