// SPDX-License-Identifier: MIT
#include "core/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrun {
namespace {

using Fields = std::vector<std::string>;

// One reading case: the text given to the parser and every record it must yield, each record
// paired with the line it starts on, counting from 1.
struct ReadCase {
    const char *name;
    std::string text;
    std::vector<CsvRecord> records;
};

// Lets gtest print only the case name when a case fails, not the raw bytes of the struct.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class CsvRead : public testing::TestWithParam<ReadCase> {};

const ReadCase kReadCases[] = {
    {"CrLf", "a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
    {"Lf", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
    {"NoLastLineBreak", "a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
    {"EmptyFields", ",x,\n", {{1, {"", "x", ""}}}},
    {"QuotedComma", "\"a,b\",c\n", {{1, {"a,b", "c"}}}},
    {"DoubledQuote", "\"say \"\"hi\"\"\",x\n", {{1, {"say \"hi\"", "x"}}}},
    // A line break inside quotes belongs to the field; the next record starts two lines on.
    {"LineBreakInField", "\"one\r\ntwo\",x\r\n3,4\r\n", {{1, {"one\r\ntwo", "x"}}, {3, {"3", "4"}}}},
    {"EmptyQuotedField", "\"\"\n", {{1, {""}}}},
    {"ByteOrderMark", "\xEF\xBB\xBF" "a\n", {{1, {"a"}}}},
    // Blank lines, as spreadsheets leave them at the end, are no records, but count.
    {"BlankLines", "a\n\n\nb\n\n", {{1, {"a"}}, {4, {"b"}}}},
    {"BlanksKept", " a , b \n", {{1, {" a ", " b "}}}},
    {"Utf8", "Straßenquerung,Ø\n", {{1, {"Straßenquerung", "Ø"}}}},
};

TEST_P(CsvRead, RecordsWithTheirLines)
{
    // Comparing the whole vectors checks the line numbers as well as the fields, and fails on any
    // extra or missing record.
    EXPECT_EQ(parseCsv(GetParam().text), GetParam().records);
}

// gtest needs unique alphanumeric test names, so each case's name is used as its name.
INSTANTIATE_TEST_SUITE_P(Csv, CsvRead, testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct FaultCase {
    const char *name;
    std::string text;
    // The line the error must report. For QuoteNeverClosed it is 3, where the open quote begins,
    // not the last line of the text.
    std::size_t line;
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

class CsvFault : public testing::TestWithParam<FaultCase> {};

const FaultCase kFaultCases[] = {
    {"QuoteNeverClosed", "a\nb\n\"open,\nmore\n", 3},
    {"TextAfterClosingQuote", "a\n\"x\"y,z\n", 2},
    {"QuoteInsideUnquotedField", "a\nb\nab\"c\n", 3},
    {"FaultAfterMultiLineField", "\"1\n2\n3\",x\nq\"\n", 4},
};

TEST_P(CsvFault, ReportsTheLine)
{
    try {
        parseCsv(GetParam().text);
        // FAIL returns from the test, so this is reached only when parseCsv threw nothing. Any
        // other exception type leaves the test, and gtest reports it as a failure.
        FAIL() << "no fault reported";
    } catch (const CsvError &error) {
        // The message is streamed too, so a wrong line number shows what the parser actually
        // reported.
        EXPECT_EQ(error.line(), GetParam().line) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvFault, testing::ValuesIn(kFaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Csv, WrittenRecordsReadBack)
{
    // Each field needs a different treatment when written: a comma, quotes, bare and CRLF line
    // breaks, leading or trailing blanks, and empty fields. The last record is a single empty
    // field.
    const std::vector<Fields> records{
        {"plain", "", "with,comma", "with \"quotes\""},
        {"line\nbreak", "cr\r\nlf", " leading", "trailing "},
        {""},
    };
    std::string text;
    for (const Fields &fields : records)
        appendCsvRecord(text, fields);
    // find locates the first CRLF, which ends record 1, since its fields contain no line break.
    // Fields with a comma or quote are wrapped in quotes with inner quotes doubled, and plain or
    // empty fields stay bare.
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "plain,,\"with,comma\",\"with \"\"quotes\"\"\"\r\n");
    // The record {""} must read back as one empty field. BlankLines shows that a bare empty line
    // yields no record, so the writer cannot emit it as one.
    const std::vector<CsvRecord> read = parseCsv(text);
    ASSERT_EQ(read.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(read[i].fields, records[i]);
}

// Free text as a spreadsheet opening the file must see it: never a formula, and read back
// as it was typed.
struct SpreadsheetCase {
    // The text as the user typed it.
    const char *name;
    std::string text;
    // The form stored for a spreadsheet to open.
    std::string written;
};

void PrintTo(const SpreadsheetCase &c, std::ostream *os) { *os << c.name; }

class SpreadsheetText : public testing::TestWithParam<SpreadsheetCase> {};

// A leading =, +, -, @, tab or carriage return gets an apostrophe in front, while the same
// characters later in the text change nothing. A typed leading apostrophe stays as it is unless an
// apostrophe prefix would be ambiguous: "'=1" becomes "''=1" and "''x" becomes "'''x", but
// "'quoted' tie-in" and a lone "'" are written unchanged.
const SpreadsheetCase kSpreadsheetCases[] = {
    {"Plain", "Rain, then wind", "Rain, then wind"},
    {"Empty", "", ""},
    {"Formula", "=HYPERLINK(\"http://x.example\",\"open\")", "'=HYPERLINK(\"http://x.example\",\"open\")"},
    {"Plus", "+2 welders from spread 3", "'+2 welders from spread 3"},
    {"Minus", "-1 joint, cut out", "'-1 joint, cut out"},
    {"At", "@SUM(A1:A9)", "'@SUM(A1:A9)"},
    {"Tab", "\t=1+1", "'\t=1+1"},
    {"CarriageReturn", "\r=1+1", "'\r=1+1"},
    {"EqualsInside", "KP 12 = road", "KP 12 = road"},
    // An apostrophe the user typed stays, and is kept apart from the mark.
    {"Apostrophe", "'quoted' tie-in", "'quoted' tie-in"},
    {"LoneApostrophe", "'", "'"},
    {"ApostropheBeforeFormula", "'=1", "''=1"},
    {"TwoApostrophes", "''x", "'''x"},
};

TEST_P(SpreadsheetText, NoFormulaAndBackAsTyped)
{
    const SpreadsheetCase &c = GetParam();
    EXPECT_EQ(spreadsheetText(c.text), c.written);
    // Reading the written form back must give the typed text exactly, so the two functions are
    // inverses on every case here.
    EXPECT_EQ(textFromSpreadsheet(c.written), c.text);
}

INSTANTIATE_TEST_SUITE_P(Csv, SpreadsheetText, testing::ValuesIn(kSpreadsheetCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrun
