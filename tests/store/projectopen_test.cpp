// SPDX-License-Identifier: MIT
#include "store/projectfile.h"

#include "core/progressentries.h"
#include "store/projectfailure.h"
#include "store/schema.h"
#include "storetestsupport.h"
#include "tests/core/progresstestdata.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrun {
namespace {

using namespace progresstest;
using Reason = ProjectFileError::Reason;
using storetest::Snapshot;
using storetest::TempFolder;
namespace fs = std::filesystem;

// A project of a few pages: 400 entries, so that damage in its middle hits a table.
void makeProject(const fs::path &path)
{
    // Each of the 400 entries copies joints(1, 40) and changes only its date and note. The note's
    // text adds bytes to every row, and all entries go to the crew that create made, in a single
    // addEntries call.
    ProjectFile project = ProjectFile::create(path, crewStart());
    std::vector<ProgressEntry> entries;
    // Day 1 gets kMay1 + 0 and day 400 gets kMay1 + 399. That is why a later entry dated kMay1 +
    // 400 is the next day.
    for (int day = 1; day <= 400; ++day) {
        ProgressEntry e = joints(1, 40);
        e.date = kMay1 + (day - 1);
        e.note = "Shift " + std::to_string(day) + ": welding as planned, no hold-ups";
        entries.push_back(e);
    }
    project.addEntries(project.firstCrew().id, entries);
}

// A plain SQLite file holding only what the given SQL creates. It has no project schema, and no
// application id unless the SQL sets one, as the OtherApplication case does.
void makeDatabase(const fs::path &path, const std::string &sql)
{
    sqlite::Database db(path, sqlite::Database::Access::Create);
    db.execute(sql);
}

// Replaces bytes.size() bytes from offset onward, so the file keeps its length while offset +
// bytes.size() stays within it. An offset beyond the end makes std::string::replace throw
// std::out_of_range.
void overwrite(const fs::path &path, std::size_t offset, const std::string &bytes)
{
    std::string content = storetest::fileBytes(path);
    content.replace(offset, bytes.size(), bytes);
    storetest::writeBytes(path, content);
}

// A full current project whose user_version alone is rewritten. Its tables are those of the
// current version while the file claims an older one, and the refusals expect open to see that
// mismatch.
void setVersion(const fs::path &path, int version)
{
    makeProject(path);
    sqlite::Database db(path, sqlite::Database::Access::ReadWrite);
    db.execute("PRAGMA user_version = " + std::to_string(version));
}

// One way a file must fail to open. make builds it at the path, reason is the expected
// ProjectFileError reason, and says must occur somewhere in what().
struct RefusalCase {
    const char *name;
    std::function<void(const fs::path &)> make;
    Reason reason;
    const char *says; // a part of the message
};

// gtest calls PrintTo to show a parameter in its output. Printing just the name keeps the
// std::function member out of failure messages.
void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class Refusals : public testing::TestWithParam<RefusalCase> {};

// Each row becomes a test of its own, named after its name field by the generator in
// INSTANTIATE_TEST_SUITE_P.
const RefusalCase kRefusals[] = {
    {"Csv", [](const fs::path &p) { storetest::writeBytes(p, "date,time,kp\n2024-05-01,18:00,10.5\n"); },
     Reason::NotAProject, "it is not a Kestrun project"},
    {"EmptyFile", [](const fs::path &p) { storetest::writeBytes(p, ""); }, Reason::NotAProject,
     "it is not a Kestrun project"},
    {"OtherDatabase", [](const fs::path &p) { makeDatabase(p, "CREATE TABLE customer (name TEXT)"); },
     Reason::NotAProject, "it is not a Kestrun project"},
    {"OtherApplication",
     [](const fs::path &p) { makeDatabase(p, "PRAGMA application_id = 1234; CREATE TABLE crew (name TEXT)"); },
     Reason::NotAProject, "it is not a Kestrun project"},
    {"Newer",
     [](const fs::path &p) {
         // currentVersion() + 1 is the first version this code cannot know. It is set on an
         // otherwise whole project, so only the version decides the refusal.
         makeProject(p);
         sqlite::Database db(p, sqlite::Database::Access::ReadWrite);
         db.execute("PRAGMA user_version = " + std::to_string(schema::currentVersion() + 1));
     },
     Reason::Newer, "it was written by a newer version of Kestrun"},
    // Bytes of the second page (the first of the tables) overwritten.
    {"DamagedPage", [](const fs::path &p) { makeProject(p); overwrite(p, 4096 + 8, std::string(600, '\x5a')); },
     Reason::Damaged, "the file is damaged and cannot be read (damage in page "},
    // Cut off after a few pages: the header still counts the rest.
    {"Truncated",
     [](const fs::path &p) {
         // 3 * 4096 = 12288 bytes. On a longer file, resize_file drops everything past the third
         // page.
         makeProject(p);
         fs::resize_file(p, 3 * 4096);
     },
     Reason::Damaged, "the file is damaged"},
    {"Folder", [](const fs::path &p) { fs::create_directory(p); }, Reason::NotAProject,
     "it is not a Kestrun project"},
    // A version set back by hand: the upgrade would meet tables it holds already.
    {"VersionSetBackTo0", [](const fs::path &p) { setVersion(p, 0); }, Reason::Damaged,
     "the file is damaged (it holds the table \"crew\", which its version (0) does not have)"},
    {"VersionSetBackTo1", [](const fs::path &p) { setVersion(p, 1); }, Reason::Damaged,
     "the file is damaged (it holds the table \"plan\", which its version (1) does not have)"},
    {"VersionSetBackTo2", [](const fs::path &p) { setVersion(p, 2); }, Reason::Damaged,
     "the file is damaged (it holds the table \"milestone\", which its version (2) does not have)"},
    // A table dropped by hand: the project would fail at the first change that needs it.
    {"TableMissing",
     [](const fs::path &p) {
         // The dropped table leaves user_version at the current one, so the version promises a
         // table the file no longer holds.
         makeProject(p);
         sqlite::Database db(p, sqlite::Database::Access::ReadWrite);
         db.execute("DROP TABLE milestone");
     },
     Reason::Damaged, "the file is damaged (it lacks the table \"milestone\" of its version"},
};

// Each case builds its file and snapshots it, then requires open to throw. The checks cover the
// reason, the quoted path, the case's phrase and the absence of SQLite's raw wording, and also
// confirm that neither the file nor a journal beside it was written.
TEST_P(Refusals, NamedAndNeverWritten)
{
    TempFolder folder;
    const fs::path path = folder / "line.kestrun";
    // For the Folder case, Snapshot::of gives empty bytes and the folder's own modification time,
    // so the comparison at the end still checks something.
    GetParam().make(path);
    const Snapshot before = Snapshot::of(path);
    try {
        // The returned ProjectFile is discarded. Reaching the FAIL line means open accepted the
        // file.
        ProjectFile::open(path);
        FAIL() << "opened";
    } catch (const ProjectFileError &error) {
        EXPECT_EQ(error.reason(), GetParam().reason) << error.what();
        const std::string message = error.what();
        // The path must appear inside double quotes, exactly as path.string() spells it.
        EXPECT_NE(message.find("\"" + path.string() + "\""), std::string::npos) << message;
        // Some expected phrases stop short, such as DamagedPage's "(damage in page " without its
        // number, so find matches them as a prefix of the detail.
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
        // SQLite's own words (its headings, function names and error codes) are no help.
        for (const char *raw : {"***", "error code", "btree", "malformed", "database disk image"})
            EXPECT_EQ(message.find(raw), std::string::npos) << message;
    }
    // The bytes and the nanosecond modification time are unchanged, and no -journal file exists,
    // so the refusal wrote nothing.
    EXPECT_EQ(Snapshot::of(path), before);
    EXPECT_FALSE(fs::exists(path.string() + "-journal"));
}

// The generator gives names such as ProjectFile/Refusals.NamedAndNeverWritten/Truncated.
INSTANTIATE_TEST_SUITE_P(ProjectFile, Refusals, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// The database's own check answers in its own terms; the user reads where the damage is.
TEST(ProjectFileOpen, DamageInPlainWords)
{
    // answer is text as SQLite's integrity check may give it. words is what damageInPlainWords
    // must turn it into, and an empty words means no detail at all.
    const struct {
        const char *answer;
        const char *words;
    } cases[] = {
        {"*** in database main ***\nPage 6: btreeInitPage() returns error code 11", "damage in page 6 of the file"},
        {"*** in database main ***\nTree 4 page 4 cell 0: invalid page number 9999", "damage in page 4 of the file"},
        {"row 3 missing from index sqlite_autoindex_entry_1", "an index does not match the records"},
        {"wrong # of entries in index sqlite_autoindex_entry_1", "an index does not match the records"},
        {"*** in database main ***\nFreelist: size is 3 but should be 2", "damage in its list of free space"},
        // Nothing plain to say: no detail rather than SQLite's.
        {"NULL value in entry.date", ""},
        {"", ""},
    };
    // The page named is the one the damage is in. "Tree 4 page 4 cell 0: invalid page number 9999"
    // must give page 4, not the 9999 the line also holds.
    for (const auto &c : cases)
        EXPECT_EQ(damageInPlainWords(c.answer), c.words) << c.answer;
}

TEST(ProjectFileOpen, MissingFile)
{
    // The check after the catch shows that open neither creates nor leaves a file at the missing
    // path.
    TempFolder folder;
    try {
        ProjectFile::open(folder / "gone.kestrun");
        FAIL();
    } catch (const ProjectFileError &error) {
        EXPECT_EQ(error.reason(), Reason::Missing);
    }
    EXPECT_FALSE(fs::exists(folder / "gone.kestrun"));
}

// A project is made with its crew; a file that lost it (a hand edit, damage SQLite's check
// cannot see) is refused as damaged wherever the crew is asked for, and left as it is.
TEST(ProjectFileOpen, ProjectWithoutACrewIsDamaged)
{
    TempFolder folder;
    const fs::path path = folder / "line.kestrun";
    // create leaves the crew that crewStart() describes. Deleting it with raw SQL gives a file
    // that SQLite reads as whole but that breaks the project's own rule.
    ProjectFile::create(path, crewStart());
    {
        sqlite::Database db(path, sqlite::Database::Access::ReadWrite);
        db.execute("DELETE FROM crew");
    }
    const Snapshot before = Snapshot::of(path);
    // open itself succeeds. The missing crew is only found when it is asked for, so each of the
    // three calls below must throw on its own.
    const ProjectFile project = ProjectFile::open(path);
    // Each call is paired with its name so that a failure says which call gave a crew.
    const std::vector<std::pair<const char *, std::function<void()>>> asks{
        {"firstCrew", [&] { project.firstCrew(); }},
        {"crews", [&] { project.crews(); }},
        {"read", [&] { project.read(); }},
    };
    for (const auto &[name, ask] : asks) {
        try {
            ask();
            ADD_FAILURE() << name << " gave a crew";
        } catch (const ProjectFileError &error) {
            EXPECT_EQ(error.reason(), Reason::Damaged) << name;
            // The message is compared whole, not by a part of it as in the refusals.
            EXPECT_EQ(std::string(error.what()), "The project \"" + path.string() + "\" is damaged: it has no crew")
                << name;
        }
    }
    EXPECT_EQ(Snapshot::of(path), before);
}

// Read-only: opened for reading, every change refused with a message, the file as it was.
// Run as a user whom permissions stop.
std::string readOnlyChecks(const fs::path &path, const char *reasonSays)
{
    // The result is a string, not assertions, so it can cross the pipe back from the child process
    // that asUnprivileged uses under root. Each failure appends "what; ", and an empty result
    // means all checks passed.
    const Snapshot before = Snapshot::of(path);
    std::string failures;
    const auto fail = [&](const std::string &what) { failures += what + "; "; };
    // open must succeed despite the permissions, by opening for reading only.
    ProjectFile project = ProjectFile::open(path);
    if (!project.isReadOnly())
        fail("not read-only");
    if (project.readOnlyReason().find(reasonSays) == std::string::npos)
        fail("reason: " + project.readOnlyReason());
    // 400 is the count makeProject writes. front() requires at least one crew.
    if (project.read().crews.front().entries.size() != 400)
        fail("entries not read");
    try {
        // The change must be refused with Reason::ReadOnly and a message naming the path.
        project.addEntry(project.firstCrew().id, joints(1, 1));
        fail("a change was accepted");
    } catch (const ProjectFileError &error) {
        if (error.reason() != Reason::ReadOnly || std::string(error.what()).find(path.string()) == std::string::npos)
            fail(std::string("change refused with ") + error.what());
    }
    if (!(Snapshot::of(path) == before))
        fail("the file changed");
    if (fs::exists(path.string() + "-journal"))
        fail("a journal was left");
    return failures;
}

TEST(ProjectFileOpen, ReadOnlyFile)
{
    TempFolder folder;
    const fs::path path = folder / "line.kestrun";
    makeProject(path);
    // All three classes get read permission only. The owner and root could still write, which is
    // why the checks run through asUnprivileged.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(storetest::asUnprivileged([&] { return readOnlyChecks(path, "the file cannot be written"); }), "");
}

TEST(ProjectFileOpen, ReadOnlyFolder)
{
    // The file may be written, but a change needs its journal beside it.
    TempFolder folder;
    const fs::path inner = folder / "dvd";
    fs::create_directory(inner);
    const fs::path path = inner / "line.kestrun";
    makeProject(path);
    // The file itself is writable for everyone, so only its folder can stop the change.
    fs::permissions(path, fs::perms::all);
    // The folder keeps read and execute for all, so the file can still be found and opened, but
    // nothing can be created beside it.
    fs::permissions(inner, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                               | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(storetest::asUnprivileged([&] { return readOnlyChecks(path, "its folder cannot be written"); }), "");
}

TEST(ProjectFileOpen, ReadOnlyFileThatNeedsWritingIsRefused)
{
    TempFolder folder;
    // The file is built at version 1 and carries the application id, so it counts as an older
    // project, not a foreign one. It would need the upgrade, which writes.
    const fs::path older = folder / "older.kestrun";
    {
        sqlite::Database db(older, sqlite::Database::Access::Create);
        schema::upgrade(db, 1);
        db.execute("PRAGMA application_id = " + std::to_string(schema::kApplicationId));
    }
    const fs::path cutShort = folder / "cut.kestrun";
    makeProject(cutShort);
    // A 512-byte -journal file is left beside an otherwise whole project.
    storetest::writeBytes(cutShort.string() + "-journal", std::string(512, '\x01'));
    // Only the two project files are made read-only, not the journal.
    for (const fs::path &path : {older, cutShort})
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string result = storetest::asUnprivileged([&] {
        std::string failures;
        for (const fs::path &path : {older, cutShort}) {
            const Snapshot before = Snapshot::of(path);
            try {
                ProjectFile::open(path);
                failures += path.filename().string() + " opened; ";
            } catch (const ProjectFileError &error) {
                // Any reason other than ReadOnly is reported with its message. Refusing is the
                // expected outcome.
                if (error.reason() != Reason::ReadOnly)
                    failures += error.what();
            }
            if (!(Snapshot::of(path) == before))
                failures += path.filename().string() + " changed; ";
        }
        return failures;
    });
    EXPECT_EQ(result, "");
}

TEST(ProjectFileOpen, WriteAheadLogReturnsToARollbackJournal)
{
    // Another program switched the file to write-ahead logging: Kestrun's files are one
    // file with a rollback journal, which read-only media can take.
    TempFolder folder;
    const fs::path path = folder / "line.kestrun";
    makeProject(path);
    {
        sqlite::Database db(path, sqlite::Database::Access::ReadWrite);
        // queryText returns the mode now in effect, so "wal" proves the switch took.
        ASSERT_EQ(db.queryText("PRAGMA journal_mode = WAL"), "wal");
    }
    {
        // The scope closes the project before the file is checked with a separate read-only
        // connection.
        ProjectFile project = ProjectFile::open(path);
        ProgressEntry next = joints(1, 40);
        next.date = kMay1 + 400; // the day after the last
        project.addEntry(1, next);
    }
    sqlite::Database db(path, sqlite::Database::Access::ReadOnly);
    // "delete" is SQLite's default rollback journal mode. Together with the missing -wal file, it
    // shows that open or the change undid the switch.
    EXPECT_EQ(db.queryText("PRAGMA journal_mode"), "delete");
    EXPECT_FALSE(fs::exists(path.string() + "-wal"));
}

// A file as an earlier Kestrun left it, with what that version could hold.
void makeAtVersion(const fs::path &path, int version)
{
    // Upgrades only to the given version, then inserts rows of the form that version held.
    sqlite::Database db(path, sqlite::Database::Access::Create);
    schema::upgrade(db, version);
    db.execute("PRAGMA application_id = " + std::to_string(schema::kApplicationId));
    db.execute("INSERT INTO crew (name, start_date, start_time, start_kp, start_field_joint, pipe_length, direction) "
               "VALUES ('Welding', '2024-05-01', '06:00', 10, 1000, 12.5, 1)");
    db.execute("INSERT INTO entry (crew_id, date, time, joints, loss_reason) VALUES (1, '2024-05-01', '18:00', 40, "
               "'Weather')");
    // The plan table exists from version 2 onward, which the VersionSetBackTo1 case relies on as
    // well, so version 1 files get no plan.
    if (version >= 2)
        db.execute("INSERT INTO plan (crew_id, set_at, baseline_date, baseline_time, baseline_kp, baseline_field_joint, "
                   "beading_time, pipe_length, delay_days, delay_hours, calendar_enabled, day_start, day_end, "
                   "work_days) VALUES (1, '2024-04-30T12:00:00', '2024-05-01', '06:00', 10, 1000, 30, 12.5, 0, 0, "
                   "0, '06:00', '18:00', 'Mon,Tue,Wed,Thu,Fri,Sat')");
}

class Upgrade : public testing::TestWithParam<int> {};

TEST_P(Upgrade, FromEveryEarlierVersion)
{
    const int version = GetParam();
    TempFolder folder;
    const fs::path path = folder / "old.kestrun";
    makeAtVersion(path, version);
    {
        // open must upgrade the file in place, and the reads and changes below then go through the
        // upgraded schema.
        ProjectFile project = ProjectFile::open(path);
        const ProjectContents contents = project.read();
        ASSERT_EQ(contents.crews.size(), 1u);
        EXPECT_EQ(contents.crews[0].crew.start, crewStart());
        ASSERT_EQ(contents.crews[0].entries.size(), 1u);
        EXPECT_EQ(contents.crews[0].entries[0].entry.joints, 40);
        // A version-1 file had no plan table, so it must read back with no plans.
        EXPECT_EQ(contents.crews[0].plans.size(), version >= 2 ? 1u : 0u);
        // What the later steps brought works.
        project.setPlan(1, contents.crews[0].plans.empty() ? ProgressPlan{kMay1, jobParameterDefaults(), {}}
                                                            : contents.crews[0].plans[0].plan);
        // Milestones belong to a later step (VersionSetBackTo2 names the table), so this also
        // proves that step ran on old files.
        project.addMilestone({"River", 12, MilestoneKind::Crossing, std::nullopt});
        project.addEntry(1, joints(2, 50));
    }
    sqlite::Database db(path, sqlite::Database::Access::ReadOnly);
    EXPECT_EQ(schema::fileVersion(db), schema::currentVersion());
    EXPECT_EQ(db.queryText("PRAGMA integrity_check"), "ok");
    // Two entries: the one written at the old version and the one added after the upgrade.
    EXPECT_EQ(db.queryInteger("SELECT count(*) FROM entry"), 2);
}

// Range's upper end is excluded, so the current version itself, which needs no upgrade, is not a
// case.
INSTANTIATE_TEST_SUITE_P(ProjectFile, Upgrade, testing::Range(1, schema::currentVersion()));

TEST(Schema, StepsAreAppliedOnceEach)
{
    TempFolder folder;
    sqlite::Database db(folder / "p.kestrun", sqlite::Database::Access::Create);
    // upgrade with a target stops there. Without one it goes to the current version, and the
    // second plain call must find nothing left to do.
    schema::upgrade(db, 2);
    EXPECT_EQ(schema::fileVersion(db), 2);
    schema::upgrade(db);
    schema::upgrade(db);
    EXPECT_EQ(schema::fileVersion(db), schema::currentVersion());
    // loss_reason must hold exactly 5 rows. A step that ran again could add its rows a second
    // time.
    EXPECT_EQ(db.queryInteger("SELECT count(*) FROM loss_reason"), 5);
    // Foreign keys hold in every step's tables.
    db.execute("PRAGMA foreign_keys = ON");
    // No crew with id 7 exists, because no crew was inserted, so the key from entry to crew must
    // reject the row.
    EXPECT_THROW(db.execute("INSERT INTO entry (crew_id, date, time, joints) VALUES (7, '2024-05-01', '18:00', 1)"),
                 sqlite::SqliteError);
    // Likewise, no plan with id 7 exists, so the plan_holiday row is rejected.
    EXPECT_THROW(db.execute("INSERT INTO plan_holiday (plan_id, date) VALUES (7, '2024-05-01')"), sqlite::SqliteError);
}

} // namespace
} // namespace kestrun
