// SPDX-License-Identifier: MIT
#pragma once

// A project of ten years, made once in a temporary folder for every benchmark of a run:
// 3,650 daily entries, 500 milestones along the line, three plan versions with a
// working-time calendar.
#include "core/civildatetime.h"
#include "store/projectfile.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tenyears {

using namespace kestrun;
namespace fs = std::filesystem;

constexpr int kDays = 3650;
constexpr int kMilestones = 500;

inline const DateTime kFirstDay = encodeDate(2015, 1, 5);

inline WorkCalendar dayShift()
{
    WorkCalendar calendar;
    calendar.enabled = true;
    for (int i = 0; i < 200; ++i)
        calendar.holidays.push_back(kFirstDay + 1 + 18.0 * i);
    return calendar;
}

inline CrewStart start()
{
    return {.date = kFirstDay, .time = 0.25, .kp = 0, .fieldJoint = 0, .pipeLength = 12.2,
            .direction = LayingDirection::Increasing};
}

// Typed as crews type them: mostly the joints of the day, every fifth day the field joint
// reached, every seventh the KP (consistent with the joints, to the last bits).
inline std::vector<ProgressEntry> tenYearsOfEntries()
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

inline ProgressPlan plan(int version)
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
inline const fs::path &projectPath()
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

} // namespace tenyears
