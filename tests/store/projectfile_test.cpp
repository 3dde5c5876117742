// SPDX-License-Identifier: MIT
#include "store/projectfile.h"

#include "core/progressentries.h"
#include "store/schema.h"
#include "storetestsupport.h"
#include "tests/core/progresstestdata.h"

#include <gtest/gtest.h>

namespace kestrun {
namespace {

using namespace progresstest;
using storetest::Snapshot;
using storetest::TempFolder;

// Drops the row ids so the stored entries, kept in the order the store returns them, compare with
// == against the ProgressEntry values that were typed.
std::vector<ProgressEntry> entriesOf(const std::vector<StoredEntry> &stored)
{
    std::vector<ProgressEntry> out;
    for (const StoredEntry &s : stored)
        out.push_back(s.entry);
    return out;
}

// Only setAt and the beading time vary between calls, so two plans built here differ in those
// fields alone; every other field is set away from its default so a round trip that lost it would
// show.
ProgressPlan aPlan(DateTime setAt, double beadingTime)
{
    ProgressPlan plan;
    plan.setAt = setAt;
    plan.parameters = jobParameterDefaults();
    plan.parameters.BaselineDate = kMay1;
    plan.parameters.BaselineTime = encodeTime(6, 0, 0);
    plan.parameters.BaselineKp = 10;
    plan.parameters.BaselineFj = 1000;
    plan.parameters.BeadingTime = beadingTime;
    plan.parameters.DelayReason = "Weather, \"mostly\"";
    plan.calendar.enabled = true;
    // The start, 22:00, lies after the end, 06:30: a night shift that crosses midnight must
    // survive storage as set.
    plan.calendar.dayStartMinutes = 22 * 60;
    plan.calendar.dayEndMinutes = 6 * 60 + 30;
    plan.calendar.workDays = {true, true, true, true, true, false, false};
    plan.calendar.holidays = {may(8), may(20)};
    return plan;
}

// A plan without its target fields and results, as a project keeps it.
void expectSamePlan(const ProgressPlan &actual, const ProgressPlan &expected)
{
    EXPECT_EQ(actual.setAt, expected.setAt);
    const JobParameters &a = actual.parameters;
    // The expected side goes through planParameters and the actual side is taken as read; only the
    // fields listed below are compared.
    const JobParameters e = planParameters(expected.parameters);
    EXPECT_EQ(a.BaselineDate, e.BaselineDate);
    EXPECT_EQ(a.BaselineTime, e.BaselineTime);
    EXPECT_EQ(a.BaselineKp, e.BaselineKp);
    EXPECT_EQ(a.BaselineFj, e.BaselineFj);
    EXPECT_EQ(a.BeadingTime, e.BeadingTime);
    EXPECT_EQ(a.PipeLength, e.PipeLength);
    EXPECT_EQ(a.DelayDays, e.DelayDays);
    EXPECT_EQ(a.DelayHours, e.DelayHours);
    EXPECT_EQ(a.DelayReason, e.DelayReason);
    EXPECT_EQ(actual.calendar.enabled, expected.calendar.enabled);
    EXPECT_EQ(actual.calendar.dayStartMinutes, expected.calendar.dayStartMinutes);
    EXPECT_EQ(actual.calendar.dayEndMinutes, expected.calendar.dayEndMinutes);
    EXPECT_EQ(actual.calendar.workDays, expected.calendar.workDays);
    EXPECT_EQ(actual.calendar.holidays, expected.calendar.holidays);
}

// Each test gets its own temporary folder; the space in the file name checks that paths are not
// split on it.
class ProjectFileTest : public testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path path = folder / "section 4.kestrun";
};

TEST_F(ProjectFileTest, CreatedProjectReopensWithEverything)
{
    ProgressEntry first = entry(1, {.kp = 10.5, .joints = 40});
    first.hoursWorked = 11;
    first.hoursLost = 1;
    first.lossReason = "weather";
    first.note = "Wind, then rain\nstopped at 16:00";
    // The second entry carries only a field joint and its own time, so the round trip also covers
    // absent KP and joint counts and a non-default time.
    const std::vector<ProgressEntry> typed{first, entry(2, {.fieldJoint = 1090}, encodeTime(7, 5, 30, 250))};
    // One milestone has a due date half a day into 6 May and the other none, covering both sides
    // of the optional.
    const std::vector<Milestone> milestones{{"Road B7", 12.5, MilestoneKind::Crossing, may(6) + 0.5},
                                            {"MLV 2", 11, MilestoneKind::Valve, std::nullopt}};
    {
        ProjectFile project = ProjectFile::create(path, crewStart());
        EXPECT_FALSE(project.isReadOnly());
        const RowId crew = project.firstCrew().id;
        project.addEntries(crew, typed);
        // Two plans set one after the other are both kept and read back in that order, at indices
        // 0 and 1.
        project.setPlan(crew, aPlan(kMay1 - 1, 30));
        project.setPlan(crew, aPlan(may(5) + 0.25, 28.5));
        project.addMilestones(milestones);
    }
    const ProjectContents contents = ProjectFile::open(path).read();
    ASSERT_EQ(contents.crews.size(), 1u);
    const auto &crew = contents.crews.front();
    EXPECT_EQ(crew.crew.name, "Welding");
    EXPECT_EQ(crew.crew.start, crewStart());
    // The reason as the list spells it; everything else as typed, to the last bit.
    std::vector<ProgressEntry> expected = typed;
    // "weather" was typed in lower case; the store keeps the list's spelling, "Weather".
    expected[0].lossReason = "Weather";
    EXPECT_EQ(entriesOf(crew.entries), expected);
    ASSERT_EQ(crew.plans.size(), 2u);
    expectSamePlan(crew.plans[0].plan, aPlan(kMay1 - 1, 30));
    expectSamePlan(crew.plans[1].plan, aPlan(may(5) + 0.25, 28.5));
    ASSERT_EQ(contents.milestones.size(), 2u);
    // Milestones come back ordered by KP, so MLV 2 at KP 11 precedes Road B7 at 12.5.
    EXPECT_EQ(contents.milestones[0].milestone, milestones[1]); // by KP
    EXPECT_EQ(contents.milestones[1].milestone, milestones[0]);
    EXPECT_EQ(contents.lossReasons,
              (std::vector<std::string>{"Weather", "Equipment", "Access", "Materials", "Other"}));
}

TEST_F(ProjectFileTest, FileIsMarkedAndVersioned)
{
    // With umask 022 the expected mode is 0644; the old umask is put back straight after so later
    // tests are unaffected.
    const mode_t umask = ::umask(022);
    ProjectFile::create(path, crewStart());
    ::umask(umask);
    // A new file like any other: the user's umask, not a private temporary file's 0600.
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                  | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    sqlite::Database db(path, sqlite::Database::Access::ReadOnly);
    EXPECT_EQ(schema::fileApplicationId(db), schema::kApplicationId);
    EXPECT_EQ(schema::fileVersion(db), schema::currentVersion());
    // In "delete" mode the journal is a separate file beside the project and removed after each
    // change, which is why the folder then holds one file only.
    EXPECT_EQ(db.queryText("PRAGMA journal_mode"), "delete");
    // Nothing but the project is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(ProjectFileTest, CreateRefusesAnExistingFileAndLeavesNothingOnFailure)
{
    // A file the user already has at the path must survive a refused creation unchanged.
    storetest::writeBytes(path, "my notes");
    try {
        ProjectFile::create(path, crewStart());
        FAIL() << "created over a file";
    } catch (const ProjectFileError &error) {
        EXPECT_EQ(error.reason(), ProjectFileError::Reason::Exists);
    }
    EXPECT_EQ(storetest::fileBytes(path), "my notes");
    // With the third argument true, create succeeds over the existing file.
    EXPECT_NO_THROW(ProjectFile::create(path, crewStart(), true));

    // A missing parent folder and a zero pipe length are each refused.
    const auto nowhere = folder / "no such folder" / "p.kestrun";
    EXPECT_THROW(ProjectFile::create(nowhere, crewStart()), ProjectFileError);
    CrewStart noLength = crewStart();
    noLength.pipeLength = 0;
    EXPECT_THROW(ProjectFile::create(folder / "other.kestrun", noLength), ProjectFileError);
    // Neither refusal left a file behind: only the one at path remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(ProjectFileTest, RefusedEntriesLeaveTheFileAsItWas)
{
    ProjectFile project = ProjectFile::create(path, crewStart());
    const RowId crew = project.firstCrew().id;
    // Field joints 1040, 1090, (3 May free), 1100, and 1200 typed on 5 May.
    project.addEntries(crew, std::vector{joints(1, 40), joints(2, 50), joints(4, 10), entry(5, {.fieldJoint = 1200})});
    // Every refused case below is compared against these bytes, and since none changes the file,
    // each runs against the same four stored entries.
    const Snapshot before = Snapshot::of(path);

    struct Refused {
        const char *name;
        std::vector<ProgressEntry> added;
        ProgressCheck check;
        // Index, within the added vector, of the entry the refusal is charged to.
        std::size_t entry;
    };
    const Refused refused[] = {
        {"DateTwice", {joints(3, 40), joints(2, 10)}, ProgressCheck::DateTwice, 1},
        // 5 May stands at KP 12.5, 6 May at 13.
        {"KpBack", {joints(6, 40), entry(7, {.kp = 11})}, ProgressCheck::KpBackwards, 1},
        {"Negative", {joints(3, -2)}, ProgressCheck::NegativeCount, 0},
        {"KpOutOfRange", {entry(6, {.kp = 1e300})}, ProgressCheck::OutOfRange, 0},
        {"BeforeStart", {entry(0, {.joints = 1})}, ProgressCheck::BeforeStart, 0},
        // 150 joints on 3 May push 4 May's derived field joint to 1250, past the 1200
        // typed on 5 May: two stored entries clash, and the addition that moved them is
        // charged with it.
        {"ChargedToTheAddition", {joints(6, 10), joints(3, 150)}, ProgressCheck::FieldJointBackwards, 1},
    };
    // Each case must throw ProgressCheckError, not merely any error, and leave the file untouched.
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        try {
            project.addEntries(crew, r.added);
            ADD_FAILURE() << "accepted";
        } catch (const ProgressCheckError &error) {
            EXPECT_EQ(error.check(), r.check) << error.what();
            EXPECT_EQ(error.entry(), r.entry) << error.what();
        }
        EXPECT_EQ(Snapshot::of(path), before);
    }
    EXPECT_EQ(project.entries(crew).size(), 4u);
}

TEST_F(ProjectFileTest, EditAndRemoveAreCheckedWithTheOthers)
{
    ProjectFile project = ProjectFile::create(path, crewStart());
    const RowId crew = project.firstCrew().id;
    // 1 May typed at KP 10.2 and field joint 1080 (they disagree); 2 May at field joint
    // 1100 is 20 joints on, KP 10.45; 3 May at KP 10.5.
    const auto ids = project.addEntries(
        crew, std::vector{entry(1, {.kp = 10.2, .fieldJoint = 1080}), entry(2, {.fieldJoint = 1100}),
                          entry(3, {.kp = 10.5})});
    // Field joint 1120 would put 2 May at KP 10.7, past 3 May's 10.5.
    EXPECT_THROW(project.updateEntry(ids[1], entry(2, {.fieldJoint = 1120})), ProgressCheckError);
    // 1090 is 10 joints past 1 May's 1080, 0.125 km at 12.5 m a joint: KP 10.325, still short of 3
    // May's 10.5, so it is accepted.
    project.updateEntry(ids[1], entry(2, {.fieldJoint = 1090}));
    EXPECT_EQ(project.entries(crew)[1].entry.fieldJoint, 1090);
    // Without 1 May, field joint 1090 counts from the start: KP 11.125, past 10.5.
    const Snapshot before = Snapshot::of(path);
    EXPECT_THROW(project.removeEntry(ids[0]), ProgressCheckError);
    EXPECT_EQ(Snapshot::of(path), before);
    // Removing 3 May first takes away the KP 10.5 that blocked removing 1 May; after it, 2 May at
    // KP 11.125 has nothing later to clash with.
    project.removeEntry(ids[2]);
    project.removeEntry(ids[0]);
    ASSERT_EQ(project.entries(crew).size(), 1u);
    // The one entry left is 2 May's, under the id it was given when added.
    EXPECT_EQ(project.entries(crew)[0].id, ids[1]);
}

TEST_F(ProjectFileTest, LossReasonsJoinTheList)
{
    ProjectFile project = ProjectFile::create(path, crewStart());
    // A reason typed on an entry joins the list after the five defaults.
    ProgressEntry e = joints(1, 40);
    e.lossReason = "Crane down";
    project.addEntry(project.firstCrew().id, e);
    project.addLossReason("Permits");
    // Differs from "Permits" only in letter case, so the list still ends with a single "Permits".
    project.addLossReason("permits");
    EXPECT_EQ(project.lossReasons(),
              (std::vector<std::string>{"Weather", "Equipment", "Access", "Materials", "Other", "Crane down",
                                        "Permits"}));
}

TEST_F(ProjectFileTest, MilestoneNamesAreUnique)
{
    ProjectFile project = ProjectFile::create(path, crewStart());
    std::vector<Milestone> milestones;
    // One milestone per kind, at KPs 10, 11, 12 and so on, so their KP order is the order of
    // kMilestoneKinds.
    for (const MilestoneKindRow &kind : kMilestoneKinds)
        milestones.push_back({std::string(kind.caption), 10 + static_cast<double>(milestones.size()), kind.kind,
                              std::nullopt});
    const auto ids = project.addMilestones(milestones);
    EXPECT_THROW(project.addMilestone({"Valve", 30, MilestoneKind::Valve, std::nullopt}), Error);
    // A name repeated inside one batch is refused as well, not only a clash with a stored
    // milestone.
    EXPECT_THROW(project.addMilestones(std::vector<Milestone>{{"New", 1, MilestoneKind::Other, std::nullopt},
                                                              {"New", 2, MilestoneKind::Other, std::nullopt}}),
                 Error);
    // Renaming onto a name already taken is refused just as adding one is.
    EXPECT_THROW(project.updateMilestone(ids[0], {"Valve", 30, MilestoneKind::Valve, std::nullopt}), Error);
    project.updateMilestone(ids[0], {"Crossing", 10.25, MilestoneKind::Crossing, may(3)});
    // ids[4] sits at KP 14, the last by KP, so the remaining milestones keep their indices in the
    // KP-ordered read.
    project.removeMilestone(ids[4]);
    const auto stored = project.milestones();
    ASSERT_EQ(stored.size(), 4u);
    // The renamed milestone moves to KP 10.25, still the lowest, so it stays first.
    EXPECT_EQ(stored[0].milestone, (Milestone{"Crossing", 10.25, MilestoneKind::Crossing, may(3)}));
    // Every kind but the removed one came back as it went in.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(stored[i].milestone, milestones[i]);
}

TEST_F(ProjectFileTest, PlansNeedRates)
{
    ProjectFile project = ProjectFile::create(path, crewStart());
    // A beading time of 0 gives no rate; the plan is refused and none is stored.
    EXPECT_THROW(project.setPlan(project.firstCrew().id, aPlan(kMay1, 0)), Error);
    EXPECT_TRUE(project.plans(project.firstCrew().id).empty());
}

} // namespace
} // namespace kestrun
