// SPDX-License-Identifier: MIT
#include "fileio/filedescriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace kestrun {

FileDescriptor::~FileDescriptor()
{
    close();
}

// The other object is left at -1, so its destructor closes nothing.
FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    // Without this guard, a self-move would close the descriptor and then take the -1.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

int FileDescriptor::close() noexcept
{
    if (m_fd < 0)
        return 0;
    // The descriptor is set to -1 before ::close, so a second call returns 0 instead of closing
    // the same number again, even when the close failed.
    return ::close(std::exchange(m_fd, -1));
}

FileDescriptor FileDescriptor::openFolder(const char *path) noexcept
{
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    return FileDescriptor(::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FileDescriptor FileDescriptor::openForReading(const char *path) noexcept
{
    return FileDescriptor(::open(path, O_RDONLY | O_CLOEXEC));
}

} // namespace kestrun
