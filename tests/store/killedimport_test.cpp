// SPDX-License-Identifier: MIT
// A program killed in the middle of a long import leaves the project exactly as it was
// before the import, whatever moment the kill comes at.
#include "store/projectfile.h"

#include "store/schema.h"
#include "storetestsupport.h"
#include "tests/core/progresstestdata.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

extern char **environ;

namespace kestrun {
namespace {

using namespace progresstest;
using storetest::TempFolder;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 40;
constexpr int kEntriesImported = 30000;
constexpr int kEntriesBefore = 200;

// The importer adds to the project, or makes it from a file when `fresh`.
pid_t startImporter(const fs::path &project, bool fresh = false)
{
    const std::string program = KESTRUN_STORE_IMPORTER;
    const std::string count = std::to_string(kEntriesImported);
    const std::string mode = "new";
    char *const argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(project.c_str()),
                          const_cast<char *>(count.c_str()), fresh ? const_cast<char *>(mode.c_str()) : nullptr,
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

std::chrono::milliseconds importDuration(const fs::path &project, bool fresh = false)
{
    const auto start = Clock::now();
    const pid_t pid = startImporter(project, fresh);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(KilledImport, LeavesTheProjectAsBefore)
{
    TempFolder folder;
    const fs::path original = folder / "original.kestrun";
    {
        ProjectFile project = ProjectFile::create(original, crewStart());
        std::vector<ProgressEntry> entries;
        for (int day = 0; day < kEntriesBefore; ++day) {
            ProgressEntry e = joints(1, 40);
            e.date += day;
            entries.push_back(e);
        }
        project.addEntries(project.firstCrew().id, entries);
    }
    const std::string before = storetest::fileBytes(original);

    // One import to its end: how long one takes, and that it works.
    const fs::path timed = folder / "timed.kestrun";
    fs::copy_file(original, timed);
    const auto duration = importDuration(timed);
    ASSERT_EQ(ProjectFile::open(timed).entries(1).size(), std::size_t{kEntriesBefore + kEntriesImported});

    std::mt19937 random(20240510);
    int undone = 0;   // killed after it had written to the file: undone at the next open
    int unwritten = 0; // killed before it wrote to the file
    int finished = 0;  // killed after it committed
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        const fs::path path = folder / ("run" + std::to_string(run) + ".kestrun");
        const fs::path journal = path.string() + "-journal";
        fs::copy_file(original, path);
        const pid_t pid = startImporter(path);
        ASSERT_GT(pid, 0);
        // Half the runs are killed at any moment of an import's time, half at any moment
        // after the import has begun writing (its journal exists).
        if (run % 2 == 0) {
            std::uniform_int_distribution<long> after(0, duration.count() * 5 / 4);
            std::this_thread::sleep_for(std::chrono::milliseconds(after(random)));
        } else {
            const auto giveUp = Clock::now() + duration * 2;
            while (!fs::exists(journal) && Clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::uniform_int_distribution<long> after(0, duration.count());
            std::this_thread::sleep_for(std::chrono::milliseconds(after(random)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const bool written = storetest::fileBytes(path) != before;

        // Opening undoes what was cut short; the import is there whole or not at all.
        const std::size_t count = ProjectFile::open(path).entries(1).size();
        if (count == kEntriesBefore) {
            EXPECT_EQ(storetest::fileBytes(path), before) << "not byte for byte as before the import";
            ++(written ? undone : unwritten);
        } else {
            EXPECT_EQ(count, std::size_t{kEntriesBefore + kEntriesImported});
            ++finished;
        }
        sqlite::Database db(path, sqlite::Database::Access::ReadOnly);
        EXPECT_EQ(db.queryText("PRAGMA integrity_check"), "ok");
    }
    std::cout << "import of " << kEntriesImported << " entries: " << duration.count() << " ms; of " << kRuns
              << " kills " << undone << " came after the import had written to the file, " << unwritten
              << " before, " << finished << " after it had committed\n";
    EXPECT_GT(undone, 0) << "no kill came while the file was being changed";
}

// The first import of a project makes it: killed at any moment, it leaves either no
// project at all or one with every entry, never an empty one that a later import would
// take its start from.
TEST(KilledImport, FirstImportLeavesNoProjectOrAWholeOne)
{
    TempFolder folder;
    const auto duration = importDuration(folder / "timed.kestrun", true);
    ASSERT_EQ(ProjectFile::open(folder / "timed.kestrun").entries(1).size(), std::size_t{kEntriesImported});

    std::mt19937 random(20260804);
    int none = 0;
    int whole = 0;
    for (int run = 0; run < kRuns / 2; ++run) {
        SCOPED_TRACE(run);
        const fs::path path = folder / ("run" + std::to_string(run) + ".kestrun");
        const pid_t pid = startImporter(path, true);
        ASSERT_GT(pid, 0);
        std::uniform_int_distribution<long> after(0, duration.count() * 5 / 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(after(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!fs::exists(path)) {
            ++none;
            continue;
        }
        EXPECT_EQ(ProjectFile::open(path).entries(1).size(), std::size_t{kEntriesImported});
        ++whole;
    }
    std::cout << "first import of " << kEntriesImported << " entries: " << duration.count() << " ms; of "
              << kRuns / 2 << " kills " << none << " left no project, " << whole << " a whole one\n";
    EXPECT_GT(none, 0) << "no kill came before the project was complete";
}

} // namespace
} // namespace kestrun
