// SPDX-License-Identifier: MIT
// The help window in a process of its own: the calls reach it as lines and it answers,
// a crash of that process leaves the caller running and the next call shows the help
// again, and the process ends with the program, also when the program is killed.
#include "support/helpprocess.h"
#include "support/helprequest.h"
#include "tests/support/helpstandin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifndef KESTRUN_HELP_CORPUS
#error "KESTRUN_HELP_CORPUS must name the help file fuzzer's corpus folder"
#endif
#ifndef KESTRUN_HELP_PROGRAM
#error "KESTRUN_HELP_PROGRAM must name the kestrun-help executable"
#endif

namespace {

// An upper bound for every wait. QSignalSpy::wait and the QTRY macros return as soon as their
// condition holds.
constexpr int kWaitMs = 20000;

// String-literal concatenation, so KESTRUN_HELP_CORPUS must expand to a string literal.
const QString kSample = QStringLiteral(KESTRUN_HELP_CORPUS "/small_help_file.chm");
const QString kHelper = QStringLiteral(KESTRUN_HELP_PROGRAM);

using Call = std::function<void(HelpSystem &)>;

// Whether a process runs: it exists and is no zombie waiting for a parent to reap it.
bool isRunning(qint64 pid)
{
    // /proc/<pid>/stat reads "pid (name) state …". The name may hold spaces or ')', so the state
    // is the character two places after the last ')'. For example, "123 (sh) S 1 …" gives 'S' and
    // counts as running.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // No stat file means no such process, and that counts as not running.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype state = text.lastIndexOf(')') + 2;
    return state < text.size() && text[state] != 'Z' && text[state] != 'X';
}

} // namespace

class TestHelpProcess : public QObject {
    Q_OBJECT

private slots:
    void requestLines_data();
    void requestLines();
    void callsReachTheHelpProcess_data();
    void callsReachTheHelpProcess();
    void crashOfTheHelpProcessLeavesTheCaller();
    void hungHelpProcessIsReplacedAtTheNextCall();
    void helpProcessEndsWithTheProgram();
    void helpProcessEndsWhenTheProgramIsKilled();
    void programIsFoundBesideOrInLibexec();

private:
    QTemporaryDir m_dir;
};

void TestHelpProcess::requestLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("context");

    using Kind = HelpRequest::Kind;
    QTest::newRow("contents") << QByteArray("contents") << true << int(Kind::Contents) << 0;
    QTest::newRow("default topic") << QByteArray("topic") << true << int(Kind::DefaultTopic) << 0;
    QTest::newRow("context") << QByteArray("context 1040") << true << int(Kind::Context) << 1040;
    QTest::newRow("negative context") << QByteArray("context -1") << true << int(Kind::Context) << -1;
    QTest::newRow("quit") << QByteArray("quit") << true << int(Kind::Quit) << 0;
    // A trailing carriage return is dropped, so a line ended by CR LF parses like one ended by LF.
    QTest::newRow("carriage return before the line feed") << QByteArray("topic\r") << true << int(Kind::DefaultTopic) << 0;
    // Invalid rows carry 0 for kind and context, because requestLines returns before using them.
    QTest::newRow("context without a number") << QByteArray("context ") << false << 0 << 0;
    // 99999999999 is beyond int's range, so the line is refused rather than wrapped.
    QTest::newRow("context beyond an int") << QByteArray("context 99999999999") << false << 0 << 0;
    QTest::newRow("context with text after it") << QByteArray("context 7x") << false << 0 << 0;
    QTest::newRow("unknown word") << QByteArray("index") << false << 0 << 0;
    // Words match case-sensitively.
    QTest::newRow("other letter case") << QByteArray("Contents") << false << 0 << 0;
}

void TestHelpProcess::requestLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(int, kind);
    QFETCH(int, context);

    const auto request = parseHelpRequest(line);
    QCOMPARE(request.has_value(), valid);
    if (!valid)
        return;
    const HelpRequest expected{HelpRequest::Kind(kind), context};
    QVERIFY(*request == expected);
    // What the program writes reads back the same.
    const QByteArray written = helpRequestLine(expected);
    QVERIFY(written.endsWith('\n'));
    QVERIFY(parseHelpRequest(written.chopped(1)) == expected);
}

void TestHelpProcess::callsReachTheHelpProcess_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("answer");

    const QString missing = m_dir.filePath(QStringLiteral("missing.chm"));
    // A corpus file that once crashed the parser must give the same "could not be opened" answer
    // as a missing file.
    const QString damaged = QStringLiteral(KESTRUN_HELP_CORPUS "/crash_division_in_chm_open.chm");
    const auto notOpened = [](const QString &path) {
        return QStringLiteral("message The help file %1 could not be opened.").arg(QDir::toNativeSeparators(path));
    };

    QTest::newRow("contents") << kSample << Call([](HelpSystem &h) { h.showContents(); })
                              << QStringLiteral("shown /a.html");
    QTest::newRow("default topic") << kSample << Call([](HelpSystem &h) { h.showDefaultTopic(); })
                                   << QStringLiteral("shown /a.html");
    QTest::newRow("context number of the file") << kSample << Call([](HelpSystem &h) { h.showContext(7); })
                                                << QStringLiteral("shown /a.html");
    QTest::newRow("context number the file lacks")
        << kSample << Call([](HelpSystem &h) { h.showContext(99); })
        << QStringLiteral("message The help file has no topic for context number 99.");
    QTest::newRow("missing file") << missing << Call([](HelpSystem &h) { h.showContents(); }) << notOpened(missing);
    QTest::newRow("file that crashed chmlib") << damaged << Call([](HelpSystem &h) { h.showContents(); })
                                              << notOpened(damaged);
}

void TestHelpProcess::callsReachTheHelpProcess()
{
    QFETCH(QString, file);
    QFETCH(Call, call);
    QFETCH(QString, answer);

    // The calls go through HelpSystem&, the interface the program uses. Each row takes the first
    // argument of the first answered signal.
    HelpProcess help(file, kHelper);
    QSignalSpy answered(&help, &HelpProcess::answered);
    call(help);
    QVERIFY(answered.wait(kWaitMs));
    QCOMPARE(answered.first().first().toString(), answer);
    // A non-zero processId shows that a separate process served the call.
    QVERIFY(help.processId() != 0);
}

void TestHelpProcess::crashOfTheHelpProcessLeavesTheCaller()
{
    QVERIFY(m_dir.isValid());
    // A help process that a fault in chmlib takes down at its first request.
    const QString program = writeHelpStandIn(m_dir.path(), QStringLiteral("crashing-help"), kCrashAtFirstRequest, kHelper);
    QVERIFY(!program.isEmpty());

    HelpProcess help(kSample, program);
    QSignalSpy ended(&help, &HelpProcess::ended);
    QSignalSpy answered(&help, &HelpProcess::answered);
    help.showContents();
    QVERIFY(ended.wait(kWaitMs));
    // ended's first argument is true for a crash, and processId falls back to 0 after it.
    QCOMPARE(ended.first().first().toBool(), true); // crashed
    QCOMPARE(help.processId(), 0);
    QVERIFY(answered.isEmpty());

    // The second F1 shows the help again.
    help.showContents();
    QVERIFY(answered.wait(kWaitMs));
    QCOMPARE(answered.first().first().toString(), QStringLiteral("shown /a.html"));
    // ended stays at one, because the second process keeps running.
    QCOMPARE(ended.size(), 1);
}

void TestHelpProcess::hungHelpProcessIsReplacedAtTheNextCall()
{
    QVERIFY(m_dir.isValid());
    // A help process that hangs inside chmlib at its first request and ignores "quit".
    const QString program = writeHelpStandIn(m_dir.path(), QStringLiteral("hanging-help"), kHangWithoutAnswer, kHelper);
    QVERIFY(!program.isEmpty());
    const QString marker = program + QStringLiteral(".started");

    HelpProcess help(kSample, program);
    // 300 is the answer timeout. The 600 wait below lets twice that pass with no answer.
    help.setAnswerTimeout(300);
    QSignalSpy answered(&help, &HelpProcess::answered);
    help.showContents();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), kWaitMs);
    const qint64 hung = help.processId();
    QVERIFY(isRunning(hung));
    QTest::qWait(600);
    QVERIFY(answered.isEmpty());

    help.showContents();
    // Checked right after showContents returns, so the call itself must end the hung process
    // before starting another.
    QVERIFY(!isRunning(hung));
    QVERIFY(answered.wait(kWaitMs));
    QCOMPARE(answered.first().first().toString(), QStringLiteral("shown /a.html"));
}

void TestHelpProcess::helpProcessEndsWithTheProgram()
{
    qint64 pid = 0;
    {
        HelpProcess help(kSample, kHelper);
        QSignalSpy answered(&help, &HelpProcess::answered);
        help.showDefaultTopic();
        QVERIFY(answered.wait(kWaitMs));
        pid = help.processId();
        QVERIFY(isRunning(pid));
    }
    // Checked right after the scope ends, so HelpProcess's destructor must see the process end.
    QVERIFY(!isRunning(pid));

    // The program's end without a word (its end of the pipe closes) ends the process too.
    QProcess helper;
    // The real helper is started directly. After one request and its answer, closing its input
    // alone must end it with exit code 0.
    helper.start(kHelper, {kSample});
    QVERIFY(helper.waitForStarted(kWaitMs));
    helper.write(helpRequestLine({HelpRequest::Kind::Contents}));
    QVERIFY(helper.waitForReadyRead(kWaitMs));
    helper.closeWriteChannel();
    QVERIFY(helper.waitForFinished(kWaitMs));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
}

void TestHelpProcess::helpProcessEndsWhenTheProgramIsKilled()
{
    QVERIFY(m_dir.isValid());
    // A parent that starts the help process on a pipe it alone holds open, as the
    // program does, and is then killed outright.
    const QString pipe = m_dir.filePath(QStringLiteral("requests"));
    // The background helper's "< fifo" blocks until a writer opens the FIFO. "exec 4>" opens it in
    // the shell, and "exec sleep" then carries that descriptor on as the only writer. Killing that
    // process closes the write end, and the helper sees the end of its input.
    const QString script = QStringLiteral("mkfifo '%1' && { '%2' '%3' < '%1' > /dev/null & echo $!; } "
                                          "&& exec 4> '%1' && echo contents >&4 && exec sleep 600")
                               .arg(pipe, kHelper, kSample);
    QProcess parent;
    parent.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QVERIFY(parent.waitForReadyRead(kWaitMs));
    // The first output line is the helper's pid, printed by "echo $!".
    const qint64 pid = parent.readLine().trimmed().toLongLong();
    QVERIFY(pid > 0);
    // This gives the helper time to start and take the contents request before the parent is
    // killed.
    QTest::qWait(500);
    QVERIFY(isRunning(pid));

    parent.kill();
    QVERIFY(parent.waitForFinished(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!isRunning(pid), kWaitMs);
}

void TestHelpProcess::programIsFoundBesideOrInLibexec()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("build")) && root.mkpath(QStringLiteral("usr/bin"))
            && root.mkpath(QStringLiteral("usr/libexec/kestrun")));
    // Empty files are enough, because only their presence matters to programFor here.
    const auto touch = [&](const QString &relative) {
        QFile file(root.filePath(relative));
        return file.open(QIODevice::WriteOnly);
    };
    QVERIFY(touch(QStringLiteral("build/kestrun-help")));
    QVERIFY(touch(QStringLiteral("usr/libexec/kestrun/kestrun-help")));

    QCOMPARE(HelpProcess::programFor(root.filePath(QStringLiteral("build/kestrun"))),
             root.filePath(QStringLiteral("build/kestrun-help")));
    QCOMPARE(HelpProcess::programFor(root.filePath(QStringLiteral("usr/bin/kestrun"))),
             root.filePath(QStringLiteral("usr/libexec/kestrun/kestrun-help")));
    QVERIFY(QFile::remove(root.filePath(QStringLiteral("usr/libexec/kestrun/kestrun-help"))));
    // With neither copy present, programFor returns the path beside the executable, although
    // usr/bin/kestrun-help was never created.
    QCOMPARE(HelpProcess::programFor(root.filePath(QStringLiteral("usr/bin/kestrun"))),
             root.filePath(QStringLiteral("usr/bin/kestrun-help")));
}

// The moc include is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHelpProcess)
#include "tst_helpprocess.moc"
