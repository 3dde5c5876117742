// SPDX-License-Identifier: MIT
// Opening and making project files: the refusals come before SQLite writes anything.
#include "store/projectfile.h"

#include "core/progressentries.h"

#include "fileio/filedescriptor.h"
#include "fileio/temporaryfile.h"
#include "store/projectfailure.h"
#include "store/projectrows.h"
#include "store/schema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

namespace kestrun {

namespace {

using Reason = ProjectFileError::Reason;
namespace fs = std::filesystem;

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kUserVersionOffset = 60;
constexpr std::size_t kApplicationIdOffset = 68;
constexpr int kBusyTimeoutMs = 5000;

std::string cannotOpen(const fs::path &path, const std::string &why)
{
    return "Cannot open the project " + quoted(path) + ": " + why;
}

// The fields of the database header that decide whether the file is ours to open.
struct FileHeader {
    bool sqlite = false;
    std::int32_t userVersion = 0;
    std::int32_t applicationId = 0;
};

std::int32_t bigEndian32(const std::array<char, kHeaderSize> &bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<std::int32_t>(value);
}

// Read with the system's own calls, never through SQLite, so that a file that is not
// ours is looked at and nothing more.
FileHeader readHeader(const fs::path &path)
{
    const FileDescriptor file = FileDescriptor::openForReading(path.c_str());
    if (!file.isOpen())
        throw ProjectFileError(Reason::Unreadable, cannotOpen(path, std::strerror(errno)));
    std::array<char, kHeaderSize> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ProjectFileError(Reason::Unreadable, cannotOpen(path, std::strerror(errno)));
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    FileHeader header;
    header.sqlite = got == kHeaderSize && std::string_view(bytes.data(), kSqliteMagic.size()) == kSqliteMagic;
    if (header.sqlite) {
        header.userVersion = bigEndian32(bytes, kUserVersionOffset);
        header.applicationId = bigEndian32(bytes, kApplicationIdOffset);
    }
    return header;
}

// Refuses a file that is not a Kestrun project of a version this program reads.
void checkHeader(const fs::path &path, const FileHeader &header)
{
    if (!header.sqlite || header.applicationId != schema::kApplicationId)
        throw ProjectFileError(Reason::NotAProject,
                               "Cannot open " + quoted(path) + ": it is not a Kestrun project");
    if (header.userVersion > schema::currentVersion())
        throw ProjectFileError(Reason::Newer,
                               cannotOpen(path, "it was written by a newer version of Kestrun (file version "
                                                    + std::to_string(header.userVersion) + ", this version reads up to "
                                                    + std::to_string(schema::currentVersion()) + ")"));
}

// The longest name a project may have in its folder: its rollback journal, named after
// it with "-journal", has to fit the folder's name length too.
std::size_t longestProjectName(const fs::path &folder)
{
    const FileDescriptor opened = FileDescriptor::openFolder(folder.c_str());
    const std::size_t longest = opened.isOpen() ? longestName(opened.get()) : NAME_MAX;
    return longest - kJournalSuffix.size();
}

std::string nameTooLong(const fs::path &path)
{
    return "its name is " + std::to_string(path.filename().string().size()) + " bytes long, and a project's name may "
           "have at most " + std::to_string(longestProjectName(path.parent_path())) + ": SQLite keeps a journal beside "
           "it, named after it with \"" + std::string(kJournalSuffix) + "\" added";
}

bool hasRoomForJournal(const fs::path &path)
{
    return path.filename().string().size() <= longestProjectName(path.parent_path());
}

// Why a change could not be written to the file: empty when it can be. A change needs
// the file and its folder (for the rollback journal) writable, and a name that leaves
// room for the journal's.
std::string whyReadOnly(const fs::path &path)
{
    const fs::path folder = path.parent_path();
    const std::string why = ::access(path.c_str(), W_OK) != 0     ? "the file cannot be written"
                            : ::access(folder.c_str(), W_OK) != 0 ? "its folder cannot be written"
                            : !hasRoomForJournal(path)            ? nameTooLong(path)
                                                                  : std::string();
    if (why.empty())
        return {};
    return "The project " + quoted(path) + " is open for reading only: " + why;
}

// A rollback journal left by a program that ended in the middle of a change: SQLite
// takes one whose first byte is not zero as the record of a change to undo.
bool hasHotJournal(const fs::path &path)
{
    const FileDescriptor journal = FileDescriptor::openForReading((path.string() + std::string(kJournalSuffix)).c_str());
    char first = 0;
    return journal.isOpen() && ::read(journal.get(), &first, 1) == 1 && first != 0;
}

// A rollback journal beside the file (one file, readable from read-only media), synced
// at every commit; foreign keys checked.
void configure(sqlite::Database &db, bool writable)
{
    db.setBusyTimeout(kBusyTimeoutMs);
    db.execute("PRAGMA foreign_keys = ON");
    if (!writable)
        return;
    // Another program may have left the file in write-ahead mode.
    if (db.queryText("PRAGMA journal_mode") != "delete")
        db.execute("PRAGMA journal_mode = DELETE");
    db.execute("PRAGMA synchronous = FULL");
}

// The database's own check of its pages and indexes, reading only.
void checkIntact(const fs::path &path, const sqlite::Database &db)
{
    const auto answer = db.queryText("PRAGMA quick_check(1)");
    if (answer == "ok")
        return;
    const std::string detail = damageInPlainWords(answer.value_or(""));
    throw ProjectFileError(Reason::Damaged, cannotOpen(path, "the file is damaged and cannot be read"
                                                                 + (detail.empty() ? "" : " (" + detail + ")")));
}

} // namespace

ProjectFile::ProjectFile(std::filesystem::path path, sqlite::Database db, std::string readOnlyReason)
    : m_path(std::move(path)), m_db(std::move(db)), m_readOnlyReason(std::move(readOnlyReason))
{
}

ProjectFile ProjectFile::open(const std::filesystem::path &given)
{
    const fs::path path = fs::absolute(given);
    std::error_code error;
    if (!fs::exists(path, error))
        throw ProjectFileError(Reason::Missing, cannotOpen(path, "there is no such file"));
    if (!fs::is_regular_file(path, error))
        throw ProjectFileError(Reason::NotAProject, "Cannot open " + quoted(path) + ": it is not a Kestrun project");
    checkHeader(path, readHeader(path));

    std::string readOnly = whyReadOnly(path);
    if (!readOnly.empty() && hasHotJournal(path))
        throw ProjectFileError(Reason::ReadOnly,
                               cannotOpen(path, "a change to it was cut short and has to be undone, but the file "
                                                "cannot be written"));
    try {
        sqlite::Database db(path, readOnly.empty() ? sqlite::Database::Access::ReadWrite
                                                   : sqlite::Database::Access::ReadOnly);
        configure(db, readOnly.empty());
        // The first read undoes a change cut short (a hot journal): the header is read
        // again through SQLite afterwards.
        checkIntact(path, db);
        const FileHeader header{true, schema::fileVersion(db), schema::fileApplicationId(db)};
        checkHeader(path, header);
        if (const auto mismatch = schema::tablesMismatch(db, header.userVersion))
            throw ProjectFileError(Reason::Damaged, cannotOpen(path, "the file is damaged (" + *mismatch + ")"));
        if (header.userVersion < schema::currentVersion()) {
            if (!readOnly.empty())
                throw ProjectFileError(Reason::ReadOnly,
                                       cannotOpen(path, "it was written by an earlier version of Kestrun and has to "
                                                        "be brought up to date, but the file cannot be written"));
            schema::upgrade(db);
        }
        return ProjectFile(path, std::move(db), std::move(readOnly));
    } catch (const sqlite::SqliteError &failure) {
        throw projectFailure(path, failure, Attempt::Open);
    }
}

ProjectFile ProjectFile::create(const std::filesystem::path &given, const CrewStart &start, bool replace,
                                const std::function<void(ProjectFile &)> &fill)
{
    const fs::path path = fs::absolute(given);
    const auto cannotCreate = [&](Reason reason, const std::string &why) {
        return ProjectFileError(reason, "Cannot create the project " + quoted(path) + ": " + why);
    };
    std::error_code error;
    if (!replace && fs::exists(path, error))
        throw cannotCreate(Reason::Exists, "a file of that name exists");
    if (const auto fault = crewStartFault(start))
        throw cannotCreate(Reason::WriteFailed, "the crew's start cannot be used: " + *fault);
    const FileDescriptor folder = FileDescriptor::openFolder(path.parent_path().c_str());
    if (!folder.isOpen())
        throw cannotCreate(Reason::WriteFailed, std::strerror(errno));
    if (!hasRoomForJournal(path))
        throw cannotCreate(Reason::NameTooLong, nameTooLong(path));
    removeStaleTemporaryFiles(folder.get());

    // The project is built under a temporary name in the same folder (one with room for
    // its own journal, and locked so no clean-up takes it while it is built) and takes its
    // name only when complete. Created as any new file is (the user's umask applies).
    const std::string name = path.filename().string();
    TemporaryFile temporary(folder.get(), name, 0666, kJournalSuffix.size());
    if (!temporary.created())
        throw cannotCreate(Reason::WriteFailed, std::strerror(errno));
    const fs::path built = path.parent_path() / temporary.name();
    try {
        {
            sqlite::Database db(built, sqlite::Database::Access::ReadWrite);
            configure(db, true);
            schema::upgrade(db);
            sqlite::Transaction transaction(db);
            db.execute("PRAGMA application_id = " + std::to_string(schema::kApplicationId));
            auto insert = db.prepare(rows::kInsertCrew);
            insert.bind(1, kFirstCrewName);
            rows::bindCrewStart(insert, 2, start);
            insert.run();
            transaction.commit();
            if (fill) {
                // Under the temporary name, but named as it will be in any message.
                ProjectFile building(path, std::move(db), {});
                fill(building);
            }
        }
        // link() will not replace a file that appeared meanwhile; rename() replaces. After
        // a link the temporary name goes when the temporary file does.
        const int moved = replace ? ::renameat(folder.get(), temporary.name().c_str(), folder.get(), name.c_str())
                                  : ::linkat(folder.get(), temporary.name().c_str(), folder.get(), name.c_str(), 0);
        if (moved != 0)
            throw cannotCreate(errno == EEXIST ? Reason::Exists : Reason::WriteFailed,
                               errno == EEXIST ? "a file of that name exists" : std::strerror(errno));
        if (replace)
            temporary.keep();
        ::fsync(folder.get());
    } catch (const sqlite::SqliteError &failure) {
        throw cannotCreate(Reason::WriteFailed, failure.what());
    }
    // Closed before the project is opened under its name: closing a descriptor of a file
    // drops every POSIX lock this process holds on it, SQLite's included.
    temporary.close();
    return open(path);
}

} // namespace kestrun
