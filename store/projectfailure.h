// SPDX-License-Identifier: MIT
#pragma once

#include "store/projectfileerror.h"
#include "store/sqlite.h"

#include <filesystem>
#include <string>

// How the project file words what SQLite reports, for opening a file and for a change.
namespace kestrun {

enum class Attempt {
    Open,   // opening the file, reading it first
    Change, // a change the user made
};

// The refusal for an SQLite failure: its result code tells a damaged file, one another
// program holds and one that cannot be written apart; the message names the file and
// says what became of the attempt.
ProjectFileError projectFailure(const std::filesystem::path &path, const sqlite::SqliteError &error, Attempt attempt);

} // namespace kestrun
