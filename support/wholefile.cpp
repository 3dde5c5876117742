// SPDX-License-Identifier: MIT
#include "support/wholefile.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

// The temporary file of a save: "." (hidden), as much of the target's name as fits, then
// this marker and random letters. The marker is what tells a stale one as Kestrun's own.
constexpr std::string_view kMarker = ".kestrun-tmp-";
constexpr int kRandomLetters = 8;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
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

// The longest start of name that has at most size bytes and ends on a whole UTF-8
// character (a file name cut inside a character would show as garbage).
QByteArray startOf(const QByteArray &name, qsizetype size)
{
    if (name.size() <= size)
        return name;
    qsizetype end = std::max<qsizetype>(size, 0);
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.left(end);
}

// A name for the temporary file of target in the folder, no longer than the folder allows.
QByteArray temporaryName(int folder, const QByteArray &target)
{
    std::random_device random;
    long longest = ::fpathconf(folder, _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    const qsizetype fixed = 1 + qsizetype(kMarker.size()) + kRandomLetters;
    QByteArray name = '.' + startOf(target, qsizetype(longest) - fixed);
    name += QByteArray(kMarker.data(), qsizetype(kMarker.size()));
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    for (int i = 0; i < kRandomLetters; ++i)
        name += kLetters[letter(random)];
    return name;
}

// The open folder a save writes into; closed when it ends.
class Folder {
public:
    explicit Folder(const QByteArray &path) : m_fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The temporary file, created new in the folder and locked while the save runs (so no
// clean-up takes it for stale); removed unless released after the rename.
class TemporaryFile {
public:
    TemporaryFile(int folder, const QByteArray &target) : m_folder(folder)
    {
        do {
            m_name = temporaryName(folder, target);
            m_fd = ::openat(folder, m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        } while (m_fd < 0 && errno == EEXIST);
        m_created = m_fd >= 0;
        if (m_created)
            (void)::flock(m_fd, LOCK_EX | LOCK_NB);
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_created && !m_released)
            ::unlinkat(m_folder, m_name.constData(), 0);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool created() const { return m_created; }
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
    int m_folder;
    QByteArray m_name;
    int m_fd = -1;
    bool m_created = false;
    bool m_released = false;
};

bool isStale(const struct stat &status)
{
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
    return std::chrono::system_clock::now() - changed >= kStaleTemporaryAge;
}

void removeStaleIn(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        struct stat status {};
        // Only regular files are opened: a pipe or device of such a name is left unopened.
        if (!isWholeFileTemporaryName(name) || ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(status.st_mode))
            continue;
        const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A save under way holds its lock; a killed one's lock went with its process.
        const bool remove = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
            && isStale(status) && (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK);
        if (remove)
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}

} // namespace

bool isWholeFileTemporaryName(const QByteArray &name)
{
    const qsizetype marker = name.size() - kRandomLetters - qsizetype(kMarker.size());
    if (!name.startsWith('.') || marker < 1
        || std::string_view(name.constData() + marker, kMarker.size()) != kMarker)
        return false;
    return std::all_of(name.cend() - kRandomLetters, name.cend(),
                       [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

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
    const Folder folder(folderPath);
    if (folder.fd() >= 0)
        removeStaleIn(folder.fd());
}

void writeWholeFile(const QString &path, const QByteArray &bytes, const WholeFileCalls &calls)
{
    QByteArray folderPath, name;
    splitPath(endOfLinks(path), folderPath, name);
    // Everything from here on names the file from its folder: a path as long as the
    // system allows still leaves room for the temporary file's.
    const Folder folder(folderPath);
    if (folder.fd() < 0)
        cannotCreate(path, errno);
    removeStaleIn(folder.fd());

    struct stat existing {};
    const bool exists = ::fstatat(folder.fd(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    // Only a file is replaced: a device, pipe or folder of that name is no document.
    if (exists && !S_ISREG(existing.st_mode))
        cannotCreate(path, notARegularFileReason(existing.st_mode));
    // A file the user may not write is not replaced behind its back.
    if (exists && ::faccessat(folder.fd(), name.constData(), W_OK, 0) != 0)
        cannotCreate(path, errno);

    TemporaryFile temporary(folder.fd(), name);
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
    if (::renameat(folder.fd(), temporary.name(), folder.fd(), name.constData()) != 0)
        cannotCreate(path, errno);
    temporary.release();
    // The folder's own entry is flushed so that the rename survives a power cut. Some file
    // systems cannot flush a folder; the file itself is already on disk then.
    (void)calls.fsync(folder.fd());
}
