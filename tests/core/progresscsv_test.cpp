// SPDX-License-Identifier: MIT
#include "core/progresscsv.h"

#include "core/civildatetime.h"
#include "core/progressentries.h"
#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrun {
namespace {

using namespace progresstest;

const std::string kEntriesHeader = "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\r\n";

TEST(EntriesCsv, ReadsEveryColumn)
{
    const auto csv = readEntriesCsv(kEntriesHeader +
                                    "2024-05-01,18:00,10.5,,40,11.5,0.5,weather,\"Rain, then wind\"\r\n"
                                    "2024-05-02,17:30,,1090,,,,,\n");
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.lines, (std::vector<std::size_t>{2, 3}));
    const ProgressEntry &first = csv.rows[0];
    EXPECT_EQ(first.date, kMay1);
    EXPECT_EQ(first.time, 0.75);
    EXPECT_EQ(first.kp, 10.5);
    EXPECT_EQ(first.fieldJoint, std::nullopt);
    EXPECT_EQ(first.joints, 40);
    EXPECT_EQ(first.hoursWorked, 11.5);
    EXPECT_EQ(first.hoursLost, 0.5);
    EXPECT_EQ(first.lossReason, "weather");
    EXPECT_EQ(first.note, "Rain, then wind");
    EXPECT_EQ(csv.rows[1].time, encodeTime(17, 30, 0));
    EXPECT_EQ(csv.rows[1].fieldJoint, 1090);
    EXPECT_FALSE(csv.rows[1].hoursWorked);
}

struct BadLineCase {
    const char *name;
    std::string body; // after the header
    std::size_t line;
    const char *reason;
};

void PrintTo(const BadLineCase &c, std::ostream *os) { *os << c.name; }

class EntriesCsvBadLine : public testing::TestWithParam<BadLineCase> {};

const std::string kGood = "2024-05-01,18:00,,,40,,,,\n";

const BadLineCase kBadLines[] = {
    {"RegionalDate", kGood + "02.05.2024,18:00,,,40,,,,\n", 3,
     "the date \"02.05.2024\" is not a date of the form YYYY-MM-DD"},
    {"NoTime", kGood + kGood + "2024-05-03,,,,40,,,,\n", 4, "the time \"\" is not a time of the form HH:MM"},
    // The export writes hours and minutes; seconds would not come back out as they went in.
    {"TimeWithSeconds", kGood + "2024-05-02,18:00:30,,,40,,,,\n", 3,
     "the time \"18:00:30\" is not a time of the form HH:MM"},
    {"DecimalComma", "2024-05-01,18:00,\"10,5\",,,,,,\n", 2, "the KP \"10,5\" is not a number with a full stop"},
    {"NoPosition", kGood + "2024-05-02,18:00,,,,10,,,\n", 3, "the line gives no KP, field joint or number of joints"},
    // A number no double holds is one out of range, not one written another way.
    {"BeyondDoubles", kGood + "2024-05-02,18:00,1e400,,,,,,\n", 3, "the KP \"1e400\" is out of range"},
    {"NegativeBeyondDoubles", kGood + "2024-05-02,18:00,,,,-1e999,,,\n", 3,
     "the hours worked \"-1e999\" is out of range"},
    {"TooFewFields", kGood + "2024-05-02,18:00,,,40\n", 3, "5 fields where the header has 9"},
    // The fault of a quoted field spanning lines is reported on the line it stands on.
    {"AfterMultiLineNote", "2024-05-01,18:00,,,40,,,,\"two\nlines\"\n2024-05-02,18:00,,,x,,,,\n", 4,
     "the number of joints \"x\" is not a number with a full stop"},
};

TEST_P(EntriesCsvBadLine, ReportsLineAndReason)
{
    try {
        readEntriesCsv(kEntriesHeader + GetParam().body);
        FAIL() << "accepted";
    } catch (const CsvError &error) {
        EXPECT_EQ(error.line(), GetParam().line);
        EXPECT_STREQ(error.what(), GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, EntriesCsvBadLine, testing::ValuesIn(kBadLines),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EntriesCsv, HeaderExactly)
{
    EXPECT_THROW(readEntriesCsv(""), CsvError);
    EXPECT_THROW(readEntriesCsv("date,time,kp,fj,joints,hours_worked,hours_lost,loss_reason,note\n"), CsvError);
    EXPECT_THROW(readEntriesCsv("Date,Time,KP,Field_Joint,Joints,Hours_Worked,Hours_Lost,Loss_Reason,Note\n"),
                 CsvError);
    EXPECT_TRUE(readEntriesCsv(kEntriesHeader).rows.empty());
}

TEST(EntriesCsv, RoundTrip)
{
    ProgressEntry typed = entry(1, {.kp = 10.5, .joints = 40});
    typed.hoursWorked = 10;
    typed.lossReason = "Weather";
    typed.note = "Wind from \"north\",\nthen rain";
    const std::vector<ProgressEntry> entries{typed, entry(2, {.fieldJoint = 1090}, encodeTime(7, 5, 0))};
    const std::string text = writeEntriesCsv(entries);
    EXPECT_EQ(text.substr(0, kEntriesHeader.size()), kEntriesHeader);
    EXPECT_EQ(readEntriesCsv(text).rows, entries);
}

// Notes, loss reasons and milestone names reach a spreadsheet as text, never as a formula,
// and come back from the file as typed.
TEST(EntriesCsv, FreeTextIsNoFormula)
{
    ProgressEntry typed = entry(1, {.joints = 40});
    typed.lossReason = "-equipment";
    typed.note = "=HYPERLINK(\"http://x.example\")";
    const std::vector<ProgressEntry> entries{typed};
    const std::string text = writeEntriesCsv(entries);
    EXPECT_EQ(text, kEntriesHeader
                        + "2024-05-01,18:00,,,40,,,'-equipment,\"'=HYPERLINK(\"\"http://x.example\"\")\"\r\n");
    EXPECT_EQ(readEntriesCsv(text).rows, entries);

    const std::vector<Milestone> milestones{{"=cmd", 12, MilestoneKind::Other, std::nullopt}};
    const std::string milestonesText = writeMilestonesCsv(milestones);
    EXPECT_EQ(milestonesText, "name,kp,kind,due\r\n'=cmd,12,other,\r\n");
    EXPECT_EQ(readMilestonesCsv(milestonesText).rows, milestones);
}

TEST(EntriesCsv, ExportFillsThePositions)
{
    const std::vector entries{entry(2, {.fieldJoint = 1090}), joints(1, 40)};
    const auto filled = filledEntries(entries, resolveEntries(crewStart(), entries));
    EXPECT_EQ(writeEntriesCsv(filled), kEntriesHeader +
                                           "2024-05-01,18:00,10.5,1040,40,,,,\r\n"
                                           "2024-05-02,18:00,11.125,1090,50,,,,\r\n");
}

TEST(EntriesCsv, ExportWritesDerivedCountsWithoutBinaryNoise)
{
    // 1.2 km of 12.5 m joints is 96 joints; the doubles' difference makes it 95.99999999999994.
    const std::vector entries{entry(1, {.kp = 11.2}), entry(2, {.kp = 12.4})};
    const auto filled = filledEntries(entries, resolveEntries(crewStart(), entries));
    EXPECT_EQ(writeEntriesCsv(filled), kEntriesHeader +
                                           "2024-05-01,18:00,11.2,1096,96,,,,\r\n"
                                           "2024-05-02,18:00,12.4,1192,96,,,,\r\n");
}

TEST(EntriesCsv, ExportWritesHoursAndMinutes)
{
    // A time kept to the second (typed so in the window) goes out cut to its minute, the
    // form the import reads.
    const std::string text = writeEntriesCsv(std::vector{entry(1, {.joints = 40}, encodeTime(18, 0, 59))});
    EXPECT_EQ(text, kEntriesHeader + "2024-05-01,18:00,,,40,,,,\r\n");
}

// A spreadsheet saved under regional settings with a decimal comma separates its fields
// with semicolons (or tabs, as "Unicode text"): named for what it is, not for the first
// field that fails to read.
TEST(EntriesCsv, OtherSeparatorsAreNamed)
{
    const std::string german = "date;time;kp;field_joint;joints;hours_worked;hours_lost;loss_reason;note\r\n"
                               "03.08.2026;18:00;23,450;;;;;;\r\n";
    const std::string quoted = "\"date\";\"time\";\"kp\";\"field_joint\";\"joints\";\"hours_worked\";"
                               "\"hours_lost\";\"loss_reason\";\"note\"\n";
    const std::string tabs = "\xEF\xBB\xBF" "Date\tTime\tKP\tField_Joint\tJoints\tHours_Worked\tHours_Lost\t"
                             "Loss_Reason\tNote\n";
    const struct {
        std::string text;
        const char *word;
    } cases[] = {{german, "semicolons"}, {quoted, "semicolons"}, {tabs, "tabs"}};
    for (const auto &c : cases) {
        try {
            readEntriesCsv(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CsvError &error) {
            EXPECT_EQ(error.line(), 1u);
            EXPECT_EQ(std::string(error.what()),
                      std::string("the file separates its fields with ") + c.word
                          + "; Kestrun reads comma-separated files with a full stop in numbers (save it as CSV "
                            "(comma delimited) with English number settings)");
        }
    }
    // The milestones' file alike.
    EXPECT_THROW(
        {
            try {
                readMilestonesCsv("name;kp;kind;due\nRiver;17,125;crossing;\n");
            } catch (const CsvError &error) {
                EXPECT_TRUE(std::string(error.what()).starts_with("the file separates its fields with semicolons"));
                throw;
            }
        },
        CsvError);
}

// Text from a spreadsheet under Windows: each line as UTF-8 where it is valid, else as
// Windows-1252, so one name typed in the code page does not become invalid UTF-8 in the
// project (nor spoil the lines that are UTF-8).
TEST(EntriesCsv, LinesInWindows1252)
{
    const auto csv = readEntriesCsv(kEntriesHeader + "2024-05-01,18:00,,,40,,,,M\xfcller \x80 5\n"
                                    "2024-05-02,18:00,,,40,,,,M\xC3\xBCller\n");
    EXPECT_EQ(csv.rows[0].note, "M\xC3\xBCller \xE2\x82\xAC 5");
    EXPECT_EQ(csv.rows[1].note, "M\xC3\xBCller");
    // Spreadsheets' "Unicode text" is UTF-16 with its byte-order mark.
    std::string utf16 = "\xFF\xFE";
    for (char c : kEntriesHeader + "2024-05-01,18:00,,,40,,,,\xFC\n") {
        utf16 += c;
        utf16 += '\0';
    }
    EXPECT_EQ(readEntriesCsv(utf16).rows.at(0).note, "\xC3\xBC");
    EXPECT_THROW(readEntriesCsv(utf16 + "x"), CsvError); // an odd number of bytes
}

TEST(MilestonesCsv, RoundTripAndKinds)
{
    const std::vector<Milestone> milestones{
        {"Road A12, north side", 12.345, MilestoneKind::Crossing, may(12) + 0.5},
        {"MLV 3", 20, MilestoneKind::Valve, std::nullopt},
        {"Tie-in to spread 2", 31.5, MilestoneKind::TieIn, std::nullopt},
        {"Hydrotest 1", 32, MilestoneKind::TestSectionEnd, may(30)},
        {"Camp", 33, MilestoneKind::Other, std::nullopt},
    };
    const std::string text = writeMilestonesCsv(milestones);
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2),
              "name,kp,kind,due\r\n\"Road A12, north side\",12.345,crossing,2024-05-12T12:00:00\r\n");
    EXPECT_EQ(readMilestonesCsv(text).rows, milestones);
    // Kinds in any case; due dates without seconds or without a time.
    const auto read = readMilestonesCsv("name,kp,kind,due\nA,1,Test Section End,2024-05-12\nB,2,TIE-IN,2024-05-12T06:30\n");
    EXPECT_EQ(read.rows[0].kind, MilestoneKind::TestSectionEnd);
    EXPECT_EQ(read.rows[0].due, may(12));
    EXPECT_EQ(read.rows[1].due, may(12) + encodeTime(6, 30, 0));
}

TEST(MilestonesCsv, BadLines)
{
    const struct {
        const char *body;
        std::size_t line;
    } cases[] = {
        {",1,valve,\n", 2},                   // no name
        {"\"  \t\",1,valve,\n", 2},            // blanks are no name
        {"\xC2\xA0 ,1,valve,\n", 2},           // nor is a no-break space
        {"A,,valve,\n", 2},                   // no KP
        {"A,1,valve,\nB,2,pump,\n", 3},       // no such kind
        {"A,1,valve,\nA,2,valve,\n", 3},      // a name twice
        {"\"A\tB\",1,valve,\n", 2},           // a tab would break the status lines
        {"A,1,valve,12/05/2024\n", 2},        // not ISO
    };
    for (const auto &c : cases) {
        try {
            readMilestonesCsv(std::string("name,kp,kind,due\n") + c.body);
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const CsvError &error) {
            EXPECT_EQ(error.line(), c.line) << c.body << error.what();
        }
    }
}

} // namespace
} // namespace kestrun
