// SPDX-License-Identifier: MIT
#include "support/wholefile.h"

#include "core/error.h"
#include "fileio/filedescriptor.h"
#include "fileio/temporaryfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

[[noreturn]] void cannotCreate(const QString &path, const QString &reason)
{
    throw kestrun::Error(QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason)
                             .toStdString());
}

[[noreturn]] void cannotCreate(const QString &path, int error)
{
    // strerror's own words: "No space left on device", never "Unknown error".
    cannotCreate(path, QString::fromLocal8Bit(std::strerror(error)));
}

// The text of a symbolic link; false when it cannot be read.
bool readLink(const QByteArray &link, QByteArray &text)
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), buffer.data(), std::size_t(buffer.size()));
    if (length < 0)
        return false;
    text = buffer.left(length);
    return true;
}

// The end of the chain of symbolic links that starts at path: the file a write replaces,
// or the name it creates. Throws when a link cannot be read or the chain does not end.
QByteArray endOfLinks(const QString &path)
{
    QByteArray current = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        struct stat status {};
        // Anything but a link (or no file at all) ends the chain; where the folder cannot
        // be searched, creating the file there says so.
        if (::lstat(current.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        if (links == kMostLinks)
            cannotCreate(path, ELOOP);
        QByteArray target;
        if (!readLink(current, target))
            cannotCreate(path, errno);
        // A relative link names a file from the link's own folder.
        const qsizetype slash = current.lastIndexOf('/');
        current = target.startsWith('/') || slash < 0 ? target : current.left(slash + 1) + target;
    }
}

// The folder and the name in it; "name" alone is in the current folder.
void splitPath(const QByteArray &path, QByteArray &folder, QByteArray &name)
{
    const qsizetype slash = path.lastIndexOf('/');
    folder = slash < 0 ? QByteArrayLiteral(".") : slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    name = path.mid(slash + 1);
}


} // namespace

QString notARegularFileReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    if (S_ISFIFO(mode))
        return QStringLiteral("Is a named pipe, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("Is a socket, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("Is a device, not a regular file");
    return QStringLiteral("Is not a regular file");
}

void removeStaleTemporaryFiles(const QString &path)
{
    QByteArray folderPath, name;
    try {
        splitPath(endOfLinks(path), folderPath, name);
    } catch (const kestrun::Error &) {
        return; // a chain of links that does not end: no folder to clean
    }
    const kestrun::FileDescriptor folder = kestrun::FileDescriptor::openFolder(folderPath.constData());
    if (folder.isOpen())
        kestrun::removeStaleTemporaryFiles(folder.get());
}

void writeWholeFile(const QString &path, const QByteArray &bytes, const WholeFileCalls &calls)
{
    QByteArray folderPath, name;
    splitPath(endOfLinks(path), folderPath, name);
    // Everything from here on names the file from its folder: a path as long as the
    // system allows still leaves room for the temporary file's.
    const kestrun::FileDescriptor folder = kestrun::FileDescriptor::openFolder(folderPath.constData());
    if (!folder.isOpen())
        cannotCreate(path, errno);
    kestrun::removeStaleTemporaryFiles(folder.get());

    struct stat existing {};
    const bool exists = ::fstatat(folder.get(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    // Only a file is replaced: a device, pipe or folder of that name is no document.
    if (exists && !S_ISREG(existing.st_mode))
        cannotCreate(path, notARegularFileReason(existing.st_mode));
    // A file the user may not write is not replaced behind its back.
    if (exists && ::faccessat(folder.get(), name.constData(), W_OK, 0) != 0)
        cannotCreate(path, errno);

    kestrun::TemporaryFile temporary(folder.get(), std::string_view(name.constData(), std::size_t(name.size())), 0600);
    if (!temporary.created())
        cannotCreate(path, errno);

    // The new file gets the old one's permissions, or those a newly created file gets.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(temporary.fd(), mode) != 0)
        cannotCreate(path, errno);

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
    if (::renameat(folder.get(), temporary.name().c_str(), folder.get(), name.constData()) != 0)
        cannotCreate(path, errno);
    temporary.keep();
    // The folder's own entry is flushed so that the rename survives a power cut. Some file
    // systems cannot flush a folder; the file itself is already on disk then.
    (void)calls.fsync(folder.get());
}
