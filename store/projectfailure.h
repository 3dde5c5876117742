// SPDX-License-Identifier: MIT
#pragma once

#include "store/projectfileerror.h"
#include "store/sqlite.h"

#include <filesystem>
#include <string>
#include <string_view>

// How the project file words what SQLite reports, for opening a file and for a change.
namespace kestrun {

enum class Attempt {
    Open,   // opening the file, reading it first
    Change, // a change the user made
};

// The refusal for an SQLite failure: its result code tells a damaged file, one another
// program holds and one that cannot be written apart; the message names the file and
// says what became of the attempt.
// What the database's own check (PRAGMA quick_check) found, in the user's words, from
// its answer ("*** in database main ***\nPage 6: btreeInitPage() returns error code 11"
// is "damage in page 6 of the file"); empty where there is nothing plain to say. Never
// SQLite's own text, which names its functions.
std::string damageInPlainWords(std::string_view answer);

ProjectFileError projectFailure(const std::filesystem::path &path, const sqlite::SqliteError &error, Attempt attempt);

} // namespace kestrun
