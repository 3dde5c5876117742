// SPDX-License-Identifier: MIT
#include "store/schema.h"

#include <set>
#include <string>
#include <vector>

namespace kestrun::schema {

// Dates are ISO text ("2024-05-10"), times "HH:MM" (with seconds and milliseconds only
// where they are not zero), date-times "2024-05-10T18:30:00": locale-free, and readable
// with the sqlite3 shell. Numbers are REAL, exactly the doubles of the program.
constexpr std::array<Step, 3> kSteps{{
    // The progress record: the crews with their start, the loss reasons, the entries.
    {1, R"sql(
CREATE TABLE crew (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    start_date TEXT NOT NULL,
    start_time TEXT NOT NULL,
    start_kp REAL NOT NULL,
    start_field_joint REAL NOT NULL,
    pipe_length REAL NOT NULL CHECK (pipe_length > 0),
    direction INTEGER NOT NULL CHECK (direction IN (1, -1))
);
CREATE TABLE loss_reason (
    name TEXT PRIMARY KEY COLLATE NOCASE,
    position INTEGER NOT NULL
);
INSERT INTO loss_reason (name, position)
    VALUES ('Weather', 1), ('Equipment', 2), ('Access', 3), ('Materials', 4), ('Other', 5);
CREATE TABLE entry (
    id INTEGER PRIMARY KEY,
    crew_id INTEGER NOT NULL REFERENCES crew (id) ON DELETE CASCADE,
    date TEXT NOT NULL,
    time TEXT NOT NULL,
    kp REAL,
    field_joint REAL,
    joints REAL,
    hours_worked REAL,
    hours_lost REAL,
    loss_reason TEXT REFERENCES loss_reason (name) ON UPDATE CASCADE,
    note TEXT NOT NULL DEFAULT '',
    UNIQUE (crew_id, date),
    CHECK (kp IS NOT NULL OR field_joint IS NOT NULL OR joints IS NOT NULL)
);
)sql"},
    // The plans: every version a crew was given, with the calendar of the time.
    {2, R"sql(
CREATE TABLE plan (
    id INTEGER PRIMARY KEY,
    crew_id INTEGER NOT NULL REFERENCES crew (id) ON DELETE CASCADE,
    set_at TEXT NOT NULL,
    baseline_date TEXT NOT NULL,
    baseline_time TEXT NOT NULL,
    baseline_kp REAL NOT NULL,
    baseline_field_joint REAL NOT NULL,
    beading_time REAL NOT NULL CHECK (beading_time > 0),
    pipe_length REAL NOT NULL CHECK (pipe_length > 0),
    delay_days REAL NOT NULL,
    delay_hours REAL NOT NULL,
    delay_reason TEXT NOT NULL DEFAULT '',
    calendar_enabled INTEGER NOT NULL CHECK (calendar_enabled IN (0, 1)),
    day_start TEXT NOT NULL,
    day_end TEXT NOT NULL,
    work_days TEXT NOT NULL
);
CREATE INDEX plan_by_crew ON plan (crew_id, id);
CREATE TABLE plan_holiday (
    plan_id INTEGER NOT NULL REFERENCES plan (id) ON DELETE CASCADE,
    date TEXT NOT NULL,
    PRIMARY KEY (plan_id, date)
) WITHOUT ROWID;
)sql"},
    // The milestones along the line, shared by every crew.
    {3, R"sql(
CREATE TABLE milestone (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    kp REAL NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('crossing', 'valve', 'tie-in', 'test section end', 'other')),
    due TEXT
);
)sql"},
}};

// Every step takes the file one version further, from 1 on.
constexpr bool stepsCountUp()
{
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        if (kSteps[i].version != static_cast<int>(i) + 1)
            return false;
    return true;
}
static_assert(stepsCountUp());

int currentVersion()
{
    return kSteps.back().version;
}

int fileVersion(const sqlite::Database &db)
{
    return static_cast<int>(db.queryInteger("PRAGMA user_version"));
}

std::int32_t fileApplicationId(const sqlite::Database &db)
{
    return static_cast<std::int32_t>(db.queryInteger("PRAGMA application_id"));
}

namespace {

// The tables a step makes: the names after its CREATE TABLEs.
std::vector<std::string> tablesMadeBy(const Step &step)
{
    constexpr std::string_view kCreate = "CREATE TABLE ";
    std::vector<std::string> tables;
    for (std::size_t at = step.sql.find(kCreate); at != std::string_view::npos;
         at = step.sql.find(kCreate, at + kCreate.size())) {
        const std::size_t name = at + kCreate.size();
        tables.emplace_back(step.sql.substr(name, step.sql.find_first_of(" (", name) - name));
    }
    return tables;
}

} // namespace

std::optional<std::string> tablesMismatch(const sqlite::Database &db, int version)
{
    std::set<std::string, std::less<>> held;
    auto statement = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (statement.step())
        held.insert(statement.text(0));
    const std::string itsVersion = "its version (" + std::to_string(version) + ")";
    for (const Step &step : kSteps) {
        for (const std::string &table : tablesMadeBy(step)) {
            const bool due = step.version <= version;
            if (due != held.contains(table))
                return due ? "it lacks the table \"" + table + "\" of " + itsVersion
                           : "it holds the table \"" + table + "\", which " + itsVersion + " does not have";
        }
    }
    return std::nullopt;
}

void upgrade(sqlite::Database &db, int target)
{
    for (const Step &step : kSteps) {
        if (step.version > target)
            break;
        sqlite::Transaction transaction(db);
        // Read inside the transaction: another program may have upgraded the file since.
        if (fileVersion(db) >= step.version)
            continue;
        db.execute(step.sql);
        db.execute("PRAGMA user_version = " + std::to_string(step.version));
        transaction.commit();
    }
}

} // namespace kestrun::schema
