// SPDX-License-Identifier: MIT
#include "support/settingsfile.h"

#include "support/wholefile.h"

#include "core/error.h"
#include "fileio/filedescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 from 0x80 to 0x9F; the five bytes the code page leaves undefined map to
// the C1 controls of the same value, as Windows itself converts them.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

void appendUtf8(std::string &text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string fromWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80 && b <= 0x9F)
            appendUtf8(text, kWindows1252High[b - 0x80]);
        else
            appendUtf8(text, b);
    }
    return text;
}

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
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

std::string SettingsFile::textFromBytes(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (isValidUtf8(bytes))
        return std::string(bytes);
    // Decoded line by line, so one value typed under Windows-1252 (a delay reason) does
    // not turn the UTF-8 of every other line into mojibake. Line ends are ASCII, so a
    // split never cuts a UTF-8 sequence.
    std::string text;
    text.reserve(bytes.size() * 2);
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size() - 1) + 1;
        const std::string_view line = bytes.substr(0, end);
        text += isValidUtf8(line) ? std::string(line) : fromWindows1252(line);
        bytes.remove_prefix(end);
    }
    return text;
}

bool SettingsFile::isMarkedUtf16(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

std::optional<std::string> SettingsFile::textFromUtf16(std::string_view bytes)
{
    if (!isMarkedUtf16(bytes) || bytes.size() % 2 != 0)
        return std::nullopt;
    const bool bigEndian = bytes[0] == '\xFE';
    const auto unit = [&](std::size_t i) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u < 0xD800 || u > 0xDFFF) {
            appendUtf8(text, u);
            continue;
        }
        // A high surrogate followed by a low one; anything else is broken text.
        if (u > 0xDBFF || i + 2 >= bytes.size())
            return std::nullopt;
        const char16_t low = unit(i + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return std::nullopt;
        appendUtf8(text, 0x10000 + (char32_t(u - 0xD800) << 10 | char32_t(low - 0xDC00)));
        i += 2;
    }
    return text;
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
