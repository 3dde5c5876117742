// SPDX-License-Identifier: MIT
#include "helpviewer/requestreader.h"

#include <QSocketNotifier>

#include <cerrno>

#include <unistd.h>

namespace {

// A request line is a few bytes; a longer one is no request, and is dropped unread.
constexpr qsizetype kMaxLineBytes = 256;

} // namespace

RequestReader::RequestReader(int fd, QObject *parent)
    : QObject(parent), m_fd(fd), m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &RequestReader::readAvailable);
}

void RequestReader::readAvailable()
{
    char buffer[4096];
    const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        m_notifier->setEnabled(false);
        emit inputClosed();
        return;
    }
    m_pending.append(buffer, got);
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
