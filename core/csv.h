// SPDX-License-Identifier: MIT
#pragma once

#include "core/error.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// Comma-separated values as RFC 4180 has them: fields separated by commas, records by
// CR LF or LF; a field in double quotes may hold commas, line breaks and doubled quotes.

// A fault in the text, at the line (from 1) where it was found.
class CsvError : public Error {
public:
    CsvError(std::size_t line, const std::string &reason) : Error(reason), m_line(line) {}
    std::size_t line() const noexcept { return m_line; }

private:
    std::size_t m_line;
};

struct CsvRecord {
    std::size_t line = 0; // the line the record starts on, from 1
    std::vector<std::string> fields;
    friend bool operator==(const CsvRecord &, const CsvRecord &) = default;
};

// Every record of the text. A UTF-8 byte-order mark at its start is dropped, and so are
// empty lines (a spreadsheet leaves them at the end). Throws CsvError for a quote that
// is never closed, text after a closing quote, or a quote inside an unquoted field.
std::vector<CsvRecord> parseCsv(std::string_view text);

// One record, with CR LF after it; a field is quoted when it holds a comma, a double
// quote, a line break, or blanks at either end (and a record of one empty field, which
// would otherwise be a blank line).
void appendCsvRecord(std::string &out, const std::vector<std::string> &fields);

// Free text in a file that planners open in a spreadsheet. A cell that opens with "=",
// "+", "-" or "@" (or a tab or carriage return, which some spreadsheets pass over first)
// is taken for a formula and run when the file is opened, whatever quotes it stands in;
// such text is written with an apostrophe before it, the spreadsheets' own mark for
// "this is text". A text that itself opens with an apostrophe and one of those
// characters, or with two apostrophes, gets one more, so that reading gives back exactly
// what was written.
std::string spreadsheetText(std::string_view text);
// The text spreadsheetText wrote: one apostrophe less where it put one before.
std::string textFromSpreadsheet(std::string_view field);

} // namespace kestrun
