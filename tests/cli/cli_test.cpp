// SPDX-License-Identifier: MIT
// kestrun-cli run as a user runs it: a child process with its arguments, its standard
// output and error, its exit status, and no display.
#include "store/projectfile.h"

#include "tests/core/progresstestdata.h"
#include "tests/store/storetestsupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kestrun {
namespace {

using namespace progresstest;
using storetest::Snapshot;
using storetest::TempFolder;
namespace fs = std::filesystem;

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program with the arguments given and an environment of its own: no DISPLAY, no
// Qt platform, the locale given.
Finished run(const std::string &program, const std::vector<std::string> &arguments, const std::string &locale = "C.UTF-8")
{
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const std::string lang = "LANG=" + locale;
    const std::string all = "LC_ALL=" + locale;
    const std::string home = std::string("HOME=") + (getenv("HOME") ? getenv("HOME") : "/tmp");
    char *envp[] = {const_cast<char *>(lang.c_str()), const_cast<char *>(all.c_str()), const_cast<char *>(home.c_str()),
                    const_cast<char *>("PATH=/usr/bin:/bin"), nullptr};

    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    Finished result;
    pollfd fds[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *targets[] = {&result.out, &result.err};
    int open = 2;
    while (spawned == 0 && open > 0 && poll(fds, 2, 30'000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                targets[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd &fd : fds)
        if (fd.fd >= 0)
            close(fd.fd);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

Finished cli(const std::vector<std::string> &arguments, const std::string &locale = "C.UTF-8")
{
    return run(KESTRUN_CLI, arguments, locale);
}

// Ten shifts, 1 to 10 May 2024 at 18:00, typed the ways a spreadsheet holds them. Each
// position from the one before, 12.5 m joints (0.0125 km):
//   1 May  KP 10.5 and field joint 1040 typed, 40 joints: the crew began at KP 10, 1000
//   2 May  50 joints            -> 1090, 11.125
//   3 May  KP 11.875            -> 60 joints, 1150
//   4 May  field joint 1190     -> 40 joints, 12.375
//   5 May  50 joints            -> 1240, 13
//   6 May  all three, agreeing
//   7 May  40 joints            -> 1340, 14.25
//   8 May  field joint 1390     -> 50 joints, 14.875
//   9 May  KP 15.625            -> 60 joints, 1450
//  10 May  40 joints            -> 1490, 16.125
const std::string kEntriesCsv =
    "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n"
    "2024-05-01,18:00,10.5,1040,40,11,1,weather,\"Rain, then wind\"\n"
    "2024-05-02,18:00,,,50,,,,\n"
    "2024-05-03,18:00,11.875,,,,,,\n"
    "2024-05-04,18:00,,1190,,,,,\n"
    "2024-05-05,18:00,,,50,,,,\"Sunday, \"\"extra\"\" shift\"\n"
    "2024-05-06,18:00,13.75,1300,60,,,,\n"
    "2024-05-07,18:00,,,40,,,,\"two\nlines\"\n"
    "2024-05-08,18:00,,1390,,,,,\n"
    "2024-05-09,18:00,15.625,,,,,,\n"
    "2024-05-10,18:00,,,40,,,,\n";

const std::string kExported =
    "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\r\n"
    "2024-05-01,18:00,10.5,1040,40,11,1,Weather,\"Rain, then wind\"\r\n"
    "2024-05-02,18:00,11.125,1090,50,,,,\r\n"
    "2024-05-03,18:00,11.875,1150,60,,,,\r\n"
    "2024-05-04,18:00,12.375,1190,40,,,,\r\n"
    "2024-05-05,18:00,13,1240,50,,,,\"Sunday, \"\"extra\"\" shift\"\r\n"
    "2024-05-06,18:00,13.75,1300,60,,,,\r\n"
    "2024-05-07,18:00,14.25,1340,40,,,,\"two\nlines\"\r\n"
    "2024-05-08,18:00,14.875,1390,50,,,,\r\n"
    "2024-05-09,18:00,15.625,1450,60,,,,\r\n"
    "2024-05-10,18:00,16.125,1490,40,,,,\r\n";

class Cli : public testing::Test {
protected:
    TempFolder folder;
    fs::path project = folder / "section 4.kestrun";

    std::string file(const std::string &name, const std::string &text)
    {
        storetest::writeBytes(folder / name, text);
        return (folder / name).string();
    }
};

TEST_F(Cli, UsageOnBadArguments)
{
    const std::vector<std::vector<std::string>> bad{
        {},
        {"frobnicate", "p"},
        {"import", project.string()},
        {"export", project.string(), "extra"},
        {"export", project.string(), "--settings", "k.ini"}, // export takes no settings
        {"status", project.string(), "--settings"},
        {"status", project.string(), "--verbose"},
    };
    for (const auto &arguments : bad) {
        const Finished r = cli(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.starts_with("Usage: kestrun-cli import PROJECT ENTRIES.csv")) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const Finished help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage:"));
    EXPECT_FALSE(fs::exists(project));
}

TEST_F(Cli, ImportMakesTheProjectAndExportFillsEveryPosition)
{
    const Finished imported = cli({"import", project.string(), file("entries.csv", kEntriesCsv)});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    const Finished exported = cli({"export", project.string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, kExported);

    // The export brings a second project to the same record, and exports the same again.
    const fs::path second = folder / "copy.kestrun";
    ASSERT_EQ(cli({"import", second.string(), file("exported.csv", exported.out)}).status, 0);
    EXPECT_EQ(cli({"export", second.string()}).out, kExported);
}

TEST_F(Cli, BadLineStoresNothing)
{
    ASSERT_EQ(cli({"import", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    const Snapshot before = Snapshot::of(project);
    const std::string header = "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n";
    struct BadFile {
        std::string text;
        std::string message; // after "FILE:"
    };
    const BadFile bad[] = {
        // A line that does not read.
        {header + "2024-05-11,18:00,,,40,,,,\n2024-05-12,18:00,,,40,,,,\n2024-05-13,6pm,,,40,,,,\n",
         "4: the time \"6pm\" is not a time of the form HH:MM"},
        // Lines that read, but clash with what is stored: 10 May is there already.
        {header + "2024-05-11,18:00,,,40,,,,\n2024-05-10,19:00,,,1,,,,\n",
         "3: The crew already has an entry of 2024-05-10"},
        // KP 16 lies behind 10 May's 16.125.
        {header + "2024-05-11,18:00,16,,,,,,\n", "2: The KP 16 of the entry of 2024-05-11 lies back from KP 16.125 "
                                                 "against the direction of laying (rising KPs)"},
        // Cut off inside a quoted note.
        {header + "2024-05-11,18:00,,,40,,,,ok\n2024-05-12,18:00,,,40,,,,\"never closed\n",
         "3: a double quote that is never closed"},
    };
    for (const BadFile &b : bad) {
        const std::string csv = file("bad.csv", b.text);
        const Finished r = cli({"import", project.string(), csv});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, csv + ":" + b.message + "\n");
        EXPECT_EQ(Snapshot::of(project), before) << "the project changed";
    }
    // A new project is not made from a file with a bad line.
    const fs::path fresh = folder / "fresh.kestrun";
    const Finished r = cli({"import", fresh.string(), file("bad.csv", header + "2024-05-01,18:00,10,1000,,,,,\n"
                                                                          "2024-05-02,18:00,,,-4,,,,\n")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, (folder / "bad.csv").string() + ":3: The entry of 2024-05-02 has a negative number of joints\n");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 3); // project and the two CSV files
}

// The plan of the status tests: from 1 May 06:00 at KP 10 and field joint 1000, 30
// minutes a joint, 12.5 m joints, no delay, no calendar.
ProgressPlan statusPlan()
{
    ProgressPlan plan;
    plan.setAt = kMay1 - 1;
    plan.parameters = jobParameterDefaults();
    plan.parameters.BaselineDate = kMay1;
    plan.parameters.BaselineTime = encodeTime(6, 0, 0);
    plan.parameters.BaselineKp = 10;
    plan.parameters.BaselineFj = 1000;
    plan.parameters.BeadingTime = 30;
    plan.parameters.PipeLength = 12.5;
    plan.parameters.DelayDays = 0;
    plan.parameters.DelayHours = 0;
    return plan;
}

TEST_F(Cli, StatusFiguresByHand)
{
    ASSERT_EQ(cli({"import", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    const Finished milestones = cli({"import-milestones", project.string(),
                                file("milestones.csv", "name,kp,kind,due\n"
                                                       "River Lea,17.125,crossing,2024-05-12T12:00:00\n"
                                                       "\"Road B7, north\",12,crossing,\n")});
    ASSERT_EQ(milestones.status, 0) << milestones.err;

    // Without a plan: no ahead or behind.
    //  rate_7d: 3 May 18:00 is 7 days before the latest entry; 340 joints since, over 7
    //    days: 48.571428571 a day, 4.25 km / 7 = 0.607142857 km a day.
    //  rate_to_date: from 1 May: 450 joints over 9 days, 50 a day, 0.625 km.
    //  Road B7 (KP 12) was passed by the shift of 4 May (KP 12.375). River Lea (KP 17.125)
    //  is 80 joints ahead of KP 16.125: at 10080 / 340 minutes a joint 2371.76 minutes,
    //  39:31:45.9 after 10 May 18:00: 12 May 09:31:46.
    const std::string common =
        "entries\t10\n"
        "last_entry\t2024-05-10T18:00:00\n"
        "kp\t16.125\n"
        "field_joint\t1490\n"
        "rate_7d_joints_per_day\t48.571428571\n"
        "rate_7d_km_per_day\t0.607142857\n"
        "rate_to_date_joints_per_day\t50\n"
        "rate_to_date_km_per_day\t0.625\n";
    const std::string milestoneLines =
        "milestone:Road B7, north\t2024-05-04T18:00:00\n"
        "milestone:River Lea\t2024-05-12T09:31:46\n";
    Finished status = cli({"status", project.string()});
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(status.out, common + "ahead_km\t\nahead_days\t\n" + milestoneLines);

    // With the plan: at 10 May 18:00, 9.5 days = 228 hours after its baseline, it lays 456
    // joints (30 minutes each): 1456, KP 15.7; the crew is 0.425 km ahead. The plan
    // reaches KP 16.125 after 490 joints, 245 hours: 11 May 11:00, 17 hours (0.708333333
    // days) after the crew did.
    {
        ProjectFile p = ProjectFile::open(project);
        p.setPlan(p.crews().front().id, statusPlan());
    }
    status = cli({"status", project.string()});
    EXPECT_EQ(status.out, common + "ahead_km\t0.425\nahead_days\t0.708333333\n" + milestoneLines);
}

TEST_F(Cli, StatusWithTheWindowsSettings)
{
    ASSERT_EQ(cli({"import", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    ASSERT_EQ(cli({"import-milestones", project.string(),
                   file("milestones.csv", "name,kp,kind,due\nRiver Lea,17.125,crossing,\n")})
                  .status,
              0);
    // A settings file written under German regional settings: the linepipe length row
    // with a decimal comma, a calendar of 06:00 to 18:00, Monday to Saturday.
    const std::string settings = file("kestrun.ini",
                                      "[EditorRowPipeLength: TcxPropertiesStoreComponent]\r\n"
                                      "=\r\n"
                                      "Properties.Value=12,5\r\n"
                                      "\r\n"
                                      "[WorkingTime]\r\n"
                                      "Enabled=1\r\n"
                                      "DayStart=06:00\r\n"
                                      "DayEnd=18:00\r\n"
                                      "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\n"
                                      "Holidays=\r\n"
                                      "\r\n");
    // Per working day (5 May is a Sunday): since 3 May 18:00 six windows, 340 / 6 =
    // 56.666666667 joints and 0.708333333 km; since 1 May eight, 56.25 and 0.703125. River
    // Lea: 80 joints at 4320 / 340 working minutes are 16.94 working hours: Saturday
    // 11 May's 12, then 4:56:28 from Monday 13 May 06:00.
    const Finished status = cli({"status", project.string(), "--settings", settings}, "de_DE.UTF-8");
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(status.out,
              "entries\t10\n"
              "last_entry\t2024-05-10T18:00:00\n"
              "kp\t16.125\n"
              "field_joint\t1490\n"
              "rate_7d_joints_per_day\t56.666666667\n"
              "rate_7d_km_per_day\t0.708333333\n"
              "rate_to_date_joints_per_day\t56.25\n"
              "rate_to_date_km_per_day\t0.703125\n"
              "ahead_km\t\n"
              "ahead_days\t\n"
              "milestone:River Lea\t2024-05-13T10:56:28\n");

    const Finished missing = cli({"status", project.string(), "--settings", (folder / "none.ini").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.ini"), std::string::npos);
    const std::string zero = file("zero.ini", "[EditorRowPipeLength: TcxPropertiesStoreComponent]\r\n=\r\n"
                                              "Properties.Value=0\r\n");
    const Finished noLength = cli({"status", project.string(), "--settings", zero});
    EXPECT_EQ(noLength.status, 1);
    EXPECT_EQ(noLength.err, "kestrun-cli: The linepipe length in \"" + zero + "\" is not positive\n");
}

TEST_F(Cli, MilestoneImportIsAllOrNothing)
{
    ASSERT_EQ(cli({"import", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    ASSERT_EQ(cli({"import-milestones", project.string(), file("m.csv", "name,kp,kind,due\nMLV 1,14,valve,\n")})
                  .status,
              0);
    const Snapshot before = Snapshot::of(project);
    const std::string twice = file("twice.csv", "name,kp,kind,due\nMLV 2,20,valve,\nMLV 1,21,valve,\n");
    Finished r = cli({"import-milestones", project.string(), twice});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, twice + ":3: the project already has a milestone named \"MLV 1\"\n");
    const std::string kind = file("kind.csv", "name,kp,kind,due\nMLV 2,20,valve,\nPump,21,pump station,\n");
    r = cli({"import-milestones", project.string(), kind});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, kind + ":3: the kind \"pump station\" is none of crossing, valve, tie-in, test section end, "
                            "other\n");
    EXPECT_EQ(Snapshot::of(project), before);
}

TEST_F(Cli, RefusedProjectsAreNamed)
{
    const std::string notAProject = file("notes.kestrun", "Monday: 40 joints\n");
    const Snapshot before = Snapshot::of(notAProject);
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>>{
             {"status", notAProject},
             {"export", notAProject},
             {"import", notAProject, file("entries.csv", kEntriesCsv)}}) {
        const Finished r = cli(arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "kestrun-cli: Cannot open \"" + notAProject + "\": it is not a Kestrun project\n");
    }
    EXPECT_EQ(Snapshot::of(notAProject), before);
}

TEST(CliProgram, NeedsQtCoreOnly)
{
    const Finished ldd = run("/usr/bin/ldd", {KESTRUN_CLI});
    ASSERT_EQ(ldd.status, 0) << ldd.err;
    EXPECT_NE(ldd.out.find("libQt6Core.so"), std::string::npos) << ldd.out;
    EXPECT_NE(ldd.out.find("libsqlite3.so"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("libQt6Gui"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("libQt6Widgets"), std::string::npos) << ldd.out;
}

} // namespace
} // namespace kestrun
