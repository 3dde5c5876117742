// SPDX-License-Identifier: MIT
#include "support/wholefile.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WholeFileCalls systemCalls()
{
    return {[](int fd, const void *data, std::size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::fsync(fd); }};
}

WholeFileCalls &currentCalls()
{
    static WholeFileCalls calls = systemCalls();
    return calls;
}

[[noreturn]] void cannotCreate(const QString &path, int error)
{
    // strerror's own words: "No space left on device", never "Unknown error".
    throw kestrun::Error(QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                  QString::fromLocal8Bit(std::strerror(error)))
                             .toStdString());
}

// The temporary file: removed unless released after the rename.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString &target)
        : m_name(QFile::encodeName(target) + QByteArrayLiteral(".XXXXXX"))
    {
        m_fd = ::mkstemp(m_name.data());
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_released)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }
    const char *name() const { return m_name.constData(); }
    // Closes the file, reporting the error a delayed write may only show here.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }
    void release() { m_released = true; }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_released = false;
};

// The folder's own entry is flushed so that the rename survives a power cut. Some file
// systems cannot flush a folder; the file itself is already on disk then.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)currentCalls().fsync(fd);
    ::close(fd);
}

} // namespace

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    // A symbolic link stays a link: the file it points to is the one replaced.
    const QFileInfo info(path);
    const QString file = info.isSymLink() ? info.symLinkTarget() : path;
    const QByteArray target = QFile::encodeName(file);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // A file the user may not write is not replaced behind its back.
    if (exists && S_ISREG(existing.st_mode) && ::access(target.constData(), W_OK) != 0)
        cannotCreate(path, errno);

    TemporaryFile temporary(file);
    if (temporary.fd() < 0)
        cannotCreate(path, errno);

    // The new file gets the old one's permissions, or those a newly created file gets.
    mode_t mode = 0;
    if (exists && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(temporary.fd(), mode) != 0)
        cannotCreate(path, errno);

    const WholeFileCalls &calls = currentCalls();
    const char *data = bytes.constData();
    std::size_t remaining = std::size_t(bytes.size());
    while (remaining > 0) {
        const ssize_t written = calls.write(temporary.fd(), data, remaining);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            cannotCreate(path, errno);
        if (written == 0)
            cannotCreate(path, ENOSPC);
        data += written;
        remaining -= std::size_t(written);
    }
    if (calls.fsync(temporary.fd()) != 0)
        cannotCreate(path, errno);
    if (temporary.close() != 0)
        cannotCreate(path, errno);
    if (::rename(temporary.name(), target.constData()) != 0)
        cannotCreate(path, errno);
    temporary.release();
    syncFolder(QFile::encodeName(QFileInfo(file).absolutePath()));
}

ScopedWholeFileCalls::ScopedWholeFileCalls(WholeFileCalls calls) : m_previous(currentCalls())
{
    currentCalls() = std::move(calls);
}

ScopedWholeFileCalls::~ScopedWholeFileCalls()
{
    currentCalls() = std::move(m_previous);
}
