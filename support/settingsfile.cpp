// SPDX-License-Identifier: MIT
#include "support/settingsfile.h"

#include "support/wholefile.h"

#include "core/error.h"
#include "core/textencoding.h"
#include "fileio/filedescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString absolutePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

[[noreturn]] void fail(const char *what, const QString &path, const QString &reason)
{
    const QString message = QStringLiteral("%1 \"%2\". %3").arg(QString::fromLatin1(what), absolutePath(path), reason);
    throw kestrun::Error(message.toStdString());
}

[[noreturn]] void cannotOpen(const QString &path, const QString &reason)
{
    fail("Cannot open file", path, reason);
}

[[noreturn]] void cannotOpen(const QString &path, int error)
{
    // The system's own words, as a failed write gives them.
    cannotOpen(path, QString::fromLocal8Bit(std::strerror(error)));
}

[[noreturn]] void tooLarge(const QString &path)
{
    cannotOpen(path, QStringLiteral("It is larger than %1 MiB, the most a settings file may hold")
                         .arg(SettingsFile::kLargestFile / (1024 * 1024)));
}

// The whole file, or what it holds up to one byte past the largest size taken.
QByteArray readAll(const QString &path, int fd)
{
    QByteArray bytes;
    for (;;) {
        const qsizetype size = bytes.size();
        const qsizetype room = std::min<qsizetype>(64 * 1024, SettingsFile::kLargestFile + 1 - size);
        if (room <= 0)
            return bytes;
        bytes.resize(size + room);
        const ssize_t got = ::read(fd, bytes.data() + size, std::size_t(room));
        if (got < 0 && errno == EINTR) {
            bytes.resize(size);
            continue;
        }
        if (got < 0)
            cannotOpen(path, errno);
        bytes.resize(size + got);
        if (got == 0)
            return bytes;
    }
}

} // namespace

bool SettingsFile::isValidUtf8(std::string_view bytes)
{
    return kestrun::isValidUtf8(bytes);
}

std::string SettingsFile::textFromBytes(std::string_view bytes)
{
    return kestrun::textFromBytes(bytes);
}

bool SettingsFile::isMarkedUtf16(std::string_view bytes)
{
    return kestrun::isMarkedUtf16(bytes);
}

std::optional<std::string> SettingsFile::textFromUtf16(std::string_view bytes)
{
    return kestrun::textFromUtf16(bytes);
}

IniDocument SettingsFile::read() const
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        // No file of that name, or a file where a folder of the path should be.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        cannotOpen(m_path, errno);
    }
    // A named pipe would wait for a writer, a device could be endless: neither is opened.
    if (const QString reason = notARegularFileReason(status.st_mode); !reason.isEmpty())
        cannotOpen(m_path, reason);
    if (status.st_size > kLargestFile)
        tooLarge(m_path);
    // Without waiting even if the name was swapped for a pipe since; checked again once open.
    const kestrun::FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen())
        cannotOpen(m_path, errno);
    if (::fstat(file.get(), &status) != 0)
        cannotOpen(m_path, errno);
    if (const QString reason = notARegularFileReason(status.st_mode); !reason.isEmpty())
        cannotOpen(m_path, reason);
    const QByteArray bytes = readAll(m_path, file.get());
    if (bytes.size() > kLargestFile)
        tooLarge(m_path);

    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (isMarkedUtf16(view)) {
        const std::optional<std::string> text = textFromUtf16(view);
        if (!text)
            cannotOpen(m_path, QStringLiteral("It is marked as UTF-16 text but is not valid UTF-16"));
        return IniDocument::parse(*text);
    }
    return IniDocument::parse(textFromBytes(view));
}

void SettingsFile::write(const IniDocument &document) const
{
    const std::string text = document.serialize();
    // The user's configuration folder of an installed copy may not exist yet.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    writeWholeFile(m_path, QByteArray(text.data(), static_cast<qsizetype>(text.size())), m_calls);
}
