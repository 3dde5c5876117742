// SPDX-License-Identifier: MIT
#include "store/projectfailure.h"

#include <sqlite3.h>

namespace kestrun {

ProjectFileError projectFailure(const std::filesystem::path &path, const sqlite::SqliteError &error, Attempt attempt)
{
    using Reason = ProjectFileError::Reason;
    const bool opening = attempt == Attempt::Open;
    const std::string cannotOpen = "Cannot open the project " + quoted(path) + ": ";
    const std::string why = error.what();
    switch (error.primary()) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {Reason::Damaged, opening ? cannotOpen + "the file is damaged (" + why + ")"
                                         : "The project " + quoted(path) + " is damaged (" + why + ")"};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Reason::InUse, opening ? cannotOpen + "another program is using it"
                                       : "The project " + quoted(path)
                                             + " is in use by another program: the change was not saved"};
    case SQLITE_READONLY:
        return {Reason::ReadOnly, opening ? cannotOpen + "it cannot be written (" + why + ")"
                                          : "The project " + quoted(path)
                                                + " cannot be written: the change was not saved"};
    default:
        return opening ? ProjectFileError(Reason::Unreadable, cannotOpen + why)
                       : ProjectFileError(Reason::WriteFailed,
                                          "The change to the project " + quoted(path) + " could not be saved: " + why);
    }
}

} // namespace kestrun
