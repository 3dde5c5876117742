// SPDX-License-Identifier: MIT
#pragma once

#include "support/helprequest.h"
#include "support/helpsystem.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>

// The help calls answered by the help window in a process of its own, as a platform's
// help viewer runs: the help process (kestrun-help) reads the help file with chmlib, so
// a damaged file or a fault in chmlib ends that process and its window, never the
// program. The process starts at the first call, gets the help file's path as its
// argument and each call as a line on its standard input (HelpRequest), and answers
// each with a line on its standard output. A call after the process has ended starts
// it again, and so does a call while the process has left an earlier call unanswered
// for longer than the answer timeout (it hangs). The process ends when the HelpProcess
// goes, and also when the program dies without saying so: its standard input then
// closes.
class HelpProcess : public QObject, public HelpSystem {
    Q_OBJECT

public:
    // program: the help process's executable; empty: defaultProgram().
    explicit HelpProcess(QString helpFile = {}, QString program = {}, QObject *parent = nullptr);
    ~HelpProcess() override;

    void showContents() override;
    void showDefaultTopic() override;
    void showContext(int context) override;

    QString program() const { return m_program; }
    // How long the help process may leave a call unanswered before the next call replaces
    // it; 5 seconds unless set.
    void setAnswerTimeout(int ms) { m_answerTimeoutMs = ms; }
    // The running help process's id, 0 when none runs.
    qint64 processId() const;

    // kestrun-help beside the executable at executablePath, or, for an executable in
    // <prefix>/bin, <prefix>/libexec/kestrun/kestrun-help; failing both, the path beside.
    static QString programFor(const QString &executablePath);
    static QString defaultProgram(); // for the running program

signals:
    // A line that the help process wrote after a call: "shown <object path>" when it
    // shows a topic, "message <text>" when it shows a message instead.
    void answered(const QString &line);
    // The help process ended; crashed when it did not end by itself (a fault, a kill).
    void ended(bool crashed);

private:
    void send(const HelpRequest &request);
    void stop();
    void readAnswers();

    QString m_program;
    QString m_runningFile;
    QProcess m_process;
    int m_answerTimeoutMs = 5000;
    int m_unanswered = 0;
    QElapsedTimer m_sentAt;
};
