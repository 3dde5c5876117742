// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

// The system calls through which writeWholeFile puts the bytes on disk: the real ones
// unless a caller passes others (tests make a write fail at a chosen byte, or the flush).
struct WholeFileCalls {
    std::function<ssize_t(int fd, const void *data, std::size_t size)> write = ::write;
    std::function<int(int fd)> fsync = ::fsync;
};

// Writes a whole file through a temporary file in the same folder that replaces the
// target only once it is complete and on disk: every write and the flush are checked, the
// file is flushed to disk before the rename and its folder after it. A failed write
// removes the temporary file and leaves the previous content byte for byte.
//
// A symbolic link stays a link: the chain of links is followed to its end (a relative
// link from its own folder), and the file there is replaced, or created when the chain
// ends at a name that does not exist. Only a regular file is replaced: a folder, device,
// named pipe or socket at the end of the chain is refused. The temporary file's name
// fits the folder's name length whatever the length of the target's name.
//
// Before writing, removes the stale temporary files of earlier saves in that folder
// (removeStaleTemporaryFiles).
// Throws kestrun::Error "Cannot create file "<full path>". <system's reason>".
void writeWholeFile(const QString &path, const QByteArray &bytes, const WholeFileCalls &calls = {});

// A save that was killed (power cut, crash, kill -9) leaves its temporary file behind.
// Removes those left in the folder where writeWholeFile(path) writes, as
// kestrun::removeStaleTemporaryFiles does: only Kestrun's own, unchanged for an hour and
// held by no save under way (a save holds a lock on its temporary file until it ends, and
// a killed process holds none). Never fails: what cannot be removed stays.
void removeStaleTemporaryFiles(const QString &path);

// Why a file of this kind (a stat() mode) is no file to read or replace as a whole, in the
// system's words where it has them ("Is a directory"); empty for a regular file.
QString notARegularFileReason(mode_t mode);
