// SPDX-License-Identifier: MIT
#include "helpviewer/requestreader.h"

#include <QSocketNotifier>

#include <cerrno>

#ifdef Q_OS_WIN
#include <QThread>

#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// A request line is a few bytes; a longer one is no request, and is dropped unread.
constexpr qsizetype kMaxLineBytes = 256;

} // namespace

RequestReader::RequestReader(int fd, QObject *parent) : QObject(parent), m_fd(fd)
{
#ifdef Q_OS_WIN
    // Windows has no notifier for pipes: a thread waits on the input and hands each chunk
    // over to this object's thread. It ends with the input, or with the process.
    QThread *waiter = QThread::create([this, fd] {
        char buffer[4096];
        for (;;) {
            const int got = ::_read(fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            const QByteArray chunk(buffer, got);
            QMetaObject::invokeMethod(this, [this, chunk] { take(chunk); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(this, &RequestReader::inputClosed, Qt::QueuedConnection);
    });
    waiter->start();
#else
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[4096];
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (got <= 0) {
            m_notifier->setEnabled(false);
            emit inputClosed();
            return;
        }
        take(QByteArray(buffer, qsizetype(got)));
    });
#endif
}

void RequestReader::take(const QByteArray &chunk)
{
    m_pending.append(chunk);
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (const auto request = parseHelpRequest(line))
            emit requested(*request);
    }
    if (m_pending.size() > kMaxLineBytes)
        m_pending.clear();
}
