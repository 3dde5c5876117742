// SPDX-License-Identifier: MIT
// A project of ten years: 3,650 daily entries, 500 milestones along the line, three plan
// versions with a working-time calendar. Opening it with everything the window shows,
// and recomputing every figure after one edit, must each stay under 50 ms.
#include "core/civildatetime.h"
#include "core/progressentries.h"
#include "core/progressfigures.h"
#include "store/projectfile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace kestrun;
namespace fs = std::filesystem;

constexpr int kDays = 3650;
constexpr int kMilestones = 500;

const DateTime kFirstDay = encodeDate(2015, 1, 5);

WorkCalendar dayShift()
{
    WorkCalendar calendar;
    calendar.enabled = true;
    for (int i = 0; i < 200; ++i)
        calendar.holidays.push_back(kFirstDay + 1 + 18.0 * i);
    return calendar;
}

CrewStart start()
{
    return {.date = kFirstDay, .time = 0.25, .kp = 0, .fieldJoint = 0, .pipeLength = 12.2,
            .direction = LayingDirection::Increasing};
}

// Typed as crews type them: mostly the joints of the day, every fifth day the field joint
// reached, every seventh the KP (consistent with the joints, to the last bits).
std::vector<ProgressEntry> tenYearsOfEntries()
{
    std::vector<ProgressEntry> entries;
    double fieldJoint = 0;
    for (int day = 0; day < kDays; ++day) {
        ProgressEntry e;
        e.date = kFirstDay + day;
        e.time = 0.75;
        const double joints = 30 + day % 21;
        fieldJoint += joints;
        if (day % 7 == 3)
            e.kp = fieldJoint * 12.2 / 1000;
        else if (day % 5 == 1)
            e.fieldJoint = fieldJoint;
        else
            e.joints = joints;
        e.hoursWorked = 11;
        e.hoursLost = day % 9 == 0 ? 2 : 0;
        e.lossReason = day % 9 == 0 ? "Weather" : "";
        e.note = day % 3 == 0 ? "Tie-in crew ahead; coating repairs on joints " + std::to_string(day) : "";
        entries.push_back(e);
    }
    return entries;
}

ProgressPlan plan(int version)
{
    ProgressPlan p;
    p.setAt = kFirstDay - 10 + 400 * version;
    p.parameters = jobParameterDefaults();
    p.parameters.BaselineDate = kFirstDay;
    p.parameters.BaselineTime = 0.25;
    p.parameters.BaselineKp = 0;
    p.parameters.BaselineFj = 0;
    p.parameters.BeadingTime = 16 - version;
    p.parameters.PipeLength = 12.2;
    p.parameters.DelayDays = 10 * version;
    p.calendar = dayShift();
    return p;
}

// The project, made once in a temporary folder for every benchmark of the run.
const fs::path &projectPath()
{
    static const fs::path path = [] {
        std::string folder = (fs::temp_directory_path() / "kestrun-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            std::abort();
        const fs::path file = fs::path(folder) / "ten years.kestrun";
        ProjectFile project = ProjectFile::create(file, start());
        const RowId crew = project.firstCrew().id;
        project.addEntries(crew, tenYearsOfEntries());
        for (int version = 0; version < 3; ++version)
            project.setPlan(crew, plan(version));
        std::vector<Milestone> milestones;
        // Along 2,200 km: the first 1,640 or so are passed.
        for (int i = 0; i < kMilestones; ++i)
            milestones.push_back({"Milestone " + std::to_string(i), 4.4 * i + 1.3,
                                  static_cast<MilestoneKind>(i % 5),
                                  i % 2 ? std::optional<DateTime>(kFirstDay + 8 * i) : std::nullopt});
        project.addMilestones(milestones);
        std::atexit([] { fs::remove_all(projectPath().parent_path()); });
        return file;
    }();
    return path;
}

void openProject(benchmark::State &state)
{
    const fs::path &path = projectPath();
    for (auto _ : state) {
        const ProjectFile project = ProjectFile::open(path);
        ProjectContents contents = project.read();
        benchmark::DoNotOptimize(contents);
    }
}

// What the window recomputes after the user changed an entry: the entries resolved, the
// rates, the latest entry against the plan, every milestone's arrival (forecast from the
// current parameters, planned from the plan), all on the calendar when `calendar` is set.
void recomputeAfterAnEdit(benchmark::State &state)
{
    const bool calendarOn = state.range(0) != 0;
    const ProjectContents contents = ProjectFile::open(projectPath()).read();
    const auto &crew = contents.crews.front();
    std::vector<ProgressEntry> entries;
    for (const StoredEntry &stored : crew.entries)
        entries.push_back(stored.entry);
    std::vector<Milestone> milestones;
    for (const StoredMilestone &stored : contents.milestones)
        milestones.push_back(stored.milestone);
    ProgressPlan thePlan = crew.plans.back().plan;
    thePlan.calendar.enabled = calendarOn;
    // The window's rows after "Forecast from Progress": the baseline at the latest entry.
    const ResolvedEntry latest = resolveEntries(crew.crew.start, entries).back();
    JobParameters current = jobParameterDefaults();
    current.BaselineDate = entries.back().date;
    current.BaselineTime = entries.back().time;
    current.BaselineKp = latest.kp;
    current.BaselineFj = latest.fieldJoint;
    current.PipeLength = 12.2;

    ProgressInputs inputs;
    inputs.start = crew.crew.start;
    inputs.entries = entries;
    inputs.milestones = milestones;
    inputs.plan = &thePlan;
    inputs.calendar = calendarOn ? dayShift() : WorkCalendar{};
    inputs.forecastFrom = &current;
    int edit = 0;
    for (auto _ : state) {
        // The edit: one entry's joints in the middle of the record.
        entries[kDays / 2].joints = 30 + (++edit % 3);
        ProgressFigures figures = computeProgressFigures(inputs);
        benchmark::DoNotOptimize(figures);
    }
}

// The store's side of one edit: the change checked with every other entry and committed
// to disk (synchronous, so the figure depends on the disk).
void storeOneEdit(benchmark::State &state)
{
    ProjectFile project = ProjectFile::open(projectPath());
    const RowId crew = project.firstCrew().id;
    const StoredEntry middle = project.entries(crew)[kDays / 2];
    ProgressEntry value = middle.entry;
    int edit = 0;
    for (auto _ : state) {
        value.note = "Edited " + std::to_string(++edit);
        project.updateEntry(middle.id, value);
    }
}

} // namespace

BENCHMARK(openProject)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(recomputeAfterAnEdit)
    ->ArgName("calendar")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(storeOneEdit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
