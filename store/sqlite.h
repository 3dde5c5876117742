// SPDX-License-Identifier: MIT
#pragma once

#include "core/error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A small owner of the SQLite C library's objects: a connection, a prepared statement
// with bound values, a transaction. Every failure throws SqliteError with SQLite's
// extended result code, so that callers can tell a damaged file from a full disk.
namespace kestrun::sqlite {

class SqliteError : public Error {
public:
    SqliteError(int code, const std::string &message) : Error(message), m_code(code) {}
    int code() const noexcept { return m_code; }   // the extended result code
    int primary() const noexcept { return m_code & 0xff; }

private:
    int m_code;
};

class Statement;

// One connection to one file, closed when the object ends.
class Database {
public:
    enum class Access { ReadOnly, ReadWrite, Create };

    // Opens the file without following URIs; Create makes an empty database when the
    // file does not exist. Extended result codes are on.
    Database(const std::filesystem::path &path, Access access);
    ~Database();
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Runs SQL text of one or more statements that take no values (schema steps, pragmas).
    void execute(std::string_view sql);
    Statement prepare(std::string_view sql) const;

    // The first column of the first row of a statement without values (a pragma's answer).
    std::optional<std::string> queryText(std::string_view sql) const;
    std::int64_t queryInteger(std::string_view sql) const;

    std::int64_t lastInsertRowId() const;
    int changes() const;
    void setBusyTimeout(int milliseconds);

    sqlite3 *handle() const { return m_db; }

private:
    void close() noexcept;
    sqlite3 *m_db = nullptr;
};

// A prepared statement; values bound by position from 1. Each call to step() moves to the
// next row; run() steps a statement that returns no rows to its end. Reset before reuse.
class Statement {
public:
    Statement(sqlite3 *db, std::string_view sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&) = delete;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bindNull(int index);
    Statement &bind(int index, std::int64_t value);
    Statement &bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement &bind(int index, double value);
    Statement &bind(int index, std::string_view text); // copied by SQLite
    Statement &bind(int index, const char *text) { return bind(index, std::string_view(text)); }
    Statement &bind(int index, const std::string &text) { return bind(index, std::string_view(text)); }
    // An empty optional binds NULL.
    template <typename T>
    Statement &bind(int index, const std::optional<T> &value)
    {
        return value ? bind(index, *value) : bindNull(index);
    }

    // true while a row is available.
    bool step();
    void run();
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::optional<double> optionalReal(int column) const;
    std::string text(int column) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

// BEGIN IMMEDIATE (the write lock taken at once, so a change never fails half way for a
// lock) or a deferred read; ROLLBACK when it ends without commit().
class Transaction {
public:
    enum class Kind { Read, Write };

    explicit Transaction(Database &db, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_open = true;
};

// SQLite's own words for a result code ("database disk image is malformed").
std::string resultText(int code);

} // namespace kestrun::sqlite
