// SPDX-License-Identifier: MIT
#pragma once

#include "support/helprequest.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// Reads the program's requests, one a line, from a file descriptor (the help process's
// standard input, a pipe from the program) as they come, without blocking the window.
// The end of the input means the program is gone, also when it died without a word.
class RequestReader : public QObject {
    Q_OBJECT

public:
    explicit RequestReader(int fd, QObject *parent = nullptr);

signals:
    void requested(const HelpRequest &request);
    void inputClosed();

private:
    // Splits what came into lines and raises the requests among them.
    void take(const QByteArray &chunk);

    int m_fd;
    QByteArray m_pending;
    QSocketNotifier *m_notifier = nullptr;
};
