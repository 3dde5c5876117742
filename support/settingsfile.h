// SPDX-License-Identifier: MIT
#pragma once

#include "support/inidocument.h"
#include "support/wholefile.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The settings file on disk, read and written whole as an IniDocument.
//
// The file is 8-bit text: written as UTF-8 with CR LF lines and no byte-order mark; read
// line by line as UTF-8 where the line's bytes are valid UTF-8, otherwise byte for byte as
// Windows-1252 (the code page of files written by the Windows program). A file that an
// editor saved as UTF-16 with a byte-order mark (either byte order) is read too, and
// written back as 8-bit text. Writing goes through a temporary file in the same folder
// that replaces the file only when complete and on disk, so a failed write leaves the
// previous content as it was; the calls given are the ones that write and flush it.
class SettingsFile {
public:
    explicit SettingsFile(QString path, WholeFileCalls calls = {}) : m_path(std::move(path)), m_calls(std::move(calls)) {}

    const QString &path() const { return m_path; }

    // A settings file is kilobytes; anything larger is no settings file.
    static constexpr qint64 kLargestFile = 4 * 1024 * 1024;

    // A missing file reads as an empty document. Throws kestrun::Error
    // "Cannot open file "<path>". <reason>" when the file exists but cannot be read: no
    // regular file (a folder, device or named pipe, which is never opened in a way that
    // could wait), larger than kLargestFile, or marked as UTF-16 but not valid UTF-16.
    // Reading changes nothing on disk: the temporary files of killed saves beside it are
    // left to the next save and to the program's start (removeStaleTemporaryFiles).
    IniDocument read() const;
    // Throws kestrun::Error "Cannot create file "<path>". <reason>" when the file cannot
    // be written; the file keeps its previous content then.
    void write(const IniDocument &document) const;

    // The file's bytes as UTF-8 text, each line decoded alone (a leading UTF-8 byte-order
    // mark is dropped).
    static std::string textFromBytes(std::string_view bytes);
    static bool isValidUtf8(std::string_view bytes);
    // UTF-16 text that opens with its byte-order mark (FF FE little endian, FE FF big
    // endian) as UTF-8 text without the mark; nothing when the bytes are no such text or
    // not valid UTF-16 as a whole (an odd number of bytes, a surrogate without its pair).
    static bool isMarkedUtf16(std::string_view bytes);
    static std::optional<std::string> textFromUtf16(std::string_view bytes);

private:
    QString m_path;
    WholeFileCalls m_calls;
};
