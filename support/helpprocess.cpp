// SPDX-License-Identifier: MIT
#include "support/helpprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// How long stop() waits for the process to end after the quit line, and again after a kill, so
// stopping can block the calling thread for up to twice this.
constexpr int kQuitWaitMs = 3000;

#ifdef Q_OS_WIN
const QString kProgramName = QStringLiteral("kestrun-help.exe");
#else
const QString kProgramName = QStringLiteral("kestrun-help");
#endif

} // namespace

// Nothing starts here: the first call to send() starts the process, with whatever help file is set
// by then.
HelpProcess::HelpProcess(QString helpFile, QString program, QObject *parent)
    : QObject(parent), HelpSystem(std::move(helpFile)), m_program(program.isEmpty() ? defaultProgram() : program)
{
    // Its answers come here; what it says on its error channel goes where ours goes.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &HelpProcess::readAnswers);
    // Any exit code, a nonzero one too, counts as not crashed; a kill from stop() ends as a crash
    // exit and so reports true.
    connect(&m_process, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) {
        emit ended(status == QProcess::CrashExit);
    });
    // Only a failed start is logged here; other process errors are left to the finished handler
    // and ended().
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            qWarning("The help window %s could not be started: %s", qPrintable(m_program),
                     qPrintable(m_process.errorString()));
    });
}

HelpProcess::~HelpProcess()
{
    // Sends quit and waits, so destroying a HelpProcess can block for up to twice kQuitWaitMs.
    stop();
}

void HelpProcess::showContents()
{
    send({HelpRequest::Kind::Contents});
}

void HelpProcess::showDefaultTopic()
{
    send({HelpRequest::Kind::DefaultTopic});
}

void HelpProcess::showContext(int context)
{
    send({HelpRequest::Kind::Context, context});
}

qint64 HelpProcess::processId() const
{
    return m_process.state() == QProcess::NotRunning ? 0 : m_process.processId();
}

void HelpProcess::send(const HelpRequest &request)
{
    // A process that reads another file than the one set now makes way for a new one, and
    // so does one that hangs.
    if (m_process.state() != QProcess::NotRunning
        && (m_runningFile != helpFile() || (m_unanswered > 0 && m_sentAt.hasExpired(m_answerTimeoutMs))))
        stop();
    // Also true for a process that ended by itself or has never run; start() returns before the
    // process is running.
    if (m_process.state() == QProcess::NotRunning) {
        m_runningFile = helpFile();
        m_unanswered = 0;
        // The file is remembered so that a later setHelpFile() is noticed at the next call.
        m_process.start(m_program, {m_runningFile});
    }
    // Written once the process runs; lost, like the call, if it cannot start.
    m_process.write(helpRequestLine(request));
    // The timer starts only when the count goes from 0 to 1, so it measures the oldest call still
    // unanswered.
    if (m_unanswered++ == 0)
        m_sentAt.start();
}

void HelpProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The quit line and the closed standard input both ask the process to end.
    m_process.write(helpRequestLine({HelpRequest::Kind::Quit}));
    m_process.closeWriteChannel();
    // A process that hangs gets no second chance.
    if (m_unanswered > 0 && m_sentAt.hasExpired(m_answerTimeoutMs))
        m_process.kill();
    if (!m_process.waitForFinished(kQuitWaitMs)) {
        m_process.kill();
        m_process.waitForFinished(kQuitWaitMs);
    }
}

void HelpProcess::readAnswers()
{
    while (m_process.canReadLine()) {
        // Each line answers one call; with 2 unanswered, the first line leaves 1 and restarts the
        // timer for the next call, the second leaves 0. Extra lines never take the count below 0.
        if (m_unanswered > 0 && --m_unanswered > 0)
            m_sentAt.start();
        // Only whole lines are read; a partial line waits for the next readyReadStandardOutput.
        // trimmed() drops the line feed.
        emit answered(QString::fromUtf8(m_process.readLine()).trimmed());
    }
}

QString HelpProcess::programFor(const QString &executablePath)
{
    const QFileInfo executable(executablePath);
    const QDir folder = executable.absoluteDir();
    const QString beside = folder.filePath(kProgramName);
    if (QFileInfo::exists(beside))
        return beside;
    if (folder.dirName() == QLatin1String("bin")) {
        // cleanPath folds "bin/.." away, so the result is the prefix's libexec folder followed by
        // the program name.
        const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral("../libexec/kestrun/")) + u'/' + kProgramName);
        if (QFileInfo::exists(installed))
            return installed;
    }
    // Returned even when missing; start() then fails and the constructor's handler logs it.
    return beside;
}

QString HelpProcess::defaultProgram()
{
    return programFor(QCoreApplication::applicationFilePath());
}
