// SPDX-License-Identifier: MIT
#pragma once

#include "core/error.h"

#include <filesystem>
#include <string>

namespace kestrun {

// A path as the messages about files show it: in double quotes.
inline std::string quoted(const std::filesystem::path &path)
{
    return "\"" + path.string() + "\"";
}

// Why a project file could not be opened, created or changed. The message names the
// file and says what happened in the user's words.
class ProjectFileError : public Error {
public:
    enum class Reason {
        Missing,     // no such file
        Unreadable,  // the system refused to read it (permissions)
        NotAProject, // not SQLite, or SQLite without Kestrun's application id
        Newer,       // written by a newer Kestrun
        Damaged,     // the database's own check failed
        ReadOnly,    // a change to a file opened read-only, or one that needs writing first
        InUse,       // another program holds the file locked
        WriteFailed, // the change could not be written (a full disk, an I/O error)
        Exists,      // a new project over an existing file
        NameTooLong, // a new project's name leaves no room for the journal's beside it
    };

    ProjectFileError(Reason reason, const std::string &message) : Error(message), m_reason(reason) {}
    Reason reason() const noexcept { return m_reason; }

private:
    Reason m_reason;
};

} // namespace kestrun
