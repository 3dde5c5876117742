// SPDX-License-Identifier: MIT
#include "core/reportblock.h"

#include "core/error.h"
#include "core/targetkinds.h"
#include "core/valueforms.h"

#include <array>
#include <span>

namespace kestrun {

namespace {

constexpr std::size_t kHeadingWidth = 41;
constexpr std::size_t kCaptionWidth = 16;
// The field joint target lines of ptFJ and ptNumFJ stand three columns further left.
constexpr std::size_t kShortCaptionWidth = 13;
constexpr std::size_t kLineReserve = 48; // longer than any line but the heading line

// Date and Time write a day-count value through the fixed patterns "dd mmm yyyy" and "hh:mm:ss";
// the Fixed forms give 0, 1 or 3 decimals.
enum class Form { General, Fixed0, Fixed1, Fixed3, Date, Time };

// One caption-and-value row of a block: a pointer to the JobParameters member it shows, how to
// format it, an optional unit after the value and the caption's padded width.
struct ValueLine {
    std::string_view caption;
    double JobParameters::*field;
    Form form;
    std::string_view suffix = {};
    std::size_t width = kCaptionWidth;
};

using JP = JobParameters;

constexpr std::array kConstruction{
    ValueLine{"Beading Time", &JP::BeadingTime, Form::General, " min"},
    ValueLine{"Linepipe Length", &JP::PipeLength, Form::General, " m"},
};

constexpr std::array kBaseline{
    ValueLine{"Date", &JP::BaselineDate, Form::Date},
    ValueLine{"Time", &JP::BaselineTime, Form::Time},
    ValueLine{"KP", &JP::BaselineKp, Form::General},
    ValueLine{"FJ", &JP::BaselineFj, Form::General},
};

// How a report block writes each target field; the kinds table says which fields a kind shows.
constexpr std::array kTargetLines{
    ValueLine{"KP", &JP::TargetKp, Form::Fixed3},
    ValueLine{"Distance", &JP::TargetKpInterval, Form::Fixed3},
    ValueLine{"FJ", &JP::TargetFj, Form::General, {}, kShortCaptionWidth},
    ValueLine{"No. of FJs", &JP::TargetFjInterval, Form::General, {}, kShortCaptionWidth},
    ValueLine{"Date", &JP::TargetDate, Form::Date},
    ValueLine{"Time", &JP::TargetTime, Form::Time},
    ValueLine{"Days", &JP::TargetDays, Form::Fixed1, " days"},
    ValueLine{"Hours", &JP::TargetHours, Form::Fixed1, " hours"},
};

// Looks the field up by member pointer. The throw can only run outside constant evaluation, and
// the static_assert below ensures every field of every kind in kTargetKinds has a row, so lookups
// for those kinds always find one.
constexpr const ValueLine &targetLine(double JobParameters::*field)
{
    for (const ValueLine &line : kTargetLines)
        if (line.field == field)
            return line;
    throw Error("No report line for a target field");
}

// Checked at compile time: adding a target field to a kind without adding a row here stops the
// build rather than throwing while a report is rendered.
constexpr bool everyTargetFieldHasALine()
{
    for (const TargetKind &kind : kTargetKinds)
        for (const auto field : kind.targetFields()) {
            bool found = false;
            for (const ValueLine &line : kTargetLines)
                found = found || line.field == field;
            if (!found)
                return false;
        }
    return true;
}
static_assert(everyTargetFieldHasALine());

constexpr ValueLine kForwardFlop{"Forward flop", &JP::ForwardFlop, Form::Fixed1, " m"};

constexpr std::array kDelay{
    ValueLine{"Days", &JP::DelayDays, Form::Fixed1, " days"},
    ValueLine{"Hours", &JP::DelayHours, Form::Fixed1, " hours"},
};

// Date and Time both read PredictDateTime, the one moment written twice in two forms.
constexpr std::array kPrediction{
    ValueLine{"Date", &JP::PredictDateTime, Form::Date},
    ValueLine{"Time", &JP::PredictDateTime, Form::Time},
    ValueLine{"KP", &JP::PredictKp, Form::Fixed3},
    ValueLine{"Dist.", &JP::PredictDistance, Form::Fixed3, " km"},
    ValueLine{"FJ No.", &JP::PredictFj, Form::Fixed0},
    ValueLine{"No. of FJs", &JP::PredictNumFj, Form::Fixed0},
};

// Appends lines to the caller's vector. label returns a reference into that vector, so a reference
// held across a later emplace_back is only valid if the vector does not reallocate.
class BlockWriter {
public:
    BlockWriter(std::vector<std::string> &lines, const JobParameters &p, const RegionalSettings &settings)
        : m_lines(lines), m_p(p), m_settings(settings)
    {
    }

    // The hyphen count fills the line to kHeadingWidth: "Construction" (12 characters) gets 28
    // hyphens, a blank and the name, 41 in all.
    void heading(std::string_view name)
    {
        std::string &line = m_lines.emplace_back();
        line.reserve(kHeadingWidth);
        line.append(kHeadingWidth - 1 - name.size(), '-');
        line += ' ';
        line += name;
    }

    std::string &label(std::string_view caption, std::size_t width = kCaptionWidth)
    {
        std::string &line = m_lines.emplace_back();
        line.reserve(kLineReserve);
        line += caption;
        // A caption as long as the width or longer gets no padding, so its value starts further
        // right.
        if (caption.size() < width)
            line.append(width - caption.size(), ' ');
        line += ": ";
        return line;
    }

    void value(const ValueLine &v)
    {
        std::string &line = label(v.caption, v.width);
        // Reads the member of the job parameters that the row points at.
        const double x = m_p.*v.field;
        switch (v.form) {
        case Form::General: appendGeneral(line, x, m_settings); break;
        case Form::Fixed0: appendFixed(line, x, 0, m_settings); break;
        case Form::Fixed1: appendFixed(line, x, 1, m_settings); break;
        case Form::Fixed3: appendFixed(line, x, 3, m_settings); break;
        case Form::Date: appendDateTime(line, x, "dd mmm yyyy", m_settings); break;
        case Form::Time: appendDateTime(line, x, "hh:mm:ss", m_settings); break;
        }
        // The unit, such as " min" or " days", follows the number; rows without one add nothing.
        line += v.suffix;
    }

    void values(std::span<const ValueLine> lines)
    {
        for (const ValueLine &v : lines)
            value(v);
    }

private:
    // References only: the writer must not outlive the vector, the parameters or the settings it
    // was built with.
    std::vector<std::string> &m_lines;
    const JobParameters &m_p;
    const RegionalSettings &m_settings;
};

// The working-time section: "Shift", "Work days" and "Holidays".
void workingTime(BlockWriter &w, const JobParameters &p, const WorkCalendar &calendar,
                 const RegionalSettings &settings)
{
    w.heading("Working time");
    std::string &shift = w.label("Shift");
    appendDateTime(shift, calendar.dayStartMinutes / (kHoursPerDay * kMinutesPerHour), "hh:mm", settings);
    shift += '-';
    appendDateTime(shift, calendar.dayEndMinutes / (kHoursPerDay * kMinutesPerHour), "hh:mm", settings);

    std::string &days = w.label("Work days");
    const char *separator = "";
    // Positions 0 to 6 follow the regional first weekday; weekdayAt maps each to the day index
    // into workDays and shortDayNames. The separator stays empty until the first name, so no
    // leading blank; with no work days the value is empty.
    for (int position = 0; position < 7; ++position) {
        const int day = settings.weekdayAt(position);
        if (calendar.workDays[static_cast<std::size_t>(day)]) {
            days += separator;
            days += settings.shortDayNames[static_cast<std::size_t>(day)];
            separator = " ";
        }
    }

    std::string &holidays = w.label("Holidays");
    separator = "";
    // One date per holiday from the baseline to the prediction, comma-separated; none leaves the
    // line's value empty.
    for (DateTime day : holidaysBetween(calendar, p.BaselineDateTime, p.PredictDateTime)) {
        holidays += separator;
        appendDateTime(holidays, day, "dd mmm yyyy", settings);
        separator = ", ";
    }
}

} // namespace

std::vector<std::string> RenderReportBlock(const JobParameters &p, std::string_view title, DateTime now,
                                           const RegionalSettings &settings)
{
    return RenderReportBlock(p, title, now, settings, WorkCalendar{});
}

std::vector<std::string> RenderReportBlock(const JobParameters &p, std::string_view title, DateTime now,
                                           const RegionalSettings &settings, const WorkCalendar &calendar)
{
    // Null for an unknown target: the "Target to" line keeps an empty value and no target rows
    // follow, which gives the 24-line block.
    const TargetKind *kind = findTargetKind(p.Target);

    std::vector<std::string> lines;
    // 30 is the largest count: 26 lines for a two-field kind plus the four of the working-time
    // section.
    lines.reserve(30);
    BlockWriter w(lines, p, settings);

    std::string &top = lines.emplace_back();
    // Room for the title, the 4 characters of " || " and the date-time.
    top.reserve(title.size() + 4 + 17);
    top += title;
    top += " || ";
    appendDateTime(top, now, "dd mmm yyyy hh:mm", settings);

    w.heading("Construction");
    w.values(kConstruction);
    w.heading("Baseline");
    w.values(kBaseline);
    w.heading("Target");
    // The reference is used before any further line is added, so the kind's name lands on this
    // line.
    std::string &targetTo = w.label("Target to");
    if (kind) {
        targetTo += kind->reportName;
        for (const auto field : kind->targetFields())
            w.value(targetLine(field));
    }
    w.value(kForwardFlop);
    w.heading("Delay");
    w.label("Reason") += p.DelayReason;
    w.values(kDelay);
    if (calendar.enabled)
        workingTime(w, p, calendar, settings);
    w.heading("Prediction");
    w.values(kPrediction);
    // The empty line that separates this block from the next.
    lines.emplace_back();
    return lines;
}

} // namespace kestrun
