// SPDX-License-Identifier: MIT
#include "core/engine.h"
#include "core/reportblock.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace kestrun {
namespace {

constexpr DateTime kJan1st2006 = 38718; // a Sunday
// 8.5 / 24 of a day past midnight: 08:30 on 1 January 2006, the time shown on the block's first
// line.
constexpr DateTime kCommandTime = kJan1st2006 + 8.5 / 24;

// Shift 06:00 to 18:00, Monday to Saturday, holiday 6 January 2006.
WorkCalendar exampleCalendar()
{
    // Holidays are day numbers; kJan1st2006 + 5 is 6 January. The fields not named keep the
    // WorkCalendar defaults, which the expected block shows as 06:00-18:00, Monday to Saturday.
    return WorkCalendar{.enabled = true, .holidays = {kJan1st2006 + 5}};
}

// The worked example: the defaults predicted with the calendar, 3 January 2006 12:40.
TEST(ReportWorkingTime, WorkedExampleBlock)
{
    JobParameters p = jobParameterDefaults();
    // computePrediction fills in p's prediction from the defaults, with the same calendar the
    // block is then rendered with.
    computePrediction(p, exampleCalendar());
    const auto lines = RenderReportBlock(p, "Kestrun", kCommandTime, RegionalSettings{}, exampleCalendar());

    // The Holidays line is empty: 6 January lies after the predicted 3 January 12:40, so it falls
    // outside the span from the baseline to the prediction.
    const std::vector<std::string> expected{
        "Kestrun || 01 Jan 2006 08:30",
        "---------------------------- Construction",
        "Beading Time    : 5 min",
        "Linepipe Length : 12.5 m",
        "-------------------------------- Baseline",
        "Date            : 01 Jan 2006",
        "Time            : 09:00:00",
        "KP              : 0",
        "FJ              : 0",
        "---------------------------------- Target",
        "Target to       : KP",
        "KP              : 1.000",
        "Forward flop    : 0.0 m",
        "----------------------------------- Delay",
        "Reason          : Contingency",
        "Days            : 0.0 days",
        "Hours           : 12.0 hours",
        "---------------------------- Working time",
        "Shift           : 06:00-18:00",
        "Work days       : Mon Tue Wed Thu Fri Sat",
        "Holidays        : ",
        "------------------------------ Prediction",
        "Date            : 03 Jan 2006",
        "Time            : 12:40:00",
        "KP              : 1.000",
        "Dist.           : 1.000 km",
        "FJ No.          : 80",
        "No. of FJs      : 80",
        "",
    };
    EXPECT_EQ(lines, expected);
    // Every heading line is padded with dashes to 41 characters, so this checks that the Working
    // time heading keeps that width.
    EXPECT_EQ(lines[17].size(), 41u);
}

// Off, the block is the one without a calendar, byte for byte, whatever the calendar holds.
TEST(ReportWorkingTime, OffLeavesTheBlockAsItIs)
{
    JobParameters p = jobParameterDefaults();
    // Predicted without a calendar, since the off calendar must give the same block as no calendar
    // at all.
    computePrediction(p);
    WorkCalendar off = exampleCalendar();
    off.enabled = false;
    // Casts each of the target values 0 to 6, so the byte-for-byte check holds for every target
    // the block can show.
    for (int target = 0; target <= 6; ++target) {
        p.Target = static_cast<PredictTarget>(target);
        EXPECT_EQ(RenderReportBlock(p, "Kestrun", kCommandTime, RegionalSettings{}, off),
                  RenderReportBlock(p, "Kestrun", kCommandTime, RegionalSettings{}))
            << "target " << target;
    }
}

struct SectionCase {
    const char *name;
    std::function<void(WorkCalendar &, RegionalSettings &, JobParameters &)> adjust;
    // The function is applied to a copy of the example calendar, default settings and default
    // parameters before rendering.
    std::vector<std::string> section; // the three lines after the heading
};

void PrintTo(const SectionCase &c, std::ostream *os) { *os << c.name; }

class ReportWorkingTimeSection : public testing::TestWithParam<SectionCase> {};

TEST_P(ReportWorkingTimeSection, ShowsShiftDaysAndHolidays)
{
    const SectionCase &c = GetParam();
    WorkCalendar calendar = exampleCalendar();
    RegionalSettings settings;
    JobParameters p = jobParameterDefaults();
    // The baseline and the predicted moment are set by hand rather than by computePrediction, so
    // the section depends only on the span between these two. 2.5 days after 1 January is 3
    // January at noon.
    p.BaselineDateTime = p.BaselineDate + p.BaselineTime;
    p.PredictDateTime = kJan1st2006 + 2.5;
    c.adjust(calendar, settings, p);

    const auto lines = RenderReportBlock(p, "Kestrun", kCommandTime, settings, calendar);

    // 29 lines, as in the worked example, so the section stays three lines whatever its holidays
    // or days.
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[17], "---------------------------- Working time");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 18, lines.begin() + 21), c.section);
    EXPECT_EQ(lines[21], "------------------------------ Prediction");
}

void german(RegionalSettings &s)
{
    s.timeSeparator = ".";
    s.shortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    s.shortDayNames = {"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."};
    // Day 0 is Monday, matching shortDayNames, which this list starts at Monday.
    s.firstDayOfWeek = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReportWorkingTimeSection,
    testing::Values(
        SectionCase{"NoHolidayInTheSpan", [](auto &, auto &, auto &) {},
                    {"Shift           : 06:00-18:00", "Work days       : Mon Tue Wed Thu Fri Sat", "Holidays        : "}},
        SectionCase{"HolidaysOfTheSpanJoined",
                    [](WorkCalendar &c, auto &, JobParameters &p) {
                        // Of these, 31 December lies before the baseline and 11 January after the
                        // prediction (9.75 is 10 January 18:00), so only 2, 6 and 10 January are
                        // expected, joined in order.
                        c.holidays = {kJan1st2006 - 1, kJan1st2006 + 1, kJan1st2006 + 5, kJan1st2006 + 9,
                                      kJan1st2006 + 10};
                        p.PredictDateTime = kJan1st2006 + 9.75;
                    },
                    {"Shift           : 06:00-18:00", "Work days       : Mon Tue Wed Thu Fri Sat",
                     "Holidays        : 02 Jan 2006, 06 Jan 2006, 10 Jan 2006"}},
        // A target before the baseline: the span runs the other way.
        SectionCase{"SpanBeforeTheBaseline",
                    [](WorkCalendar &c, auto &, JobParameters &p) {
                        c.holidays = {kJan1st2006 - 7, kJan1st2006 - 6};
                        // 5.5 days before 1 January is 27 December at noon. The span runs back to
                        // it, so 26 December is inside, 25 December is outside, and the one
                        // holiday inside is listed.
                        p.PredictDateTime = kJan1st2006 - 5.5;
                    },
                    {"Shift           : 06:00-18:00", "Work days       : Mon Tue Wed Thu Fri Sat",
                     "Holidays        : 26 Dec 2005"}},
        SectionCase{"NightShiftSundayFirst",
                    [](WorkCalendar &c, auto &, auto &) {
                        // A shift crossing midnight is written as its start and end as they stand,
                        // 22:00-06:30.
                        c.dayStartMinutes = 22 * 60;
                        c.dayEndMinutes = 6 * 60 + 30;
                        // Index 0 is Monday and index 6 is Sunday; the default settings start the
                        // week on Sunday, so the line reads "Sun Mon".
                        c.workDays = {true, false, false, false, false, false, true};
                    },
                    {"Shift           : 22:00-06:30", "Work days       : Sun Mon", "Holidays        : "}},
        SectionCase{"GermanNamesMondayFirst",
                    [](WorkCalendar &c, RegionalSettings &s, JobParameters &p) {
                        // The German settings put Monday first and use "." between hours and
                        // minutes, so the same two days read "Mo. So." and the shift reads
                        // 07.00-07.00.
                        german(s);
                        // 6.5 days from 1 January 00:00 is noon on 6 January. The span from the
                        // baseline to it ends after the holiday at kJan1st2006 + 5, so that
                        // holiday is listed.
                        p.PredictDateTime = kJan1st2006 + 5.5;
                        c.workDays = {true, false, false, false, false, false, true};
                        // A shift whose start equals its end is still written as a start and an
                        // end.
                        c.dayStartMinutes = c.dayEndMinutes = 7 * 60;
                    },
                    {"Shift           : 07.00-07.00", "Work days       : Mo. So.",
                     "Holidays        : 06 Jan 2006"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrun
