// SPDX-License-Identifier: MIT
#include "store/projectfailure.h"

#include <sqlite3.h>

#include <algorithm>

namespace kestrun {

std::string damageInPlainWords(std::string_view answer)
{
    // The answer lists faults a line each, under a heading of the database they are in
    // ("*** in database main ***"); the first fault says enough.
    std::string_view fault;
    // Takes the first line that is neither empty nor a "***" heading as the fault; an empty
    // answer, or one of headings only, leaves `fault` empty, and the function then returns an
    // empty string.
    for (std::size_t start = 0; start < answer.size();) {
        // `find` gives npos for a last line with no newline, and `min` clamps that to the size, so
        // the last line is still read; `start = end + 1` then passes the size and ends the loop.
        const std::size_t end = std::min(answer.find('\n', start), answer.size());
        const std::string_view line = answer.substr(start, end - start);
        if (!line.empty() && !line.starts_with("***")) {
            fault = line;
            break;
        }
        start = end + 1;
    }
    // The run of digits right after `after` in the fault: for "Page 6: btreeInitPage() returns
    // error code 11" and "Page ", it scans from the '6' to the ':' and gives "6". It gives an
    // empty string when `after` is absent or no digit follows it.
    const auto number = [&](std::string_view after) -> std::string {
        std::size_t at = fault.find(after);
        if (at == std::string_view::npos)
            return {};
        at += after.size();
        const std::size_t end = std::min(fault.find_first_not_of("0123456789", at), fault.size());
        return std::string(fault.substr(at, end - at));
    };
    // Tested first, so a fault that mentions an index is worded as such even when it also names a
    // page.
    if (fault.find("index") != std::string_view::npos)
        return "an index does not match the records";
    // `find` is case-sensitive, so both spellings are tried, and only one followed by a page
    // number counts.
    if (const std::string page = number("Page "); !page.empty())
        return "damage in page " + page + " of the file";
    if (const std::string page = number("page "); !page.empty())
        return "damage in page " + page + " of the file";
    if (fault.find("Freelist") != std::string_view::npos || fault.find("never used") != std::string_view::npos)
        return "damage in its list of free space";
    // Any other fault gives an empty string, as the header promises.
    return {};
}

ProjectFileError projectFailure(const std::filesystem::path &path, const sqlite::SqliteError &error, Attempt attempt)
{
    using Reason = ProjectFileError::Reason;
    const bool opening = attempt == Attempt::Open;
    const std::string cannotOpen = "Cannot open the project " + quoted(path) + ": ";
    const std::string why = error.what();
    // Each case picks a Reason and words the message by the attempt: opening prefixes
    // `cannotOpen`, a change ends with "the change was not saved".
    switch (error.primary()) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        // SQLite's own words ("database disk image is malformed") tell the user nothing more.
        return {Reason::Damaged, opening ? cannotOpen + "the file is damaged and cannot be read"
                                         : "The project " + quoted(path)
                                               + " is damaged and cannot be read: the change was not saved"};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Reason::InUse, opening ? cannotOpen + "another program is using it"
                                       : "The project " + quoted(path)
                                             + " is in use by another program: the change was not saved"};
    case SQLITE_READONLY:
        // Only here and in the default case does SQLite's own text (`why`) reach the message.
        return {Reason::ReadOnly, opening ? cannotOpen + "it cannot be written (" + why + ")"
                                          : "The project " + quoted(path)
                                                + " cannot be written: the change was not saved"};
    // Unlisted codes split by the attempt: Unreadable for opening, WriteFailed for a change.
    default:
        return opening ? ProjectFileError(Reason::Unreadable, cannotOpen + why)
                       : ProjectFileError(Reason::WriteFailed,
                                          "The change to the project " + quoted(path) + " could not be saved: " + why);
    }
}

} // namespace kestrun
