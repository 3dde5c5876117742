// SPDX-License-Identifier: MIT
#include "store/projectimport.h"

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

TEST(ProjectImport, ARefusalIsChargedToItsLine)
{
    TempFolder folder;
    ProjectFile project = ProjectFile::create(folder / "p.kestrun", crewStart());
    const RowId crew = project.crews().front().id;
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
    EXPECT_EQ(project.crews().front().start.kp, 10);
    EXPECT_EQ(project.entries(1).size(), 2u);
}

} // namespace
} // namespace kestrun
