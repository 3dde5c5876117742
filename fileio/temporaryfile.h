// SPDX-License-Identifier: MIT
#pragma once

#include "fileio/filedescriptor.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrun {

// The temporary files Kestrun builds a file in before it takes the file's name (a safe
// write, a new project). Their names are hidden and marked: "." then as much of the
// target's name as fits, ".kestrun-tmp-" and eight random letters and digits, so that one
// a killed program left behind is known for Kestrun's own and nothing else is.

// The longest file name the folder takes (NAME_MAX where the system does not say).
std::size_t longestName(int folder);

// A fresh name for a temporary file of `target` in the folder: at most longestName less
// `reserve` bytes, room for a name another program forms from it (SQLite's journal beside
// a database adds "-journal"). The target's name is cut on a whole UTF-8 character.
std::string temporaryName(int folder, std::string_view target, std::size_t reserve = 0);

// Whether a name is one temporaryName gives, or such a name with "-journal" after it.
bool isTemporaryName(std::string_view name);

// The suffix SQLite gives a database's rollback journal.
inline constexpr std::string_view kJournalSuffix = "-journal";

// A temporary file, created new in the folder and locked while it lives, so that no
// clean-up takes it for a killed program's; removed when it ends unless kept.
class TemporaryFile {
public:
    // Creates the file with `mode` (the umask applies). created() tells whether it was;
    // errno says why not.
    TemporaryFile(int folder, std::string_view target, mode_t mode, std::size_t reserve = 0);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool created() const { return m_created; }
    int fd() const { return m_file.get(); }
    const std::string &name() const { return m_name; }
    // Closes the file (its lock goes with it), with close()'s answer.
    int close() { return m_file.close(); }
    // The file has taken the target's name: there is nothing to remove.
    void keep() { m_kept = true; }

private:
    int m_folder;
    std::string m_name;
    FileDescriptor m_file;
    bool m_created = false;
    bool m_kept = false;
};

// A file that is not changed for this long is no longer being built.
inline constexpr std::chrono::seconds kStaleTemporaryAge = std::chrono::hours(1);

// A write or a creation that was killed (power cut, crash, kill -9) leaves its temporary
// file behind. Removes those in the folder: only files named as temporaryName names them
// (and their journals), regular files owned by this user, unchanged for
// kStaleTemporaryAge and not held by a program still building them (a killed one's lock
// went with it). Never fails: what cannot be removed stays.
void removeStaleTemporaryFiles(int folder);

} // namespace kestrun
