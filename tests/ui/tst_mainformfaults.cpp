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

#include <sys/stat.h>
#include <unistd.h>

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
    void unreadableFileIsKeptAtClose_data();
    void unreadableFileIsKeptAtClose();
    void utf16FileIsReadAndWrittenAsEightBitText();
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
    // mkpath makes a folder at the settings path, so opening that path as a file fails.
    QVERIFY(QDir().mkpath(f->settingsPath())); // a folder where the file should be
    QVERIFY(f->start());
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors.first().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(f->settingsPath())),
             qPrintable(f->errors.first()));
    // 5 is the beading time the window has when no settings were read.
    QCOMPARE(f->form->jobParameters().BeadingTime, 5.0);
}

// A file that could not be read may still hold all of the user's settings: the close
// leaves it exactly as it was, and the message at start-up says so.
void TestMainFormFaults::unreadableFileIsKeptAtClose_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason");
    QTest::newRow("over the size limit") << "large" << QStringLiteral("It is larger than 4 MiB, the most a settings file may hold.");
    QTest::newRow("broken UTF-16") << "utf16" << QStringLiteral("It is marked as UTF-16 text but is not valid UTF-16.");
    QTest::newRow("named pipe") << "pipe" << QStringLiteral("Is a named pipe, not a regular file.");
    QTest::newRow("no read permission") << "unreadable" << QStringLiteral("Permission denied.");
}

void TestMainFormFaults::unreadableFileIsKeptAtClose()
{
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    const QString path = f->settingsPath();
    const QByteArray settings = storeSection("EditorRowBeadingTime", "Properties.Value=7\r\n");
    QByteArray bytes;
    if (situation == QLatin1String("large")) {
        // The settings, then ';', then 4 MiB of filler make a file larger than 4 MiB by the
        // section's length plus one byte. So the file is over the limit while still starting with
        // a valid section.
        bytes = settings + ';' + QByteArray(4 * 1024 * 1024, 'x');
    } else if (situation == QLatin1String("utf16")) {
        // FF FE marks little-endian UTF-16 and '[' follows as two bytes. The last two bytes begin
        // a surrogate pair whose second half never comes.
        bytes = QByteArray("\xFF\xFE[\0", 4) + QByteArray("\x3D\xD8", 2); // cut off after half a character
    } else if (situation == QLatin1String("unreadable")) {
        // Checked before anything is written, so the skipped case leaves no file behind.
        if (::geteuid() == 0)
            QSKIP("permissions do not stop the superuser");
        bytes = settings;
    }
    // The pipe case writes nothing, so bytes stays empty for it.
    if (situation == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(writeFileBytes(path, bytes));
    if (situation == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const QStringList entriesBefore = entriesOf(f->dir.path());

    QVERIFY(f->start());
    QCOMPARE(f->errors,
             QStringList{QStringLiteral("Cannot open file \"%1\". %2 The file is left as it is; the settings are not "
                                        "saved into it at close.")
                             .arg(path, reason)});
    // This is the default 5, even where the file holds a beading time of 7: nothing from the file
    // was used.
    QCOMPARE(f->form->jobParameters().BeadingTime, 5.0);
    // A committed change gives the close a setting that differs from the file. So if the file is
    // kept, it is not because there was nothing new to save.
    f->retype("EditorRowBeadingTime", QStringLiteral("8"));
    MainFormFixture::press(Qt::Key_Return);
    f->close();

    // Still only the start-up message: the close added none.
    QCOMPARE(f->errors.size(), 1);
    QCOMPARE(entriesOf(f->dir.path()), entriesBefore);
    // Read permission is given back so that the bytes can be read for the comparison below.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    struct stat status {};
    // lstat does not follow a symbolic link, so the check sees what is at the path itself.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    // A FIFO is only checked for its type, because opening it for reading would block with no
    // writer on the other end.
    if (situation == QLatin1String("pipe"))
        QVERIFY(S_ISFIFO(status.st_mode));
    else
        QCOMPARE(fileBytes(path), bytes);
}

// Saved as "Unicode" by a Windows editor: read, and written back at close as the 8-bit
// file the program writes.
void TestMainFormFaults::utf16FileIsReadAndWrittenAsEightBitText()
{
    // fromLatin1 makes each byte one character, so 0xE9 in the delay reason becomes é.
    const QString text = QString::fromLatin1(storeSection("EditorRowBeadingTime", "Properties.Value=7\r\n")
                                             + storeSection("EditorRowDelayReason", "Properties.Value=\"Caf\xE9\"\r\n"));
    QByteArray utf16("\xFF\xFE");
    // Each character is written low byte first after the FF FE mark. For example, é (U+00E9)
    // becomes E9 00 and '[' becomes 5B 00.
    for (const QChar c : text)
        utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8);
    QVERIFY(writeFileBytes(f->settingsPath(), utf16));

    QVERIFY(f->start());
    QCOMPARE(f->form->jobParameters().BeadingTime, 7.0);
    // The reason comes back as UTF-8: é is the two bytes C3 A9.
    QCOMPARE(f->form->jobParameters().DelayReason, std::string("Caf\xC3\xA9"));
    f->close();

    QVERIFY(f->errors.isEmpty());
    const QByteArray written = fileBytes(f->settingsPath());
    // The written file starts with a section header, not FF FE: it is 8-bit text.
    QVERIFY(written.startsWith("[EditorRowBaselineDate: TcxPropertiesStoreComponent]\r\n"));
    QVERIFY(written.contains(storeSection("EditorRowBeadingTime", "Properties.Value=7\r\n")));
    QVERIFY(written.contains(storeSection("EditorRowDelayReason", "Properties.Value=\"Caf\xC3\xA9\"\r\n")));
}

void TestMainFormFaults::windowBoundsFromTheFile_data()
{
    QTest::addColumn<QByteArray>("bounds");
    QTest::addColumn<QSize>("expected"); // empty: the available screen, at most
    QTest::newRow("quoted bounds convert as integers") << QByteArray("Height=\"500\"\r\nWidth=\"700\"\r\n") << QSize(700, 500);
    // 2147483647 is the largest int. In the next row, Left and Top hold it as well, so any sum of
    // a position and a size is beyond int range.
    QTest::newRow("largest int width and a huge height") << QByteArray("Height=100000\r\nWidth=2147483647\r\n") << QSize();
    QTest::newRow("largest int left and width")
        << QByteArray("Left=2147483647\r\nTop=2147483647\r\nHeight=2147483647\r\nWidth=2147483647\r\n") << QSize();
    // '$' marks a hexadecimal value; $7FFFFFFF is the largest int again.
    QTest::newRow("hexadecimal at the limit") << QByteArray("Height=$7FFFFFFF\r\nWidth=$7FFFFFFF\r\n") << QSize();
}

void TestMainFormFaults::windowBoundsFromTheFile()
{
    QFETCH(QByteArray, bounds);
    QFETCH(QSize, expected);
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("MainForm", bounds)));
    QVERIFY(f->start());
    // frameGeometry includes the window frame, so the expected sizes are outer sizes.
    const QSize outer = f->form->frameGeometry().size();
    const QSize screen = f->form->screen()->availableGeometry().size();
    // Oversized bounds are not compared with a fixed size. The window must fit within the screen's
    // available area and stay wider than 531, and the message shows the actual size.
    if (expected.isValid())
        QCOMPARE(outer, expected);
    else
        QVERIFY2(outer.width() <= screen.width() && outer.height() <= screen.height() && outer.width() > 531,
                 qPrintable(QStringLiteral("%1x%2").arg(outer.width()).arg(outer.height())));
    // Bounds out of range are absorbed without any message.
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormFaults::quotedKindConverts()
{
    // The tag is quoted in the file yet reads as the number 2, the field joint kind.
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("PredictionMenu", "Tag=\"2\"\r\n")));
    QVERIFY(f->start());
    QCOMPARE(f->form->jobParameters().Target, PredictTarget::ptFJ);
    // The kind read from the file also decides which target row is shown.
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
    // "7,5" and "11,25" do not read as numbers under these settings, so both rows keep their
    // defaults, 5 and 12.5.
    QCOMPARE(f->form->jobParameters().BeadingTime, 5.0);
    QCOMPARE(f->form->jobParameters().PipeLength, 12.5);
    f->retype("EditorRowPipeLength", QStringLiteral("13"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->form->jobParameters().PipeLength, 13.0);
    f->close();
    const QByteArray written = fileBytes(f->settingsPath());
    // QVERIFY2 prints the whole written file if the section is missing.
    QVERIFY2(written.contains(storeSection("EditorRowBaselineDate", "Properties.Value=15.03.2007\r\n")), written.constData());
    // The unread value comes back byte for byte, not replaced by the default it showed.
    QVERIFY(written.contains(storeSection("EditorRowBeadingTime", "Properties.Value=7,5\r\n")));
    // "13" has no decimal separator, so it reads the same under either settings.
    QVERIFY(written.contains(storeSection("EditorRowPipeLength", "Properties.Value=13\r\n")));

    // The same fixture, restarted under German settings, reads the file written by the close
    // above.
    f->settings = testsettings::germanGermany();
    QVERIFY(f->start());
    QCOMPARE(f->form->jobParameters().BeadingTime, 7.5);
    QCOMPARE(f->form->jobParameters().PipeLength, 13.0);
    // 15.03.2007 now reads as 15 March 2007.
    QCOMPARE(f->form->jobParameters().BaselineDate, kestrun::encodeDate(2007, 3, 15));
    QVERIFY(f->errors.isEmpty());
}

QTEST_MAIN(TestMainFormFaults)
#include "tst_mainformfaults.moc"
