// SPDX-License-Identifier: MIT
// A project of ten years: 3,650 daily entries, 500 milestones along the line, three plan
// versions with a working-time calendar. Opening it with everything the window shows,
// and recomputing every figure after one edit, must each stay under 50 ms.
#include "core/civildatetime.h"
#include "core/progressentries.h"
#include "core/progressfigures.h"
#include "store/projectfile.h"
#include "bench/tenyearproject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace kestrun;
using namespace tenyears;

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
