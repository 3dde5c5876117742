// SPDX-License-Identifier: MIT
// Making a project file: names as long as the folder allows with room for SQLite's
// journal, and the temporary files of a creation that was killed.
#include "store/projectfile.h"

#include "fileio/temporaryfile.h"
#include "storetestsupport.h"
#include "tests/core/progresstestdata.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

namespace kestrun {
namespace {

using namespace progresstest;
using Reason = ProjectFileError::Reason;
using storetest::age;
using storetest::Snapshot;
using storetest::TempFolder;
namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string nameOfLength(std::size_t bytes)
{
    return std::string(bytes - 8, 'n') + ".kestrun";
}

// Names up to the folder's 255 bytes less the 8 of "-journal" make projects that take
// changes (each writes the journal beside the file); longer ones are refused at once.
TEST(ProjectCreate, LongNamesLeaveRoomForTheJournal)
{
    for (const std::size_t length : {std::size_t(200), std::size_t(226), std::size_t(247)}) {
        TempFolder folder;
        const fs::path path = folder / nameOfLength(length);
        {
            ProjectFile project = ProjectFile::create(path, crewStart());
            EXPECT_FALSE(project.isReadOnly()) << project.readOnlyReason();
            project.addEntry(project.firstCrew().id, joints(1, 40));
        }
        EXPECT_EQ(ProjectFile::open(path).read().crews.front().entries.size(), 1u) << length;
        EXPECT_EQ(namesIn(folder.path()), std::set{path.filename().string()}) << length;
    }
    for (const std::size_t length : {std::size_t(248), std::size_t(255)}) {
        TempFolder folder;
        const fs::path path = folder / nameOfLength(length);
        try {
            ProjectFile::create(path, crewStart());
            ADD_FAILURE() << length << " bytes made a project";
        } catch (const ProjectFileError &error) {
            EXPECT_EQ(error.reason(), Reason::NameTooLong);
            EXPECT_EQ(std::string(error.what()),
                      "Cannot create the project \"" + path.string() + "\": its name is " + std::to_string(length)
                          + " bytes long, and a project's name may have at most 247: SQLite keeps a journal beside "
                            "it, named after it with \"-journal\" added");
        }
        EXPECT_TRUE(namesIn(folder.path()).empty()) << length;
    }
}

// A project given such a name afterwards opens for reading: a change could not write its
// journal.
TEST(ProjectCreate, LongNameOpensForReading)
{
    TempFolder folder;
    const fs::path made = folder / "line.kestrun";
    {
        ProjectFile project = ProjectFile::create(made, crewStart());
        project.addEntry(project.firstCrew().id, joints(1, 40));
    }
    const fs::path renamed = folder / nameOfLength(250);
    fs::rename(made, renamed);
    const Snapshot before = Snapshot::of(renamed);
    ProjectFile project = ProjectFile::open(renamed);
    EXPECT_TRUE(project.isReadOnly());
    EXPECT_NE(project.readOnlyReason().find("its name is 250 bytes long"), std::string::npos)
        << project.readOnlyReason();
    EXPECT_EQ(project.read().crews.front().entries.size(), 1u);
    EXPECT_THROW(project.addEntry(project.firstCrew().id, joints(2, 40)), ProjectFileError);
    EXPECT_EQ(Snapshot::of(renamed), before);
}

// What a creation removes before it builds in a folder: the leftovers of killed ones (and
// of killed saves), once an hour old and held by nobody; nothing else.
struct LeftoverCase {
    const char *name;
    std::string file;
    int minutesOld;
    bool held; // locked, as a creation under way holds its file
    bool removed;
};

void PrintTo(const LeftoverCase &c, std::ostream *os) { *os << c.name; }

class Leftovers : public testing::TestWithParam<LeftoverCase> {};

const std::string kLeftover = ".line.kestrun.kestrun-tmp-a1B2c3D4";

const LeftoverCase kLeftovers[] = {
    {"KilledCreation", kLeftover, 120, false, true},
    {"ItsJournal", kLeftover + "-journal", 120, false, true},
    {"KilledSave", ".kestrun.ini.kestrun-tmp-Zz09Zz09", 120, false, true},
    {"HalfAnHourOld", kLeftover, 30, false, false},
    {"HeldByACreation", kLeftover, 120, true, false},
    {"JournalOfAHeldCreation", kLeftover + "-journal", 120, true, false},
    {"TheUsersOwnFile", "line.kestrun.bak", 120, false, false},
    {"ANameAlmostLikeOurs", ".line.kestrun.kestrun-tmp-a1B2c3", 120, false, false},
};

TEST_P(Leftovers, RemovedByTheNextCreation)
{
    const LeftoverCase &c = GetParam();
    TempFolder folder;
    const fs::path leftover = folder / c.file;
    storetest::writeBytes(leftover, "half a project");
    // A journal's holder is its database: the lock is on that.
    const fs::path holder = c.file.ends_with("-journal") ? folder / kLeftover : leftover;
    if (holder != leftover)
        storetest::writeBytes(holder, "half a project");
    ASSERT_TRUE(age(leftover, std::chrono::minutes(c.minutesOld)));
    const int lock = ::open(holder.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    if (c.held) {
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }

    ProjectFile::create(folder / "other.kestrun", crewStart());
    ::close(lock);
    EXPECT_EQ(fs::exists(leftover), !c.removed);
}

INSTANTIATE_TEST_SUITE_P(ProjectCreate, Leftovers, testing::ValuesIn(kLeftovers),
                         [](const auto &info) { return std::string(info.param.name); });

// A creation killed at a random moment leaves either the whole project or files the
// clean-up knows for leftovers, never a half project under its name or a file it cannot
// tell; the next creation, once they are stale, removes them.
TEST(ProjectCreate, KilledCreationLeavesWhatTheCleanUpKnows)
{
    constexpr int kKills = 30;
    TempFolder folder;
    std::mt19937 random(20240501);
    int leftovers = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                try {
                    ProjectFile::create(folder / ("p" + std::to_string(kill) + "-" + std::to_string(i) + ".kestrun"),
                                        crewStart());
                } catch (...) {
                    ::_exit(1);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(2000, 20000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the creating process ended by itself";
        for (const std::string &name : namesIn(folder.path())) {
            if (isTemporaryName(name)) {
                ++leftovers;
                ASSERT_TRUE(age(folder / name, std::chrono::hours(2)));
                continue;
            }
            ASSERT_TRUE(name.ends_with(".kestrun")) << name;
            EXPECT_NO_THROW(ProjectFile::open(folder / name).firstCrew()) << name;
        }
    }
    EXPECT_GT(leftovers, 0) << "no kill came while a project was being built";

    ProjectFile::create(folder / "last.kestrun", crewStart());
    for (const std::string &name : namesIn(folder.path()))
        EXPECT_FALSE(isTemporaryName(name)) << name << " was left";
}

} // namespace
} // namespace kestrun
