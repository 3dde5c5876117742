// SPDX-License-Identifier: MIT
#include "store/projectrows.h"

#include "core/isodatetime.h"
#include "store/projectfileerror.h"

#include <algorithm>
#include <cmath>

namespace kestrun::rows {

namespace {

// Index 0 is Monday and the order here is the order of the text: workDaysText writes days[i] as
// kDayNames[i], and workDaysOf maps a name back to its index.
constexpr std::array<std::string_view, 7> kDayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// Times of day are held as fractions of a day, so minutes are divided by this to write them and
// multiplied by it to read them back.
constexpr int kMinutesPerDay = 24 * 60;

// A column that does not parse as a date goes to unreadable, which always throws, so the
// dereference at the end is reached only with a date.
DateTime dateOf(const sqlite::Statement &statement, int column)
{
    const std::string text = statement.text(column);
    const auto date = parseIsoDate(text);
    if (!date)
        unreadable("the date \"" + text + "\"");
    return *date;
}

DateTime timeOf(const sqlite::Statement &statement, int column)
{
    const std::string text = statement.text(column);
    const auto time = parseIsoTime(text);
    if (!time)
        unreadable("the time \"" + text + "\"");
    return *time;
}

// Turns minutes after midnight into a fraction of a day for formatIsoTime: 450 minutes is 450 /
// 1440 = 0.3125.
std::string minutesText(int minutes)
{
    return formatIsoTime(static_cast<double>(minutes) / kMinutesPerDay);
}

// The inverse of minutesText. lround takes the nearest whole minute, so 0.3125 * 1440 gives 450
// even when the fraction read back is a little off.
int minutesOf(const sqlite::Statement &statement, int column)
{
    return static_cast<int>(std::lround(timeOf(statement, column) * kMinutesPerDay));
}

// Any negative value reads as Decreasing, and zero or any positive value as Increasing. The crew
// table's CHECK allows only 1 and -1.
LayingDirection directionOf(std::int64_t value)
{
    return value < 0 ? LayingDirection::Decreasing : LayingDirection::Increasing;
}

} // namespace

// Always throws a Damaged ProjectFileError. Declared [[noreturn]], so callers may use an optional
// right after testing it and calling this.
void unreadable(const std::string &what)
{
    throw ProjectFileError(ProjectFileError::Reason::Damaged,
                           "The project holds " + what + ", which Kestrun does not write: another program changed it");
}

// Binds six parameters in a row from `first`. kInsertCrew keeps ?1 for the name, so it is called
// with first = 2 to fill ?2 to ?7. The direction goes in as its enum's integer.
void bindCrewStart(sqlite::Statement &statement, int first, const CrewStart &start)
{
    statement.bind(first, formatIsoDate(start.date))
        .bind(first + 1, formatIsoTime(start.time))
        .bind(first + 2, start.kp)
        .bind(first + 3, start.fieldJoint)
        .bind(first + 4, start.pipeLength)
        .bind(first + 5, static_cast<int>(start.direction));
}

// Reads six columns from `first` in the order bindCrewStart binds them. Columns count from 0, so
// with kCrewColumns (id, name first) the start begins at column 2.
CrewStart crewStartOf(const sqlite::Statement &statement, int first)
{
    return {.date = dateOf(statement, first),
            .time = timeOf(statement, first + 1),
            .kp = statement.real(first + 2),
            .fieldJoint = statement.real(first + 3),
            .pipeLength = statement.real(first + 4),
            .direction = directionOf(statement.integer(first + 5))};
}

// ?1 is left to the caller: the crew in kInsertEntry, the entry's id in kUpdateEntry.
void bindEntry(sqlite::Statement &statement, const ProgressEntry &entry)
{
    statement.bind(2, formatIsoDate(entry.date))
        .bind(3, formatIsoTime(entry.time))
        .bind(4, entry.kp)
        .bind(5, entry.fieldJoint)
        .bind(6, entry.joints)
        .bind(7, entry.hoursWorked)
        .bind(8, entry.hoursLost);
    // No reason is NULL, which the list of reasons need not hold.
    if (entry.lossReason.empty())
        statement.bindNull(9);
    else
        statement.bind(9, entry.lossReason);
    // The note is bound even when empty; the column is NOT NULL.
    statement.bind(10, entry.note);
}

// Reads columns 1 to 9 and skips column 0, the id. The five numbers may each be NULL. A NULL loss
// reason reads as empty text, the same value bindEntry turns into NULL.
ProgressEntry entryOf(const sqlite::Statement &statement)
{
    ProgressEntry entry;
    entry.date = dateOf(statement, 1);
    entry.time = timeOf(statement, 2);
    entry.kp = statement.optionalReal(3);
    entry.fieldJoint = statement.optionalReal(4);
    entry.joints = statement.optionalReal(5);
    entry.hoursWorked = statement.optionalReal(6);
    entry.hoursLost = statement.optionalReal(7);
    entry.lossReason = statement.text(8);
    entry.note = statement.text(9);
    return entry;
}

// ?1, the crew, is left to the caller. The calendar's minutes are stored as time text, and its
// switch as 0 or 1, which the plan table's CHECK requires.
void bindPlan(sqlite::Statement &statement, const ProgressPlan &plan)
{
    const JobParameters &p = plan.parameters;
    const WorkCalendar &c = plan.calendar;
    statement.bind(2, formatIsoDateTime(plan.setAt))
        .bind(3, formatIsoDate(p.BaselineDate))
        .bind(4, formatIsoTime(p.BaselineTime))
        .bind(5, p.BaselineKp)
        .bind(6, p.BaselineFj)
        .bind(7, p.BeadingTime)
        .bind(8, p.PipeLength)
        .bind(9, p.DelayDays)
        .bind(10, p.DelayHours)
        .bind(11, p.DelayReason)
        .bind(12, c.enabled ? 1 : 0)
        .bind(13, minutesText(c.dayStartMinutes))
        .bind(14, minutesText(c.dayEndMinutes))
        .bind(15, workDaysText(c.workDays));
}

// Column numbers are one below the parameter numbers bindPlan uses, since column 0 is the id.
// Holidays live in plan_holiday and are read apart.
ProgressPlan planOf(const sqlite::Statement &statement)
{
    ProgressPlan plan;
    const std::string setAt = statement.text(1);
    const auto moment = parseIsoDateTime(setAt);
    if (!moment)
        unreadable("the date-time \"" + setAt + "\"");
    plan.setAt = *moment;
    JobParameters &p = plan.parameters;
    p.BaselineDate = dateOf(statement, 2);
    p.BaselineTime = timeOf(statement, 3);
    p.BaselineKp = statement.real(4);
    p.BaselineFj = statement.real(5);
    p.BeadingTime = statement.real(6);
    p.PipeLength = statement.real(7);
    p.DelayDays = statement.real(8);
    p.DelayHours = statement.real(9);
    p.DelayReason = statement.text(10);
    WorkCalendar &c = plan.calendar;
    // Any non-zero value reads as enabled.
    c.enabled = statement.integer(11) != 0;
    c.dayStartMinutes = minutesOf(statement, 12);
    c.dayEndMinutes = minutesOf(statement, 13);
    const std::string days = statement.text(14);
    const auto workDays = workDaysOf(days);
    if (!workDays)
        unreadable("the working days \"" + days + "\"");
    c.workDays = *workDays;
    return plan;
}

// The kind is stored by its key from milestoneKindRow. A milestone with no due date gets NULL.
void bindMilestone(sqlite::Statement &statement, const Milestone &milestone)
{
    statement.bind(2, milestone.name)
        .bind(3, milestone.kp)
        .bind(4, milestoneKindRow(milestone.kind).key)
        .bind(5, milestone.due ? std::optional<std::string>(formatIsoDateTime(*milestone.due)) : std::nullopt);
}

// A kind whose key milestoneKindFromKey does not know makes the file unreadable.
Milestone milestoneOf(const sqlite::Statement &statement)
{
    Milestone milestone;
    milestone.name = statement.text(1);
    milestone.kp = statement.real(2);
    const std::string kind = statement.text(3);
    const auto known = milestoneKindFromKey(kind);
    if (!known)
        unreadable("the milestone kind \"" + kind + "\"");
    milestone.kind = *known;
    // A NULL due leaves the date unset; present but unparsable text throws.
    if (!statement.isNull(4)) {
        const std::string due = statement.text(4);
        milestone.due = parseIsoDateTime(due);
        if (!milestone.due)
            unreadable("the date-time \"" + due + "\"");
    }
    return milestone;
}

// No working days gives the empty string, which workDaysOf reads back as all false.
std::string workDaysText(const std::array<bool, 7> &days)
{
    std::string text;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!days[i])
            continue;
        if (!text.empty())
            text += ',';
        text += kDayNames[i];
    }
    return text;
}

// Case-sensitive. "Mon,Wed" sets days[0] and days[2], and "" gives all false. ",Mon" fails on its
// empty first name. "Mon,Mon" is accepted and sets Monday once.
std::optional<std::array<bool, 7>> workDaysOf(std::string_view text)
{
    std::array<bool, 7> days{};
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        const auto found = std::find(kDayNames.begin(), kDayNames.end(), name);
        if (found == kDayNames.end())
            return std::nullopt;
        days[static_cast<std::size_t>(found - kDayNames.begin())] = true;
        if (comma == std::string_view::npos)
            break;
        // After a comma there has to be another name: "Mon," leaves empty text and fails.
        text.remove_prefix(comma + 1);
        if (text.empty())
            return std::nullopt;
    }
    return days;
}

} // namespace kestrun::rows
