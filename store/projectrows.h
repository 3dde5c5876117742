// SPDX-License-Identifier: MIT
#pragma once

#include "core/milestone.h"
#include "core/progressentry.h"
#include "core/progressplan.h"
#include "store/sqlite.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of the project file's tables and the values of the core, one way and back.
// Internal to the store: the SQL names its columns here only.
namespace kestrun::rows {

// Crews.
inline constexpr const char *kCrewColumns =
    "id, name, start_date, start_time, start_kp, start_field_joint, pipe_length, direction";
inline constexpr const char *kInsertCrew =
    "INSERT INTO crew (name, start_date, start_time, start_kp, start_field_joint, pipe_length, direction) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
void bindCrewStart(sqlite::Statement &statement, int first, const CrewStart &start);
CrewStart crewStartOf(const sqlite::Statement &statement, int first);

// Entries: the columns after id and crew_id, in this order.
inline constexpr const char *kEntryColumns =
    "id, date, time, kp, field_joint, joints, hours_worked, hours_lost, loss_reason, note";
inline constexpr const char *kInsertEntry =
    "INSERT INTO entry (crew_id, date, time, kp, field_joint, joints, hours_worked, hours_lost, loss_reason, note) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, COALESCE((SELECT name FROM loss_reason WHERE name = ?9), ?9), ?10)";
inline constexpr const char *kUpdateEntry =
    "UPDATE entry SET date = ?2, time = ?3, kp = ?4, field_joint = ?5, joints = ?6, hours_worked = ?7, "
    "hours_lost = ?8, loss_reason = COALESCE((SELECT name FROM loss_reason WHERE name = ?9), ?9), note = ?10 "
    "WHERE id = ?1";
// Binds ?2 to ?10. A loss reason is stored as the list of reasons spells it.
void bindEntry(sqlite::Statement &statement, const ProgressEntry &entry);
// Reads the columns of kEntryColumns after the id.
ProgressEntry entryOf(const sqlite::Statement &statement);

// Plans.
inline constexpr const char *kPlanColumns =
    "id, set_at, baseline_date, baseline_time, baseline_kp, baseline_field_joint, beading_time, pipe_length, "
    "delay_days, delay_hours, delay_reason, calendar_enabled, day_start, day_end, work_days";
inline constexpr const char *kInsertPlan =
    "INSERT INTO plan (crew_id, set_at, baseline_date, baseline_time, baseline_kp, baseline_field_joint, "
    "beading_time, pipe_length, delay_days, delay_hours, delay_reason, calendar_enabled, day_start, day_end, "
    "work_days) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)";
inline constexpr const char *kInsertHoliday = "INSERT INTO plan_holiday (plan_id, date) VALUES (?1, ?2)";
void bindPlan(sqlite::Statement &statement, const ProgressPlan &plan); // ?2 to ?15
ProgressPlan planOf(const sqlite::Statement &statement);               // without holidays

// Milestones.
inline constexpr const char *kMilestoneColumns = "id, name, kp, kind, due";
inline constexpr const char *kInsertMilestone = "INSERT INTO milestone (name, kp, kind, due) VALUES (?2, ?3, ?4, ?5)";
inline constexpr const char *kUpdateMilestone =
    "UPDATE milestone SET name = ?2, kp = ?3, kind = ?4, due = ?5 WHERE id = ?1";
void bindMilestone(sqlite::Statement &statement, const Milestone &milestone); // ?2 to ?5
Milestone milestoneOf(const sqlite::Statement &statement);

// Loss reasons: a name not yet in the list joins it at its end; one it holds stays where it is.
inline constexpr const char *kInsertLossReason =
    "INSERT OR IGNORE INTO loss_reason (name, position) "
    "VALUES (?1, (SELECT COALESCE(MAX(position), 0) + 1 FROM loss_reason))";

// "Mon,Tue,Wed,Thu,Fri,Sat" and back; nullopt for a text that is no such list.
std::string workDaysText(const std::array<bool, 7> &days);
std::optional<std::array<bool, 7>> workDaysOf(std::string_view text);

// A value of the file that does not read: the file was changed by another program.
[[noreturn]] void unreadable(const std::string &what);

} // namespace kestrun::rows
