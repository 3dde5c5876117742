// SPDX-License-Identifier: MIT
#include "store/projectimport.h"

#include "core/progressentries.h"
#include "storetestsupport.h"
#include "tests/core/progresstestdata.h"

#include <gtest/gtest.h>

namespace kestrun {
namespace {

using namespace progresstest;
using storetest::Snapshot;
using storetest::TempFolder;

const std::string kHeader = "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n";

std::size_t refusedLine(const std::function<void()> &import)
{
    try {
        import();
    } catch (const CsvError &error) {
        return error.line();
    }
    return 0;
}

std::string refusal(const std::function<void()> &import)
{
    try {
        import();
    } catch (const CsvError &error) {
        return std::to_string(error.line()) + ": " + error.what();
    }
    return "accepted";
}

TEST(ProjectImport, ARefusalIsChargedToItsLine)
{
    TempFolder folder;
    ProjectFile project = ProjectFile::create(folder / "p.kestrun", crewStart());
    const RowId crew = project.firstCrew().id;
    // Stored: field joints 1040, 1090, then 1100 on 4 May and 1200 typed on 5 May.
    project.addEntries(crew, std::vector{joints(1, 40), joints(2, 50), joints(4, 10), entry(5, {.fieldJoint = 1200})});
    const Snapshot before = Snapshot::of(project.path());
    // Line 3's 150 joints on 3 May push the stored 4 May to 1250, past 5 May's 1200.
    EXPECT_EQ(refusedLine([&] {
                  importEntries(project, crew, kHeader + "2024-05-06,18:00,,,10,,,,\n2024-05-03,18:00,,,150,,,,\n");
              }),
              3u);
    EXPECT_EQ(Snapshot::of(project.path()), before);
    project.addMilestone({"MLV 1", 14, MilestoneKind::Valve, std::nullopt});
    EXPECT_EQ(refusedLine([&] { importMilestones(project, "name,kp,kind,due\nMLV 2,20,valve,\nMLV 1,21,valve,\n"); }),
              3u);
    EXPECT_EQ(project.milestones().size(), 1u);
}

TEST(ProjectImport, NewProjectOnlyFromAGoodFile)
{
    TempFolder folder;
    const auto path = folder / "new.kestrun";
    // The earliest entry (line 3) has no field joint to start the crew from.
    EXPECT_EQ(refusedLine([&] {
                  createFromEntries(path, kHeader + "2024-05-02,18:00,11,1080,,,,,\n2024-05-01,18:00,10.5,,40,,,,\n",
                                    12.5);
              }),
              3u);
    EXPECT_FALSE(std::filesystem::exists(path));
    const ProjectFile project =
        createFromEntries(path, kHeader + "2024-05-02,18:00,11.125,1090,50,,,,\n2024-05-01,18:00,10.5,1040,40,,,,\n",
                          12.5);
    EXPECT_EQ(project.firstCrew().start.kp, 10);
    EXPECT_EQ(project.entries(1).size(), 2u);
}

// The window keeps an entry whose typed positions disagree (and shows it); a file's line
// must agree, or a typing error is stored silently and every later entry derived from it.
TEST(ProjectImport, TypedPositionsOfALineMustAgree)
{
    TempFolder folder;
    ProjectFile project = ProjectFile::create(folder / "p.kestrun", crewStart());
    const RowId crew = project.firstCrew().id;
    // Kept from the window: field joint 1004 typed where KP 10.5 and 40 joints give 1040.
    project.addEntry(crew, entry(1, {.kp = 10.5, .fieldJoint = 1004, .joints = 40}));
    const Snapshot before = Snapshot::of(project.path());
    const struct {
        std::string lines;
        std::string refusal;
    } cases[] = {
        {"2024-05-02,18:00,,,40,,,,\n2024-05-03,18:00,11.5,1048,,,,,\n",
         "3: The field joint 1048 of the entry of 2024-05-03 disagrees with KP 11.5 by 36 joints"},
        // Exported from a crew of 12.2 m joints: 60 joints are 0.732 km, which 12.5 m joints
        // count as 58.56.
        {"2024-05-02,18:00,11.232,1064,60,,,,\n",
         "2: The field joint 1064 of the entry of 2024-05-02 disagrees with KP 11.232 by 1.44 joints"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(refusal([&] { importEntries(project, crew, kHeader + c.lines); }), c.refusal);
        EXPECT_EQ(Snapshot::of(project.path()), before);
    }
    // Lines that agree to within a joint go in beside the stored disagreement.
    EXPECT_EQ(importEntries(project, crew, kHeader + "2024-05-02,18:00,11,1045,40,,,,\n").size(), 1u);
}

// A misspelt loss reason would join the project's list for good: an import takes only the
// reasons listed (in any letter case, stored as listed), unless told to add new ones.
TEST(ProjectImport, LossReasonsFromTheList)
{
    TempFolder folder;
    ProjectFile project = ProjectFile::create(folder / "p.kestrun", crewStart());
    const RowId crew = project.firstCrew().id;
    const std::string lunch = kHeader + "2024-05-01,18:00,,,40,,,WEATHER,\n2024-05-02,18:00,,,40,10,1,lunch,\n";
    EXPECT_EQ(refusal([&] { importEntries(project, crew, lunch); }),
              "3: the loss reason \"lunch\" is not in the project's list: Weather, Equipment, Access, Materials, "
              "Other");
    EXPECT_THROW(importEntries(project, crew, lunch), UnknownLossReasonError);
    EXPECT_TRUE(project.entries(crew).empty());
    // Nor may a new project's file bring one.
    const auto fresh = folder / "fresh.kestrun";
    EXPECT_THROW(createFromEntries(fresh, kHeader + "2024-05-01,18:00,10.5,1040,40,1,1,lunch,\n", 12.5, LayingDirection::Increasing),
                 UnknownLossReasonError);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a file was left";

    importEntries(project, crew, lunch, NewLossReasons::Added);
    const auto stored = project.entries(crew);
    EXPECT_EQ(stored[0].entry.lossReason, "Weather");
    EXPECT_EQ(stored[1].entry.lossReason, "lunch");
    EXPECT_EQ(project.lossReasons().back(), "lunch");
}

// A crew that lays towards falling KPs and records joints only: its file cannot show the
// direction, which is fixed for good when the project is made, so it must be given.
TEST(ProjectImport, NewProjectLaysTheWayGivenOrShown)
{
    TempFolder folder;
    const auto path = folder / "new.kestrun";
    const std::string jointsOnly = kHeader + "2024-05-01,18:00,10,1000,40,,,,\n2024-05-02,18:00,,,50,,,,\n";
    EXPECT_THROW(createFromEntries(path, jointsOnly, 12.5), UnknownDirectionError);
    EXPECT_FALSE(std::filesystem::exists(path));
    // A bad line is named before the direction is asked for.
    EXPECT_EQ(refusedLine([&] { createFromEntries(path, jointsOnly + "2024-05-03,18:00,,,-1,,,,\n", 12.5); }), 4u);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Given: the crew began 40 joints (0.5 km) up the line from KP 10, and 2 May's 50
    // joints take it to KP 9.375.
    const ProjectFile falling = createFromEntries(path, jointsOnly, 12.5, LayingDirection::Decreasing);
    const Crew crew = falling.firstCrew();
    EXPECT_EQ(crew.start.direction, LayingDirection::Decreasing);
    EXPECT_EQ(crew.start.kp, 10.5);
    const auto stored = falling.entries(crew.id);
    std::vector<ProgressEntry> entries;
    for (const StoredEntry &s : stored)
        entries.push_back(s.entry);
    EXPECT_DOUBLE_EQ(resolveEntries(crew.start, entries).back().kp, 9.375);

    // Shown by the KPs: 3 May's KP 9 lies down the line.
    const auto shown = folder / "shown.kestrun";
    EXPECT_EQ(createFromEntries(shown, jointsOnly + "2024-05-03,18:00,9,,,,,,\n", 12.5).firstCrew().start.direction,
              LayingDirection::Decreasing);
}

} // namespace
} // namespace kestrun
