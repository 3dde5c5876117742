// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

namespace kestrun {

// An open file descriptor, closed when its owner ends. Empty (-1) when an open failed:
// errno then still says why.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor &&other) noexcept;
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const noexcept { return m_fd; }
    bool isOpen() const noexcept { return m_fd >= 0; }
    // Closes it now, with close()'s answer: a delayed write error may show only there.
    int close() noexcept;
    // Hands the descriptor on to an owner of another kind (fdopendir).
    int release() noexcept { return std::exchange(m_fd, -1); }

    // A folder opened for the calls that name files from it (openat and the like).
    static FileDescriptor openFolder(const char *path) noexcept;
    static FileDescriptor openForReading(const char *path) noexcept;

private:
    int m_fd = -1;
};

} // namespace kestrun
