// SPDX-License-Identifier: MIT
#pragma once
// Writes that fail as a full or broken disk makes them fail, for the tests of safe writes.

#include "support/wholefile.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include <unistd.h>

// Calls for writeWholeFile (and whatever writes through it) that take the first
// failAtByte bytes, then fail every further write with error (an errno value); with
// failAtByte negative, every write succeeds and the flush fails with error instead.
inline WholeFileCalls failingWholeFileCalls(qint64 failAtByte, int error)
{
    WholeFileCalls calls;
    if (failAtByte < 0) {
        calls.fsync = [error](int) {
            errno = error;
            return -1;
        };
        return calls;
    }
    auto taken = std::make_shared<qint64>(0);
    calls.write = [taken, failAtByte, error](int fd, const void *data, std::size_t size) -> ssize_t {
        const qint64 room = failAtByte - *taken;
        if (room <= 0) {
            errno = error;
            return -1;
        }
        // A short write first, as a file system does when it fills up mid-buffer.
        const ssize_t written = ::write(fd, data, std::min<std::size_t>(size, std::size_t(room)));
        if (written > 0)
            *taken += written;
        return written;
    };
    return calls;
}
