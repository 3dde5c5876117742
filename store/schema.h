// SPDX-License-Identifier: MIT
#pragma once

#include "store/sqlite.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The project file's schema: numbered steps, each taking the file from the version
// before it to its own. A file carries its version in PRAGMA user_version and is marked
// as a Kestrun project by PRAGMA application_id. Steps are never edited once released:
// a change to the schema is a new step at the end.
namespace kestrun::schema {

// "Kstn" in the header's application id field.
inline constexpr std::int32_t kApplicationId = 0x4B73746E;

struct Step {
    int version;
    std::string_view sql;
};

extern const std::array<Step, 3> kSteps;

// The version this program writes and reads.
int currentVersion();

// Applies the steps after the file's version up to `target`, each in a transaction of
// its own that also sets user_version: a failure leaves the file at the last whole step.
void upgrade(sqlite::Database &db, int target);
inline void upgrade(sqlite::Database &db) { upgrade(db, currentVersion()); }

int fileVersion(const sqlite::Database &db);

// Whether the file's tables are those of its version: every table that the steps up to
// it make is there, and none that a later step makes. Nothing when they are; otherwise
// what does not fit, in the user's words. A version set back by hand would have the
// upgrade fail on a table it holds already (and one set forward, read a table it lacks).
std::optional<std::string> tablesMismatch(const sqlite::Database &db, int version);
std::int32_t fileApplicationId(const sqlite::Database &db);

} // namespace kestrun::schema
