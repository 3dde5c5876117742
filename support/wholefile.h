// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <cstddef>
#include <functional>

// Writes a whole file through a temporary file in the same folder that replaces the
// target only once it is complete and on disk: every write and the flush are checked, the
// file is flushed to disk before the rename and its folder after it. A failed write
// removes the temporary file and leaves the previous content byte for byte.
// Throws kestrun::Error "Cannot create file "<full path>". <system's reason>".
void writeWholeFile(const QString &path, const QByteArray &bytes);

// The system calls through which writeWholeFile puts the bytes on disk. Tests replace them
// with ScopedWholeFileCalls to make a write fail at a chosen byte, or the flush fail.
struct WholeFileCalls {
    std::function<ssize_t(int fd, const void *data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
};

// Replaces the calls for its lifetime; the previous ones come back when it ends.
class ScopedWholeFileCalls {
public:
    explicit ScopedWholeFileCalls(WholeFileCalls calls);
    ~ScopedWholeFileCalls();
    ScopedWholeFileCalls(const ScopedWholeFileCalls &) = delete;
    ScopedWholeFileCalls &operator=(const ScopedWholeFileCalls &) = delete;

private:
    WholeFileCalls m_previous;
};

