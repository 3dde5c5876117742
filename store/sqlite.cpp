// SPDX-License-Identifier: MIT
#include "store/sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace kestrun::sqlite {

namespace {

// With a connection, the code and message come from its last error (extended codes, once enabled),
// not from `code`. Without one, they come from `code`'s generic text.
[[noreturn]] void fail(sqlite3 *db, int code)
{
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    throw SqliteError(extended, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

void check(sqlite3 *db, int code)
{
    if (code != SQLITE_OK)
        fail(db, code);
}

// The last return is reached only for a value outside the enum, which opens read-only.
int openFlags(Database::Access access)
{
    switch (access) {
    case Database::Access::ReadOnly: return SQLITE_OPEN_READONLY;
    case Database::Access::ReadWrite: return SQLITE_OPEN_READWRITE;
    case Database::Access::Create: return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    return SQLITE_OPEN_READONLY;
}

} // namespace

std::string resultText(int code)
{
    return sqlite3_errstr(code);
}

// sqlite3_open_v2 may hand back a handle even on failure. Its message is copied before close()
// frees it, and close() is needed because a throwing constructor runs no destructor.
Database::Database(const std::filesystem::path &path, Access access)
{
    // A private cache and no shared memory: one connection per file, owned here.
    const int code = sqlite3_open_v2(path.c_str(), &m_db, openFlags(access) | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
    if (code != SQLITE_OK) {
        const int extended = m_db ? sqlite3_extended_errcode(m_db) : code;
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
        close();
        throw SqliteError(extended, message);
    }
    // After this, the connection's error codes are extended ones, which fail passes on.
    sqlite3_extended_result_codes(m_db, 1);
}

Database::~Database()
{
    close();
}

Database::Database(Database &&other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

// close() releases this connection before taking the other's; the other is left null, so its own
// close does nothing.
Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

// Setting m_db to null makes a second close, as after a move or in the destructor, do nothing.
void Database::close() noexcept
{
    // Every Statement ends before its Database, so close_v2 never has to defer.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// sqlite3_exec needs a terminating zero, hence the copy. It runs every statement in the text, as a
// schema step holds several.
void Database::execute(std::string_view sql)
{
    const std::string text(sql);
    check(m_db, sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, nullptr));
}

Statement Database::prepare(std::string_view sql) const
{
    return Statement(m_db, sql);
}

// No row and a NULL value both give nullopt.
std::optional<std::string> Database::queryText(std::string_view sql) const
{
    Statement statement(m_db, sql);
    if (!statement.step() || statement.isNull(0))
        return std::nullopt;
    return statement.text(0);
}

// No row gives 0.
std::int64_t Database::queryInteger(std::string_view sql) const
{
    Statement statement(m_db, sql);
    return statement.step() ? statement.integer(0) : 0;
}

std::int64_t Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

void Database::setBusyTimeout(int milliseconds)
{
    check(m_db, sqlite3_busy_timeout(m_db, milliseconds));
}

// The length is passed, so `sql` need not end in a zero byte. A failure to prepare throws from
// here.
Statement::Statement(sqlite3 *db, std::string_view sql) : m_db(db)
{
    check(m_db, sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), 0, &m_statement, nullptr));
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

// The moved-from statement keeps its connection but no statement, and finalizing a null statement
// does nothing.
Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_statement(std::exchange(other.m_statement, nullptr))
{
}

Statement &Statement::bindNull(int index)
{
    check(m_db, sqlite3_bind_null(m_statement, index));
    return *this;
}

Statement &Statement::bind(int index, std::int64_t value)
{
    check(m_db, sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    check(m_db, sqlite3_bind_double(m_statement, index, value));
    return *this;
}

Statement &Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT has SQLite copy the text, so the view may end as soon as this returns.
    check(m_db, sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

bool Statement::step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The statement's own code is in the connection's error after a failed step.
    sqlite3_reset(m_statement);
    fail(m_db, code);
}

// Steps past every row, then resets and clears the bindings, so the statement is ready for another
// run but each parameter has to be bound again.
void Statement::run()
{
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

std::optional<double> Statement::optionalReal(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return real(column);
}

// A NULL column gives empty text. The length comes from sqlite3_column_bytes, called after
// sqlite3_column_text, so zero bytes inside the text are kept.
std::string Statement::text(int column) const
{
    const auto *text = sqlite3_column_text(m_statement, column);
    if (!text)
        return {};
    return {reinterpret_cast<const char *>(text), static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
}

// BEGIN IMMEDIATE takes the write lock at once, waiting up to the busy timeout, instead of at the
// first write.
Transaction::Transaction(Database &db, Kind kind) : m_db(db)
{
    m_db.execute(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    // A failed statement may have ended the transaction already; nothing to undo then.
    if (!sqlite3_get_autocommit(m_db.handle()))
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// m_open is cleared only once COMMIT succeeds; if it throws, the destructor still rolls back.
void Transaction::commit()
{
    m_db.execute("COMMIT");
    m_open = false;
}

} // namespace kestrun::sqlite
