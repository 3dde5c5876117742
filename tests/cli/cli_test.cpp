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
// Standard output goes to `stdoutFile` when one is named.
Finished run(const std::string &program, const std::vector<std::string> &arguments, const std::string &locale = "C.UTF-8",
             const char *stdoutFile = nullptr)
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
    if (stdoutFile)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile, O_WRONLY, 0);
    else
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
    const Finished imported = cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    const Finished exported = cli({"export", project.string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, kExported);

    // The export brings a second project to the same record, and exports the same again.
    const fs::path second = folder / "copy.kestrun";
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", second.string(), file("exported.csv", exported.out)}).status, 0);
    EXPECT_EQ(cli({"export", second.string()}).out, kExported);
}

TEST_F(Cli, BadLineStoresNothing)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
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
        // Numbers beyond what a line can hold, which made the project's figures overflow.
        {header + "2024-05-11,18:00,,,40,,,,\n2024-05-13,18:00,1e300,,,,,,\n",
         "3: The KP 1e+300 of the entry of 2024-05-13 is out of range: a KP lies between -100,000 and 100,000 km"},
        {header + "2024-05-13,18:00,1e308,,,,,,\n",
         "2: The KP 1e+308 of the entry of 2024-05-13 is out of range: a KP lies between -100,000 and 100,000 km"},
        {header + "2024-05-13,18:00,,,1e15,,,,\n",
         "2: The number of joints 1e+15 of the entry of 2024-05-13 is out of range: an entry lays at most "
         "10,000,000 joints"},
        {header + "2024-05-13,18:00,,1e400,,,,,\n", "2: the field joint \"1e400\" is out of range"},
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
    const Finished r = cli({"import", fresh.string(), "--pipe-length", "12.5", file("bad.csv", header + "2024-05-01,18:00,10,1000,,,,,\n"
                                                                          "2024-05-02,18:00,,,-4,,,,\n")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, (folder / "bad.csv").string() + ":3: The entry of 2024-05-02 has a negative number of joints\n");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 3); // project and the two CSV files
    // Nor from one whose earliest line's numbers overflow the start worked out from them.
    const Finished huge = cli({"import", fresh.string(), "--pipe-length", "12.5",
                               file("huge.csv", header + "2024-05-01,18:00,1e308,1000,1e308,,,,\n")});
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, (folder / "huge.csv").string() + ":2: The KP 1e+308 of the entry of 2024-05-01 is out of "
                                                         "range: a KP lies between -100,000 and 100,000 km\n");
    EXPECT_FALSE(fs::exists(fresh));
}

// A project that holds a number out of range (an older Kestrun took a KP of 1e300) still
// opens for reading: status and export name the project and the entry, not a bare
// overflow, and leave the file as it is.
TEST_F(Cli, EntryOutOfRangeIsNamed)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    {
        sqlite::Database db(project, sqlite::Database::Access::ReadWrite);
        db.execute("UPDATE entry SET kp = 1e300, field_joint = NULL, joints = NULL WHERE date = '2024-05-09'");
    }
    const Snapshot before = Snapshot::of(project);
    for (const char *command : {"status", "export"}) {
        const Finished r = cli({command, project.string()});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err, project.string() + ": The KP 1e+300 of the entry of 2024-05-09 is out of range: a KP lies "
                                            "between -100,000 and 100,000 km\n")
            << command;
        EXPECT_EQ(r.out, "") << command;
    }
    EXPECT_EQ(Snapshot::of(project), before);
}

TEST_F(Cli, StatusFiguresByHand)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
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
        p.setPlan(p.firstCrew().id, plan());
    }
    status = cli({"status", project.string()});
    EXPECT_EQ(status.out, common + "ahead_km\t0.425\nahead_days\t0.708333333\n" + milestoneLines);
}

// A settings file written under German regional settings: the linepipe length row with a
// decimal comma, a calendar of 06:00 to 18:00, Monday to Saturday.
std::string germanSettings(const std::string &length)
{
    return "[EditorRowPipeLength: TcxPropertiesStoreComponent]\r\n"
           "=\r\n"
           "Properties.Value=" + length + "\r\n"
           "\r\n"
           "[WorkingTime]\r\n"
           "Enabled=1\r\n"
           "DayStart=06:00\r\n"
           "DayEnd=18:00\r\n"
           "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\n"
           "Holidays=\r\n"
           "\r\n";
}

const std::string kPipeLengthKey = "[EditorRowPipeLength: TcxPropertiesStoreComponent] Properties.Value=";

TEST_F(Cli, StatusWithTheWindowsSettings)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    ASSERT_EQ(cli({"import-milestones", project.string(),
                   file("milestones.csv", "name,kp,kind,due\nRiver Lea,17.125,crossing,\n")})
                  .status,
              0);
    const std::string settings = file("kestrun.ini", germanSettings("18,5"));
    // A save of the window killed a while ago left its temporary file beside the settings:
    // reading the settings for a report leaves it, and every other file, where it is.
    const fs::path leftover = folder / ".kestrun.ini.kestrun-tmp-a1B2c3D4";
    storetest::writeBytes(leftover, "half a save");
    ASSERT_TRUE(storetest::age(leftover, std::chrono::hours(2)));
    // The calendar is the file's: per working day (5 May is a Sunday), since 3 May 18:00
    // six windows, 340 / 6 = 56.666666667 joints and 0.708333333 km; since 1 May eight,
    // 56.25 and 0.703125. River Lea: 80 joints at 4320 / 340 working minutes are 16.94
    // working hours: Saturday 11 May's 12, then 4:56:28 from Monday 13 May 06:00. The
    // length is the crew's 12.5 m; the file's 18.5 m, read, is named in a warning.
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
    EXPECT_EQ(status.err, "kestrun-cli: warning: \"" + settings + "\" gives a linepipe length of 18.5 m, but the crew of \""
                              + project.string() + "\" lays 12.5 m joints; the project's figures use 12.5 m\n");

    // The same file where a full stop separates decimals: the length does not read, and
    // nothing is reported as if it had.
    const Finished underC = cli({"status", project.string(), "--settings", settings}, "C");
    EXPECT_EQ(underC.status, 1);
    EXPECT_EQ(underC.out, "");
    EXPECT_EQ(underC.err, "kestrun-cli: Cannot read the settings file \"" + settings + "\": the linepipe length "
                              + kPipeLengthKey + "18,5 is not a number with the decimal separator \".\" of the "
                                                 "regional settings in use\n");

    EXPECT_TRUE(fs::exists(leftover));

    const Finished missing = cli({"status", project.string(), "--settings", (folder / "none.ini").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.ini"), std::string::npos);
    const std::string zero = file("zero.ini", "[EditorRowPipeLength: TcxPropertiesStoreComponent]\r\n=\r\n"
                                              "Properties.Value=0\r\n");
    const Finished noLength = cli({"status", project.string(), "--settings", zero});
    EXPECT_EQ(noLength.status, 1);
    EXPECT_EQ(noLength.err, "kestrun-cli: The linepipe length in \"" + zero + "\" is not positive\n");
}

// A value of the settings file that does not read is an error that names the file and
// the key, for status and import alike: the window would pass over it with its design
// value, but a report would then look right and be wrong.
TEST_F(Cli, UnreadableSettingsAreRefused)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    const std::string calendar = "[WorkingTime]\r\nEnabled=1\r\nDayStart=06:00\r\nDayEnd=18:00\r\n"
                                 "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\n";
    struct Case {
        std::string ini;
        std::string says; // after "Cannot read the settings file "FILE": "
    };
    const Case cases[] = {
        {"[EditorRowPipeLength: TcxPropertiesStoreComponent]\r\nProperties.Value=twelve\r\n",
         "the linepipe length " + kPipeLengthKey + "twelve is not a number with the decimal separator \".\" of the "
                                                   "regional settings in use"},
        {"[WorkingTime]\r\nEnabled=1\r\nDayStart=6am\r\n", "[WorkingTime] DayStart=6am does not read"},
        {calendar + "Holidays=2024-05-01,2024-02-30\r\n", "[WorkingTime] Holidays=2024-02-30 does not read"},
        {"[WorkingTime]\r\nEnabled=yes\r\nDayEnd=25:00\r\n", "[WorkingTime] Enabled=yes; DayEnd=25:00 do not read"},
    };
    const Snapshot before = Snapshot::of(project);
    for (const Case &c : cases) {
        const std::string settings = file("kestrun.ini", c.ini);
        for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>>{
                 {"status", project.string(), "--settings", settings},
                 {"import", project.string(), file("more.csv", "date,time,kp,field_joint,joints,hours_worked,"
                                                               "hours_lost,loss_reason,note\n"
                                                               "2024-05-11,18:00,,,40,,,,\n"),
                  "--settings", settings}}) {
            const Finished r = cli(arguments);
            EXPECT_EQ(r.status, 1) << c.ini;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "kestrun-cli: Cannot read the settings file \"" + settings + "\": " + c.says + "\n");
        }
    }
    EXPECT_EQ(Snapshot::of(project), before);
}

// A crew from KP 10 to KP 18 in 8 days, 1 km a day in 12.5 m joints, and a settings file
// and a plan that say 25 m. Every figure counts the crew's joints at its own 12.5 m:
//   7 days back from 9 May 18:00 is 2 May 18:00: 560 joints in 7 days, 80 a day, 1 km;
//   to date the same (640 in 8 days). The 7-day rate is 1440 × 7 / 560 = 18 minutes a
//   joint: KP 24 is 6 km, 480 joints, 8640 minutes, 6 days on: 15 May 18:00.
// The plan's own positions are the plan's: from 1 May 06:00 at KP 10, 30 minutes a 25 m
// joint; at 9 May 18:00 (204 hours, 408 joints) it stands at KP 20.2, 2.2 km ahead of the
// crew; it reached KP 18 (320 joints, 160 hours) on 7 May 22:00, 1 day 20 hours before.
TEST_F(Cli, StatusUsesTheCrewsLinepipeLength)
{
    std::string csv = "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n"
                      "2024-05-01,18:00,10,1000,,,,,\n";
    for (int day = 2; day <= 9; ++day)
        csv += "2024-05-0" + std::to_string(day) + ",18:00," + std::to_string(9 + day) + ",,,,,,\n";
    ASSERT_EQ(cli({"import", project.string(), file("entries.csv", csv), "--pipe-length", "12.5"}).status, 0);
    ASSERT_EQ(cli({"import-milestones", project.string(), file("m.csv", "name,kp,kind,due\nStation,24,other,\n")})
                  .status,
              0);
    const std::string settings = file("kestrun.ini", "[EditorRowPipeLength: TcxPropertiesStoreComponent]\r\n"
                                                     "Properties.Value=25\r\n");
    const std::string figures = "entries\t9\n"
                                "last_entry\t2024-05-09T18:00:00\n"
                                "kp\t18\n"
                                "field_joint\t1640\n"
                                "rate_7d_joints_per_day\t80\n"
                                "rate_7d_km_per_day\t1\n"
                                "rate_to_date_joints_per_day\t80\n"
                                "rate_to_date_km_per_day\t1\n";
    const std::string settingsWarning = "kestrun-cli: warning: \"" + settings + "\" gives a linepipe length of 25 m, "
                                        "but the crew of \"" + project.string() + "\" lays 12.5 m joints; the "
                                        "project's figures use 12.5 m\n";
    Finished status = cli({"status", project.string(), "--settings", settings});
    EXPECT_EQ(status.status, 0);
    EXPECT_EQ(status.out, figures + "ahead_km\t\nahead_days\t\nmilestone:Station\t2024-05-15T18:00:00\n");
    EXPECT_EQ(status.err, settingsWarning);

    {
        ProgressPlan longer = plan();
        longer.parameters.PipeLength = 25;
        ProjectFile p = ProjectFile::open(project);
        p.setPlan(p.firstCrew().id, longer);
    }
    const std::string planWarning = "kestrun-cli: warning: the plan has a linepipe length of 25 m, but the crew of \""
                                    + project.string() + "\" lays 12.5 m joints; the rates and the forecast use "
                                                         "12.5 m, the plan's own positions 25 m\n";
    const std::string withPlan =
        figures + "ahead_km\t-2.2\nahead_days\t-1.833333333\nmilestone:Station\t2024-05-15T18:00:00\n";
    status = cli({"status", project.string()});
    EXPECT_EQ(status.status, 0);
    EXPECT_EQ(status.out, withPlan);
    EXPECT_EQ(status.err, planWarning);
    status = cli({"status", project.string(), "--settings", settings});
    EXPECT_EQ(status.out, withPlan);
    EXPECT_EQ(status.err, settingsWarning + planWarning);
}

// A new project's crew takes its linepipe length from --pipe-length or --settings and
// never from a default; an existing crew's length and direction are not changed by an
// import that says otherwise.
TEST_F(Cli, ImportSaysTheCrewsLengthAndDirection)
{
    const std::string entries = file("entries.csv", kEntriesCsv);
    const std::string usage = "\n\nUsage: kestrun-cli import PROJECT ENTRIES.csv";
    const std::string noLengthIni = file("other.ini", "[WorkingTime]\r\nEnabled=0\r\n");
    struct Refusal {
        std::vector<std::string> options;
        int status;
        std::string err; // from its start
    };
    const Refusal refusals[] = {
        {{}, 2, "kestrun-cli: \"" + project.string() + "\" does not exist; to make it, give its crew's linepipe "
                "length with --pipe-length METRES or --settings kestrun.ini" + usage},
        {{"--pipe-length", "12,5"}, 2, "kestrun-cli: --pipe-length takes a linepipe length in metres with a full "
                                       "stop, such as 12.2, not \"12,5\"" + usage},
        {{"--pipe-length=0"}, 2, "kestrun-cli: --pipe-length takes a linepipe length in metres with a full stop, "
                                 "such as 12.2, not \"0\"" + usage},
        {{"--pipe-length", "12.5", "--settings", noLengthIni}, 2,
         "kestrun-cli: --pipe-length and --settings both give the linepipe length: give one of them" + usage},
        {{"--pipe-length", "12.5", "--direction", "north"}, 2,
         "kestrun-cli: --direction takes increasing or decreasing, not \"north\"" + usage},
        {{"--pipe-length", "12.5", "--pipe-length", "12.5"}, 2, "Usage: kestrun-cli import PROJECT ENTRIES.csv"},
        {{"--settings", noLengthIni}, 1, "kestrun-cli: The settings file \"" + noLengthIni + "\" holds no linepipe "
                                         "length to make the project's crew with; give it with --pipe-length\n"},
    };
    for (const Refusal &refusal : refusals) {
        std::vector<std::string> arguments{"import", project.string(), entries};
        arguments.insert(arguments.end(), refusal.options.begin(), refusal.options.end());
        const Finished r = cli(arguments);
        EXPECT_EQ(r.status, refusal.status) << refusal.err;
        EXPECT_TRUE(r.err.starts_with(refusal.err)) << r.err;
        EXPECT_FALSE(fs::exists(project));
    }

    // The window's settings, written under German regional settings and read under them.
    ASSERT_EQ(cli({"import", project.string(), entries, "--settings", file("k.ini", germanSettings("12,5"))},
                  "de_DE.UTF-8")
                  .status,
              0);
    EXPECT_EQ(ProjectFile::open(project).firstCrew().start.pipeLength, 12.5);
    const Snapshot before = Snapshot::of(project);
    const std::string more = file("more.csv", "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,"
                                              "note\n2024-05-11,18:00,,,40,,,,\n");
    Finished r = cli({"import", project.string(), more, "--pipe-length", "25"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kestrun-cli: The crew of \"" + project.string() + "\" lays 12.5 m joints, not 25 m as "
                     "--pipe-length says: a crew's linepipe length and direction are set when its project is made\n");
    r = cli({"import", project.string(), more, "--direction", "decreasing"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kestrun-cli: The crew of \"" + project.string() + "\" lays towards increasing KPs, not "
                     "decreasing ones as --direction says: a crew's linepipe length and direction are set when its "
                     "project is made\n");
    EXPECT_EQ(Snapshot::of(project), before);
    r = cli({"import", project.string(), more, "--pipe-length", "12.5", "--direction", "increasing"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A settings file with another length: the crew's is kept, and the planner is told.
    const std::string settings = file("k25.ini", germanSettings("25"));
    r = cli({"import", project.string(), file("last.csv", "date,time,kp,field_joint,joints,hours_worked,hours_lost,"
                                                          "loss_reason,note\n2024-05-12,18:00,,,40,,,,\n"),
             "--settings", settings});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "kestrun-cli: warning: \"" + settings + "\" gives a linepipe length of 25 m, but the crew of \""
                         + project.string() + "\" lays 12.5 m joints; the project's figures use 12.5 m\n");
    EXPECT_EQ(ProjectFile::open(project).entries(1).size(), 12u);
}

// A crew laying towards falling KPs that records joints only: its file does not show the
// direction, so a new project is refused until it is given, and then lays that way.
TEST_F(Cli, NewProjectsDirectionIsShownOrGiven)
{
    const std::string entries = file("entries.csv", "date,time,kp,field_joint,joints,hours_worked,hours_lost,"
                                                    "loss_reason,note\n"
                                                    "2024-05-01,18:00,10,1000,40,,,,\n"
                                                    "2024-05-02,18:00,,,40,,,,\n");
    Finished r = cli({"import", project.string(), entries, "--pipe-length", "12.5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, entries + ": The entries do not show the direction of laying: no KP typed in them lies away "
                               "from the earliest entry's KP 10; give the direction with --direction increasing or "
                               "--direction decreasing\n");
    EXPECT_FALSE(fs::exists(project));

    r = cli({"import", project.string(), entries, "--pipe-length", "12.5", "--direction", "decreasing"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cli({"export", project.string()}).out,
              "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\r\n"
              "2024-05-01,18:00,10,1000,40,,,,\r\n"
              "2024-05-02,18:00,9.5,1040,40,,,,\r\n");
}

TEST_F(Cli, MilestoneImportIsAllOrNothing)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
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

TEST_F(Cli, ProjectWithoutACrewIsRefusedAsDamaged)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    {
        sqlite::Database db(project, sqlite::Database::Access::ReadWrite);
        db.execute("DELETE FROM entry; DELETE FROM plan; DELETE FROM crew");
    }
    const Snapshot before = Snapshot::of(project);
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>>{
             {"status", project.string()},
             {"export", project.string()},
             {"import", project.string(), file("more.csv", kEntriesCsv)}}) {
        const Finished r = cli(arguments);
        EXPECT_EQ(r.status, 1) << arguments[0];
        EXPECT_EQ(r.err, "kestrun-cli: The project \"" + project.string() + "\" is damaged: it has no crew\n");
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Snapshot::of(project), before);
}

// What a spreadsheet makes of a file, or a slip in it, refused by name before a project is
// made from it.
TEST_F(Cli, NewProjectRefusedForWhatTheFileHolds)
{
    const std::string header = "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n";
    const struct {
        std::string text;
        std::string message; // after "FILE:"
    } cases[] = {
        {"date;time;kp;field_joint;joints;hours_worked;hours_lost;loss_reason;note\n03.08.2026;18:00;23,450;1000;;;;;\n",
         "1: the file separates its fields with semicolons; Kestrun reads comma-separated files with a full stop in "
         "numbers (save it as CSV (comma delimited) with English number settings)"},
        {header + "2026-08-03,18:00,10.000,100,,,,,\n2026-08-04,18:00,10.500,104,40,,,,\n",
         "3: The field joint 104 of the entry of 2026-08-04 disagrees with KP 10.5 by 36 joints"},
        {header + "2026-08-03,18:00,10.000,100,,,,,\n2026-08-04,18:00:30,10.500,140,40,,,,\n",
         "3: the time \"18:00:30\" is not a time of the form HH:MM"},
        {header + "2026-08-03,18:00,10.000,100,,,,,\n2026-08-04,18:00,10.500,140,40,10,2,lunch,\n",
         "3: the loss reason \"lunch\" is not in the project's list: Weather, Equipment, Access, Materials, Other "
         "(--add-loss-reasons adds the file's new reasons to the list)"},
    };
    for (const auto &c : cases) {
        const std::string csv = file("entries.csv", c.text);
        const Finished r = cli({"import", project.string(), csv, "--pipe-length", "12.5"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, csv + ":" + c.message + "\n");
        EXPECT_FALSE(fs::exists(project));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "a file was left";
    }
    // Told to, the import adds the new reason to the list.
    const Finished added =
        cli({"import", project.string(), (folder / "entries.csv").string(), "--pipe-length", "12.5", "--add-loss-reasons"});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(ProjectFile::open(project).lossReasons().back(), "lunch");
    EXPECT_EQ(cli({"import", project.string(), (folder / "entries.csv").string(), "--add-loss-reasons=yes"}).status, 2);
}

TEST_F(Cli, OutputThatCannotBeWrittenIsReported)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    for (const char *command : {"export", "status"}) {
        const Finished r = run(KESTRUN_CLI, {command, project.string()}, "C.UTF-8", "/dev/full");
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err, "kestrun-cli: Cannot write to standard output: No space left on device\n") << command;
    }
}

TEST_F(Cli, SettingsThatAreNoFileAreNamed)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/null", "Is a device, not a regular file"},
        {folder.path().string(), "Is a folder, not a regular file"},
        {(folder / "missing.ini").string(), "There is no such file"},
    };
    for (const auto &[settings, says] : cases) {
        const Finished r = cli({"status", project.string(), "--settings", settings});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "kestrun-cli: Cannot open file \"" + settings + "\". " + says + "\n");
    }
}

// A milestone so far on that its arrival lies beyond the year 9999 has an empty value; one
// at or behind the crew's start was passed before its record began. Neither keeps the
// other milestones from their lines.
TEST_F(Cli, StatusOfMilestonesOutOfTheRecord)
{
    ASSERT_EQ(cli({"import", "--pipe-length", "12.5", project.string(), file("entries.csv", kEntriesCsv)}).status, 0);
    ASSERT_EQ(cli({"import-milestones", project.string(),
                   file("milestones.csv", "name,kp,kind,due\nFar,1000000000,other,\nCamp,9.5,other,\n"
                                          "River Lea,17.125,crossing,\n")})
                  .status,
              0);
    const Finished status = cli({"status", project.string()});
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(status.err, "");
    for (const char *line : {"\nmilestone:Far\t\n", "\nmilestone:Camp\tbefore_start\n",
                             "\nmilestone:River Lea\t2024-05-12T09:31:46\n"})
        EXPECT_NE(status.out.find(line), std::string::npos) << line << status.out;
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
