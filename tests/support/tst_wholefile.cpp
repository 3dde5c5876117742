// SPDX-License-Identifier: MIT
// The safe writer against every kind of file a path can name, and the temporary files a
// killed save leaves behind.
#include "support/settingsfile.h"
#include "support/wholefile.h"
#include "fileio/temporaryfile.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kOld("old content\r\n");
const QByteArray kNew("[New]\r\nk=v\r\n\r\n");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t kindOf(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A copy of /dev/full: every write to it fails with "No space left on device".
bool makeFullDevice(const QString &path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;
}

bool makePipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Sets a file's times to the given age.
bool age(const QString &path, std::chrono::seconds by)
{
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= by.count();
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// What a path names before the save: made in the test's folder by make(), which returns
// false where the system does not permit it. writtenTo: the file (from the folder) that
// holds the new bytes after saving to saveAs; none: the save is refused with reason.
struct Target {
    const char *name;
    QString saveAs;
    std::function<bool(const QDir &)> make;
    QString writtenTo;
    QString reason;
    QStringList links; // names that are symbolic links before and after
};

const QString kSaved = QStringLiteral("kestrun.ini");

QString nameOfLength(int bytes)
{
    return QString(bytes - 4, QLatin1Char('n')) + QStringLiteral(".ini");
}

const std::vector<Target> &targets()
{
    const auto link = [](const QDir &dir, const char *name, const char *to) {
        return QFile::link(QString::fromLatin1(to), dir.filePath(QString::fromLatin1(name)));
    };
    const auto file = [](const QDir &dir, const QString &name) { return putFile(dir.filePath(name), kOld); };
    const QString device = QStringLiteral("Is a device, not a regular file");
    static const std::vector<Target> table{
        {"new name", kSaved, [](const QDir &) { return true; }, kSaved, {}, {}},
        {"regular file", kSaved, [=](const QDir &dir) { return file(dir, kSaved); }, kSaved, {}, {}},
        {"link", kSaved, [=](const QDir &dir) { return file(dir, "real.ini") && link(dir, "kestrun.ini", "real.ini"); },
         "real.ini", {}, {kSaved}},
        {"chain of links", kSaved,
         [=](const QDir &dir) {
             return file(dir, "real.ini") && link(dir, "mid.ini", "real.ini") && link(dir, "kestrun.ini", "mid.ini");
         },
         "real.ini", {}, {kSaved, "mid.ini"}},
        // Each relative link names its file from its own folder.
        {"chain of relative links through another folder", kSaved,
         [=](const QDir &dir) {
             return dir.mkdir("sub") && file(dir, "real.ini") && link(dir, "sub/mid.ini", "../real.ini")
                 && link(dir, "kestrun.ini", "sub/mid.ini");
         },
         "real.ini", {}, {kSaved, "sub/mid.ini"}},
        {"dangling link", kSaved, [=](const QDir &dir) { return link(dir, "kestrun.ini", "missing.ini"); }, "missing.ini", {},
         {kSaved}},
        {"link whose chain does not end", kSaved,
         [=](const QDir &dir) { return link(dir, "kestrun.ini", "other.ini") && link(dir, "other.ini", "kestrun.ini"); },
         {}, QString::fromLocal8Bit(std::strerror(ELOOP)), {kSaved, "other.ini"}},
        {"device node", kSaved, [](const QDir &dir) { return makeFullDevice(dir.filePath(kSaved)); }, {}, device, {}},
        {"link to a device node", kSaved,
         [=](const QDir &dir) { return makeFullDevice(dir.filePath("full")) && link(dir, "kestrun.ini", "full"); }, {},
         device, {kSaved}},
        {"named pipe", kSaved, [](const QDir &dir) { return makePipe(dir.filePath(kSaved)); }, {},
         QStringLiteral("Is a named pipe, not a regular file"), {}},
        {"folder", kSaved, [](const QDir &dir) { return dir.mkdir(kSaved); }, {}, QString::fromLocal8Bit(std::strerror(EISDIR)),
         {}},
        {"250-byte name", nameOfLength(250), [](const QDir &) { return true; }, nameOfLength(250), {}, {}},
        {"255-byte name over an old file", nameOfLength(255),
         [=](const QDir &dir) { return file(dir, nameOfLength(255)); }, nameOfLength(255), {}, {}},
    };
    return table;
}

} // namespace

class TestWholeFile : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        for (const QString &name : entriesOf(m_dir.path())) {
            const QString path = m_dir.filePath(name);
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }

    void byKindOfTarget_data();
    void byKindOfTarget();
    void killedSaveLeavesAFileRemovedOnceStale();
    void staleTemporaryFiles_data();
    void staleTemporaryFiles();
    void readingRemovesNothing();

private:
    QTemporaryDir m_dir;
};

void TestWholeFile::byKindOfTarget_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < targets().size(); ++i)
        QTest::newRow(targets()[i].name) << int(i);
}

void TestWholeFile::byKindOfTarget()
{
    QFETCH(int, index);
    const Target &target = targets()[std::size_t(index)];
    const QDir dir(m_dir.path());
    if (!target.make(dir))
        QSKIP("this system does not let the test make such a file (making a device node needs the right to)");
    const QString saved = dir.filePath(target.saveAs);
    const mode_t kindBefore = kindOf(saved);
    const QStringList entriesBefore = entriesOf(dir.path());

    QString message;
    try {
        writeWholeFile(saved, kNew);
    } catch (const kestrun::Error &e) {
        message = QString::fromUtf8(e.what());
    }

    if (target.writtenTo.isEmpty()) {
        QCOMPARE(message, QStringLiteral("Cannot create file \"%1\". %2").arg(saved, target.reason));
        QCOMPARE(kindOf(saved), kindBefore);
        QCOMPARE(entriesOf(dir.path()), entriesBefore);
    } else {
        QCOMPARE(message, QString());
        QCOMPARE(fileBytes(dir.filePath(target.writtenTo)), kNew);
        QCOMPARE(kindOf(dir.filePath(target.writtenTo)), mode_t(S_IFREG));
        // Nothing else came or went: no temporary file left behind, no link replaced.
        QStringList expected = entriesBefore;
        if (!expected.contains(target.writtenTo))
            expected = (expected << target.writtenTo), expected.sort();
        QCOMPARE(entriesOf(dir.path()), expected);
    }
    for (const QString &link : target.links)
        QVERIFY2(QFileInfo(dir.filePath(link)).isSymLink(), qPrintable(link));
}

// A save killed while it writes (a power cut, kill -9) leaves its temporary file, and the
// old file as it was. The file stays while its save runs; once the save is dead and the
// file older than an hour, the next clean-up removes it.
void TestWholeFile::killedSaveLeavesAFileRemovedOnceStale()
{
    const QString path = m_dir.filePath(kSaved);
    QVERIFY(putFile(path, kOld));
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t save = ::fork();
    QVERIFY(save >= 0);
    if (save == 0) {
        // The child's save stops at its first write until it is killed.
        WholeFileCalls stopping;
        stopping.write = [&ready](int, const void *, std::size_t) -> ssize_t {
            (void)!::write(ready[1], "w", 1);
            for (;;)
                ::pause();
        };
        try {
            writeWholeFile(path, kNew, stopping);
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char byte = 0;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
    ::close(ready[0]);

    QStringList left = entriesOf(m_dir.path());
    left.removeOne(kSaved);
    QCOMPARE(left.size(), 1);
    const QString temporary = m_dir.filePath(left.first());
    QVERIFY2(kestrun::isTemporaryName(QFile::encodeName(left.first()).toStdString()), qPrintable(left.first()));
    QVERIFY(age(temporary, std::chrono::hours(2)));

    removeStaleTemporaryFiles(path);
    QVERIFY2(QFile::exists(temporary), "removed while its save was still running");

    QCOMPARE(::kill(save, SIGKILL), 0);
    int status = 0;
    QCOMPARE(::waitpid(save, &status, 0), save);
    QVERIFY(WIFSIGNALED(status));
    QVERIFY(QFile::exists(temporary));
    QCOMPARE(fileBytes(path), kOld);

    removeStaleTemporaryFiles(path);
    QCOMPARE(entriesOf(m_dir.path()), QStringList{kSaved});
    QCOMPARE(fileBytes(path), kOld);
}

// What the clean-up removes, where it runs: at the program's start (for the settings
// file's folder) and before any save into the folder.
void TestWholeFile::staleTemporaryFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minutesOld");
    QTest::addColumn<bool>("held"); // locked, as a save under way holds it
    QTest::addColumn<bool>("removed");
    const QString ours = QStringLiteral(".kestrun.ini.kestrun-tmp-a1B2c3D4");
    for (const char *by : {"start-up", "save"}) {
        QTest::addRow("%s: Kestrun's own, two hours old", by) << ours << 120 << false << true;
        QTest::addRow("%s: of another file in the folder", by)
            << QStringLiteral(".report.txt.kestrun-tmp-Zz09Zz09") << 120 << false << true;
        QTest::addRow("%s: Kestrun's own, half an hour old", by) << ours << 30 << false << false;
        QTest::addRow("%s: Kestrun's own, held by a save", by) << ours << 120 << true << false;
        QTest::addRow("%s: the user's own backup", by) << QStringLiteral("kestrun.ini.bak") << 120 << false << false;
        QTest::addRow("%s: a name almost like Kestrun's", by)
            << QStringLiteral(".kestrun.ini.kestrun-tmp-a1B2c3") << 120 << false << false;
        QTest::addRow("%s: not hidden", by) << QStringLiteral("kestrun.ini.kestrun-tmp-a1B2c3D4") << 120 << false
                                            << false;
    }
}

void TestWholeFile::staleTemporaryFiles()
{
    QFETCH(QString, name);
    QFETCH(int, minutesOld);
    QFETCH(bool, held);
    QFETCH(bool, removed);
    const bool bySave = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("save"));
    const QString path = m_dir.filePath(kSaved);
    QVERIFY(putFile(path, kOld));
    const QString leftover = m_dir.filePath(name);
    QVERIFY(putFile(leftover, "half a save"));
    QVERIFY(age(leftover, std::chrono::minutes(minutesOld)));
    const int lock = ::open(QFile::encodeName(leftover).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(lock >= 0);
    if (held)
        QCOMPARE(::flock(lock, LOCK_EX), 0);

    if (bySave)
        writeWholeFile(path, kNew);
    else
        removeStaleTemporaryFiles(path);
    ::close(lock);

    QCOMPARE(QFile::exists(leftover), !removed);
    QCOMPARE(fileBytes(path), bySave ? kNew : kOld);
}

// Reading the settings file only reads: a command that reads it for its values (the
// command line's --settings) leaves every file in the folder, stale temporaries too.
void TestWholeFile::readingRemovesNothing()
{
    const QString path = m_dir.filePath(kSaved);
    QVERIFY(putFile(path, "[Section]\r\nk=v\r\n"));
    const QString leftover = m_dir.filePath(QStringLiteral(".kestrun.ini.kestrun-tmp-a1B2c3D4"));
    QVERIFY(putFile(leftover, "half a save"));
    QVERIFY(age(leftover, std::chrono::hours(2)));
    const QStringList before = entriesOf(m_dir.path());

    QCOMPARE(SettingsFile(path).read().sections().size(), std::size_t(1));
    QCOMPARE(entriesOf(m_dir.path()), before);
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
