// SPDX-License-Identifier: MIT
#include "support/settingsfile.h"
#include "support/wholefile.h"

#include "failingwrites.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// With an effective user id of zero, permission bits do not stop file access, so the permission
// rows skip themselves.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// An unopenable or missing file reads as empty bytes, so a comparison with expected content fails
// instead of stopping the test.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are listed too, so a leftover temporary file shows up even if its
    // name starts with a dot; sorting by name lets before-and-after lists compare directly.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Ends in CR LF and a blank line, the same layout write produces, so any change to it by a failed
// write would show.
const QByteArray kOldContent("[Old]\r\nkept=1\r\n\r\n");

IniDocument newDocument()
{
    IniDocument document;
    // The value is long enough that failures at byte 10 and at the last byte both fall inside the
    // new content.
    document.addSection("New").add("key", "a value long enough to be cut");
    return document;
}
// Serialized: "[New]\r\n" is 7 bytes, "key=" plus the 29-byte value plus CR LF is 35, and the
// closing blank line is 2, so 7 + 35 + 2 = 44.
constexpr qint64 kNewContentSize = 44;

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row; one temporary folder serves them all, so
    // cleanup must empty it between them.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Kestrun.ini"));
    }

    // Permissions are restored before removal because the read-only and unreadable rows leave the
    // folder or file without write or read rights; folders at the settings path are removed whole.
    void cleanup()
    {
        // Leave every folder writable again so that the temporary folder can go.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const QString &name : entriesOf(m_dir.path())) {
            const QString path = m_dir.filePath(name);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }

    void writeGivesUtf8WithCrLfAndNoByteOrderMark()
    {
        IniDocument document;
        // A section name with a colon and spaces, and an empty key with an empty value written as
        // a bare "=", must round-trip unchanged.
        auto &section = document.addSection("EditorRowDelayReason: TcxPropertiesStoreComponent");
        section.add("", "");
        section.add("Properties.Value", "\"Caf\xC3\xA9 \xE2\x82\xAC\"");
        // An empty section still gets its header and the closing blank line.
        document.addSection("Empty");

        SettingsFile(m_path).write(document);

        QCOMPARE(fileBytes(m_path), QByteArray("[EditorRowDelayReason: TcxPropertiesStoreComponent]\r\n"
                                               "=\r\n"
                                               "Properties.Value=\"Caf\xC3\xA9 \xE2\x82\xAC\"\r\n"
                                               "\r\n"
                                               "[Empty]\r\n"
                                               "\r\n"));
        // Reading back gives an equal document, and only the settings file is left in the folder,
        // so no temporary file remains.
        QVERIFY(SettingsFile(m_path).read() == document);
        QCOMPARE(entriesOf(m_dir.path()), QStringList{QStringLiteral("Kestrun.ini")});
    }

    void writeReplacesTheWholeFile()
    {
        // The old file is 4096 bytes, far longer than the new content, so any leftover tail after
        // the new bytes would show.
        putFile(m_path, QByteArray(4096, 'x'));
        IniDocument document;
        document.addSection("New").add("k", "v");
        SettingsFile(m_path).write(document);
        QCOMPARE(fileBytes(m_path), QByteArray("[New]\r\nk=v\r\n\r\n"));
    }

    void bytesToText_data()
    {
        // Bytes are decoded line by line: a line that is valid UTF-8 stays UTF-8, otherwise that
        // whole line is read as Windows-1252; a leading UTF-8 byte-order mark is dropped.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        QTest::newRow("ASCII") << QByteArray("[A]\r\nk=v") << QStringLiteral("[A]\r\nk=v");
        QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC") << QStringLiteral("Café €");
        QTest::newRow("UTF-8 four-byte character") << QByteArray("\xF0\x9F\x94\xA5") << QString::fromUtf8("\xF0\x9F\x94\xA5");
        QTest::newRow("UTF-8 byte-order mark dropped") << QByteArray("\xEF\xBB\xBF[A]") << QStringLiteral("[A]");
        QTest::newRow("Windows-1252 letters and euro") << QByteArray("Caf\xE9 \x80") << QStringLiteral("Café €");
        QTest::newRow("Windows-1252 punctuation")
            << QByteArray("\x85\x91\x92\x93\x94\x96\x97\x99")
            << QString::fromUtf8("\xE2\x80\xA6\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93\xE2\x80\x94\xE2\x84\xA2");
        QTest::newRow("Windows-1252 letters from 0x8A to 0x9F")
            << QByteArray("\x8A\x8C\x8E\x9A\x9C\x9E\x9F\x83\x88\x98")
            << QString::fromUtf8("\xC5\xA0\xC5\x92\xC5\xBD\xC5\xA1\xC5\x93\xC5\xBE\xC5\xB8\xC6\x92\xCB\x86\xCB\x9C");
        QTest::newRow("undefined Windows-1252 bytes")
            << QByteArray("\x81\x8D\x8F\x90\x9D") << QString::fromUtf8("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
        QTest::newRow("Latin-1 range") << QByteArray("\xA0\xC0\xFF") << QString::fromUtf8("\xC2\xA0\xC3\x80\xC3\xBF");
        // One invalid byte makes the whole line Windows-1252, so the valid UTF-8 pair before it is
        // also taken byte by byte.
        QTest::newRow("one stray byte makes its line Windows-1252")
            << QByteArray("\xC3\xA9 \xE9") << QString::fromUtf8("\xC3\x83\xC2\xA9 \xC3\xA9");
        // CR LF, lone LF and lone CR each end a line here, so only the line holding the stray byte
        // falls back to Windows-1252.
        QTest::newRow("a Windows-1252 line leaves the other lines UTF-8")
            << QByteArray("[A]\r\nk=Caf\xC3\xA9\r\nr=\"Caf\xE9\"\r\nn=\xE2\x82\xAC\n\xE9\rx=\xC3\xA9")
            << QString::fromUtf8("[A]\r\nk=Caf\xC3\xA9\r\nr=\"Caf\xC3\xA9\"\r\nn=\xE2\x82\xAC\n\xC3\xA9\rx=\xC3\xA9");
        QTest::newRow("byte-order mark dropped before a Windows-1252 line")
            << QByteArray("\xEF\xBB\xBF[A]\r\nr=\xE9") << QString::fromUtf8("[A]\r\nr=\xC3\xA9");
        // A sequence cut off at the end, an overlong form, a surrogate and a code point past the
        // Unicode range are all invalid UTF-8 and send their line to Windows-1252.
        QTest::newRow("sequence cut off at the end") << QByteArray("a\xC3") << QString::fromUtf8("a\xC3\x83");
        QTest::newRow("overlong form is not UTF-8") << QByteArray("\xC0\xAF") << QString::fromUtf8("\xC3\x80\xC2\xAF");
        QTest::newRow("surrogate is not UTF-8")
            << QByteArray("\xED\xA0\x80") << QString::fromUtf8("\xC3\xAD\xC2\xA0\xE2\x82\xAC");
        QTest::newRow("past U+10FFFF is not UTF-8")
            << QByteArray("\xF4\x90\x80\x80") << QString::fromUtf8("\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC");
    }

    void bytesToText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // textFromBytes is static and takes and returns std::string; its output is UTF-8, compared
        // here as a QString.
        QCOMPARE(QString::fromStdString(SettingsFile::textFromBytes(bytes.toStdString())), text);
    }

    void readsAFileWrittenInWindows1252()
    {
        // A whole file saved in Windows-1252 passes through read(); the value comes back as UTF-8
        // with its quotes kept.
        putFile(m_path, QByteArray("[EditorRowDelayReason: TcxPropertiesStoreComponent]\r\n=\r\nProperties.Value=\"Caf\xE9 \x80\"\r\n"));
        const auto value = SettingsFile(m_path).read().value("EditorRowDelayReason: TcxPropertiesStoreComponent", "Properties.Value");
        QVERIFY(value);
        QCOMPARE(QString::fromStdString(*value), QStringLiteral("\"Café €\""));
    }

    void missingFileReadsEmpty()
    {
        // A missing file reads as an empty document, and reading must not create it.
        QVERIFY(SettingsFile(m_path).read().sections().empty());
        QVERIFY(!QFile::exists(m_path));
    }

    void writeFailure_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("read-only folder") << "read-only folder";
        QTest::newRow("read-only file") << "read-only file";
        QTest::newRow("file name taken by a folder") << "folder";
        QTest::newRow("folder path taken by a file") << "blocked folder";
    }

    void writeFailure()
    {
        QFETCH(QString, situation);
        QString path = m_path;
        // An old file is put in place first, then either the folder or the file loses write
        // permission, leaving owner read and search only.
        if (situation == QLatin1String("read-only folder") || situation == QLatin1String("read-only file")) {
            if (runningAsRoot())
                QSKIP("permissions do not stop the superuser");
            putFile(m_path, kOldContent);
            const QString target = situation == QLatin1String("read-only folder") ? m_dir.path() : m_path;
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else if (situation == QLatin1String("folder")) {
            // A folder at the settings path, with a file inside that must survive the failed
            // write.
            QVERIFY(QDir().mkpath(m_path));
            putFile(m_path + QStringLiteral("/inside.txt"), kOldContent);
        } else {
            // A regular file named blocker stands where the settings file's folder would have to
            // be, so the folder cannot be created.
            putFile(m_dir.filePath(QStringLiteral("blocker")), kOldContent);
            path = m_dir.filePath(QStringLiteral("blocker/Kestrun.ini"));
        }
        // Snapshot of the folder, compared after the failure to prove nothing was added or left
        // behind.
        const QStringList entriesBefore = entriesOf(m_dir.path());

        IniDocument document;
        document.addSection("New").add("k", "v");
        try {
            SettingsFile(path).write(document);
            QFAIL("writing did not fail");
        } catch (const kestrun::Error &e) {
            const QString message = QString::fromUtf8(e.what());
            const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(path);
            // Only the prefix is pinned, followed by some non-empty reason, because the system's
            // reason differs between these situations.
            QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
        }

        QCOMPARE(entriesOf(m_dir.path()), entriesBefore); // no temporary file left behind
        // Whatever stood at the path before, whether the old file, the folder's inner file or the
        // blocker, keeps its old bytes.
        if (situation == QLatin1String("folder"))
            QCOMPARE(fileBytes(m_path + QStringLiteral("/inside.txt")), kOldContent);
        else if (situation == QLatin1String("blocked folder"))
            QCOMPARE(fileBytes(m_dir.filePath(QStringLiteral("blocker"))), kOldContent);
        else
            QCOMPARE(fileBytes(m_path), kOldContent);
    }

    // A full disk shows as a short write and then ENOSPC, possibly only at the flush.
    // Each must be reported with the system's reason and leave the old file as it was.
    void writeFailsPartway_data()
    {
        // Any other value is the byte count after which the failing write stops short.
        QTest::addColumn<qint64>("failAtByte"); // -1: at the flush
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<QString>("reason");
        const QString full = QStringLiteral("No space left on device");
        // Failures at byte 0, at byte 10 and at byte 43 (one before the last of 44) cover a write
        // that never starts, one that stops partway and one that falls short by a byte.
        QTest::newRow("disk full before the first byte") << qint64(0) << ENOSPC << true << full;
        QTest::newRow("disk full after ten bytes") << qint64(10) << ENOSPC << true << full;
        QTest::newRow("disk full before the last byte") << qint64(kNewContentSize - 1) << ENOSPC << true << full;
        QTest::newRow("flush finds the disk full") << qint64(-1) << ENOSPC << true << full;
        QTest::newRow("flush fails with an I/O error") << qint64(-1) << EIO << true << QStringLiteral("Input/output error");
        // Rows without an old file check that a failed write leaves no file at the path at all.
        QTest::newRow("disk full, no file before") << qint64(10) << ENOSPC << false << full;
        QTest::newRow("quota exceeded at the flush, no file before")
            << qint64(-1) << EDQUOT << false << QStringLiteral("Disk quota exceeded");
    }

    void writeFailsPartway()
    {
        QFETCH(qint64, failAtByte);
        QFETCH(int, error);
        QFETCH(bool, oldFile);
        QFETCH(QString, reason);
        if (oldFile)
            putFile(m_path, kOldContent);
        const QStringList entriesBefore = entriesOf(m_dir.path());
        IniDocument document = newDocument();
        // Pins the size the row data rely on, so kNewContentSize - 1 really is the last byte.
        QCOMPARE(qint64(document.serialize().size()), kNewContentSize);

        try {
            // The second argument replaces the file calls with ones that fail at failAtByte, or at
            // the flush for -1, with the row's errno.
            SettingsFile(m_path, failingWholeFileCalls(failAtByte, error)).write(document);
            QFAIL("writing did not fail");
        } catch (const kestrun::Error &e) {
            // The full message is pinned: the fixed prefix, then the system's text for that errno.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Cannot create file \"%1\". %2").arg(m_path, reason));
        }
        QCOMPARE(entriesOf(m_dir.path()), entriesBefore); // no temporary file left behind
        // With no old file, none appears; with one, it keeps exactly its old bytes.
        QCOMPARE(QFile::exists(m_path), oldFile);
        if (oldFile)
            QCOMPARE(fileBytes(m_path), kOldContent);
    }

    // The replaced file keeps the permissions the user gave the old one.
    void writeKeepsThePermissions()
    {
        putFile(m_path, kOldContent);
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(m_path, permissions));
        SettingsFile(m_path).write(newDocument());
        // The user bits reflect the current user's rights, which mirror the owner bits for a file
        // the test owns, so they are masked out before comparing with what was set.
        QCOMPARE(QFile::permissions(m_path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
        QCOMPARE(fileBytes(m_path), QByteArray::fromStdString(newDocument().serialize()));
    }

    // A settings file that is a symbolic link (kept with the user's other settings) stays one.
    void writeThroughASymbolicLink()
    {
        const QString real = m_dir.filePath(QStringLiteral("elsewhere.ini"));
        putFile(real, kOldContent);
        QVERIFY(QFile::link(real, m_path));
        // The write goes through the link to its target: the link stays a link and the target
        // holds the new content.
        SettingsFile(m_path).write(newDocument());
        QVERIFY(QFileInfo(m_path).isSymLink());
        QCOMPARE(fileBytes(real), QByteArray::fromStdString(newDocument().serialize()));
    }

    // An installed copy keeps its settings in a folder of the user's that may not exist yet.
    void writeCreatesTheFolder()
    {
        // Two folder levels below the temporary folder do not exist yet and must be created by the
        // write.
        const QString path = m_dir.filePath(QStringLiteral("config/kestrun/kestrun.ini"));
        IniDocument document;
        document.addSection("New").add("k", "v");
        SettingsFile(path).write(document);
        QCOMPARE(fileBytes(path), QByteArray("[New]\r\nk=v\r\n\r\n"));
    }

    void readFailure_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("file without read permission") << "unreadable";
        QTest::newRow("file name taken by a folder") << "folder";
    }

    void readFailure()
    {
        QFETCH(QString, situation);
        if (situation == QLatin1String("unreadable")) {
            if (runningAsRoot())
                QSKIP("permissions do not stop the superuser");
            putFile(m_path, kOldContent);
            // An empty permission set leaves no one, the owner included, able to read the file.
            QVERIFY(QFile::setPermissions(m_path, {}));
        } else {
            QVERIFY(QDir().mkpath(m_path));
        }
        try {
            SettingsFile(m_path).read();
            QFAIL("reading did not fail");
        } catch (const kestrun::Error &e) {
            const QString message = QString::fromUtf8(e.what());
            const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(m_path);
            QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
            // The system's words, as a failed write gives them.
            if (situation == QLatin1String("folder"))
                QCOMPARE(message.mid(prefix.size()), QString::fromLocal8Bit(std::strerror(EISDIR)));
        }
    }

    // Anything but a regular file of a settings file's size is refused at once with the
    // reason: a named pipe would wait for a writer forever, a device never ends.
    void readRefused_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        // The same reason serves both size rows: one byte over the limit and far over it.
        const QString tooLarge = QStringLiteral("It is larger than 4 MiB, the most a settings file may hold");
        QTest::newRow("named pipe") << "pipe" << QStringLiteral("Is a named pipe, not a regular file");
        QTest::newRow("link to /dev/zero") << "zero" << QStringLiteral("Is a device, not a regular file");
        QTest::newRow("one byte over 4 MiB") << "large" << tooLarge;
        QTest::newRow("200 MB") << "huge" << tooLarge;
        QTest::newRow("link whose chain does not end") << "loop" << QString::fromLocal8Bit(std::strerror(ELOOP));
    }

    void readRefused()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        const QByteArray name = QFile::encodeName(m_path);
        if (situation == QLatin1String("pipe")) {
            // mkfifo returns 0 on success; mode 0600 gives the owner read and write.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (situation == QLatin1String("zero")) {
            // The path is a link, so the check must look at the target's type: a device.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
        } else if (situation == QLatin1String("loop")) {
            // Link targets are relative to the link's folder, so Kestrun.ini points at other.ini
            // and other.ini back at Kestrun.ini, a cycle that never ends.
            QVERIFY(QFile::link(QStringLiteral("other.ini"), m_path));
            QVERIFY(QFile::link(QStringLiteral("Kestrun.ini"), m_dir.filePath(QStringLiteral("other.ini"))));
        } else {
            // Sparse: no disk space taken.
            putFile(m_path, "[A]\r\nk=v\r\n");
            // truncate grows the file without writing data, so the refusal must come from the
            // reported size, not from reading 200 MB.
            QCOMPARE(::truncate(name.constData(), situation == QLatin1String("large") ? SettingsFile::kLargestFile + 1 : 200'000'000), 0);
        }
        try {
            SettingsFile(m_path).read();
            QFAIL("reading did not fail");
        } catch (const kestrun::Error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Cannot open file \"%1\". %2").arg(m_path, reason));
        }
    }

    void readsAFileAtTheSizeLimit()
    {
        // The 11 bytes "[A]\r\nk=v\r\n;" come first, then x's up to exactly kLargestFile bytes; a
        // file at the limit must still read, so the limit is inclusive.
        QByteArray bytes("[A]\r\nk=v\r\n;");
        bytes += QByteArray(SettingsFile::kLargestFile - bytes.size(), 'x');
        putFile(m_path, bytes);
        QCOMPARE(SettingsFile(m_path).read().value("A", "k"), std::optional<std::string>("v"));
    }

    // A file a Windows editor saved as "Unicode": UTF-16 with its byte-order mark.
    void readsUtf16_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("little endian") << false;
        QTest::newRow("big endian") << true;
    }

    void readsUtf16()
    {
        QFETCH(bool, bigEndian);
        // Letters from both planes: é and € in one unit, the flame in a surrogate pair.
        const QString text = QStringLiteral("[EditorRowDelayReason: TcxPropertiesStoreComponent]\r\n=\r\n")
            + QStringLiteral("Properties.Value=\"Caf\u00E9 \u20AC \U0001F525\"\r\n\r\n[B]\nk=2\n");
        putFile(m_path, utf16(text, bigEndian));
        const IniDocument document = SettingsFile(m_path).read();
        // Equal to parsing the same text as UTF-8, so the UTF-16 path must produce the same
        // document.
        QVERIFY(document == IniDocument::parse(text.toStdString()));
        QCOMPARE(document.value("EditorRowDelayReason: TcxPropertiesStoreComponent", "Properties.Value"),
                 std::optional<std::string>("\"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\xA5\""));
        QCOMPARE(document.value("B", "k"), std::optional<std::string>("2"));
    }

    // Marked as UTF-16 but broken: refused whole, so nothing half read replaces it.
    void brokenUtf16_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Byte counts are given because the literals contain NUL bytes, which a plain char pointer
        // would end at.
        QTest::newRow("odd number of bytes") << QByteArray("\xFF\xFE[\0A\0]\0\n", 9);
        QTest::newRow("high surrogate at the end") << QByteArray("\xFF\xFE[\0A\0]\0\x3D\xD8", 10);
        QTest::newRow("high surrogate before a letter") << QByteArray("\xFF\xFE\x3D\xD8[\0", 6);
        QTest::newRow("low surrogate alone") << QByteArray("\xFF\xFE[\0\x25\xDC]\0", 8);
        QTest::newRow("big endian, low surrogate first") << QByteArray("\xFE\xFF\xDC\x25\xD8\x3D", 6);
    }

    void brokenUtf16()
    {
        QFETCH(QByteArray, bytes);
        putFile(m_path, bytes);
        try {
            SettingsFile(m_path).read();
            QFAIL("reading did not fail");
        } catch (const kestrun::Error &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Cannot open file \"%1\". It is marked as UTF-16 text but is not valid UTF-16")
                         .arg(m_path));
        }
        // A refused read leaves the file's bytes untouched.
        QCOMPARE(fileBytes(m_path), bytes);
    }

private:
    static QByteArray utf16(const QString &text, bool bigEndian)
    {
        // The byte-order mark is FE FF for big endian and FF FE for little endian.
        QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        // Each QChar is one UTF-16 code unit, so a character outside the basic plane goes out as
        // its two surrogate units in order.
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    }

    // One temporary folder per test object, removed when the object is destroyed; m_path is set
    // afresh by init for each test.
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
