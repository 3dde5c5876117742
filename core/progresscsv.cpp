// SPDX-License-Identifier: MIT
#include "core/progresscsv.h"

#include "core/isodatetime.h"
#include "core/plainnumber.h"
#include "core/textencoding.h"
#include "core/valueforms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace kestrun {

namespace {

std::vector<std::string> headerFields(std::string_view header)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = header.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.emplace_back(header.substr(start, comma - start));
    fields.emplace_back(header.substr(start));
    return fields;
}

// The file's bytes as text: UTF-16 with its byte-order mark (a spreadsheet's "Unicode
// text"), else each line UTF-8 where it is valid and Windows-1252 where not, as the
// settings file is read.
std::string textOf(std::string_view bytes)
{
    if (!isMarkedUtf16(bytes))
        return textFromBytes(bytes);
    std::optional<std::string> text = textFromUtf16(bytes);
    if (!text)
        throw CsvError(1, "the file is marked as UTF-16 text but is not valid UTF-16");
    return std::move(*text);
}

bool sameLetters(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

// A first line that holds our header's names, separated by semicolons or tabs instead of
// commas: a file saved by a spreadsheet under regional settings with a decimal comma. Said
// at once, before its dates and numbers are taken for faults of their own.
void refuseOtherSeparators(std::string_view text, std::string_view header)
{
    std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    if (first.starts_with("\xEF\xBB\xBF"))
        first.remove_prefix(3);
    const std::vector<std::string> names = headerFields(header);
    for (const auto &[separator, word] : {std::pair{';', "semicolons"}, std::pair{'\t', "tabs"}}) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t at; (at = first.find(separator, start)) != std::string_view::npos; start = at + 1)
            fields.emplace_back(first.substr(start, at - start));
        fields.emplace_back(first.substr(start));
        for (std::string &field : fields) {
            const std::size_t begin = field.find_first_not_of(" \"");
            const std::size_t end = field.find_last_not_of(" \"");
            field = begin == std::string::npos ? std::string() : field.substr(begin, end - begin + 1);
        }
        if (std::ranges::equal(fields, names, sameLetters))
            throw CsvError(1, std::string("the file separates its fields with ") + word
                                  + "; Kestrun reads comma-separated files with a full stop in numbers (save it as "
                                    "CSV (comma delimited) with English number settings)");
    }
}

// The records after the header, which must be `header` exactly.
std::vector<CsvRecord> bodyOf(std::string_view bytes, std::string_view header)
{
    const std::string text = textOf(bytes);
    refuseOtherSeparators(text, header);
    std::vector<CsvRecord> records = parseCsv(text);
    if (records.empty() || records.front().fields != headerFields(header))
        throw CsvError(records.empty() ? 1 : records.front().line,
                       "the first line must be the header " + std::string(header));
    const std::size_t width = records.front().fields.size();
    records.erase(records.begin());
    for (const CsvRecord &record : records) {
        if (record.fields.size() != width)
            throw CsvError(record.line, std::to_string(record.fields.size()) + " fields where the header has "
                                            + std::to_string(width));
    }
    return records;
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// A number written as parsePlainNumber reads one (from_chars takes no "inf" out of range),
// whose value no double holds: 1e400, 1e-400.
bool beyondDoubles(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" +");
    const std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string_view::npos)
        return false;
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end + 1, value);
    return error == std::errc::result_out_of_range && stop == text.data() + end + 1;
}

std::optional<double> optionalNumber(const CsvRecord &record, std::size_t field, std::string_view what)
{
    const std::string &text = record.fields[field];
    if (text.empty())
        return std::nullopt;
    const auto number = parsePlainNumber(text);
    if (!number) {
        // Digits that make a number beyond what a double holds (1e400, 1e-400) are one
        // out of range, not one written another way.
        throw CsvError(record.line, std::string(what) + " " + quoted(text)
                                        + (beyondDoubles(text) ? " is out of range" : " is not a number with a full stop"));
    }
    return number;
}

// Nine decimals (a micrometre in km) at the most: a count derived from two KPs is written
// 96, not the last bits of their difference (96.0000000000001).
std::string numberText(const std::optional<double> &value)
{
    return value ? formatPlainNumber(roundedForDisplay(*value, 9)) : std::string();
}

bool holdsLineBreakOrTab(std::string_view text)
{
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

// The end of a shift in hours and minutes, as the file writes it.
std::optional<DateTime> shiftEnd(std::string_view text)
{
    return text.size() == 5 ? parseIsoTime(text) : std::nullopt;
}

// The time of day cut to the minute, as moments are shown: a time given with seconds in
// the window is written in the file's form.
std::string minutesText(DateTime timeOfDay)
{
    const long long minutes = wholeMilliseconds(timeOfDay) / 60'000;
    return formatIsoTime(static_cast<double>(minutes) / (24 * 60));
}

} // namespace

CsvRows<ProgressEntry> readEntriesCsv(std::string_view text)
{
    CsvRows<ProgressEntry> out;
    for (const CsvRecord &record : bodyOf(text, kEntriesCsvHeader)) {
        const auto &f = record.fields;
        ProgressEntry entry;
        const auto date = parseIsoDate(f[0]);
        if (!date)
            throw CsvError(record.line, "the date " + quoted(f[0]) + " is not a date of the form YYYY-MM-DD");
        const auto time = shiftEnd(f[1]);
        if (!time)
            throw CsvError(record.line, "the time " + quoted(f[1]) + " is not a time of the form HH:MM");
        entry.date = *date;
        entry.time = *time;
        entry.kp = optionalNumber(record, 2, "the KP");
        entry.fieldJoint = optionalNumber(record, 3, "the field joint");
        entry.joints = optionalNumber(record, 4, "the number of joints");
        entry.hoursWorked = optionalNumber(record, 5, "the hours worked");
        entry.hoursLost = optionalNumber(record, 6, "the hours lost");
        entry.lossReason = textFromSpreadsheet(f[7]);
        entry.note = textFromSpreadsheet(f[8]);
        if (!entry.kp && !entry.fieldJoint && !entry.joints)
            throw CsvError(record.line, "the line gives no KP, field joint or number of joints");
        out.rows.push_back(std::move(entry));
        out.lines.push_back(record.line);
    }
    return out;
}

std::string writeEntriesCsv(std::span<const ProgressEntry> entries)
{
    std::string out;
    appendCsvRecord(out, headerFields(kEntriesCsvHeader));
    for (const ProgressEntry &e : entries) {
        appendCsvRecord(out, {formatIsoDate(e.date), minutesText(e.time), numberText(e.kp), numberText(e.fieldJoint),
                              numberText(e.joints), numberText(e.hoursWorked), numberText(e.hoursLost),
                              spreadsheetText(e.lossReason), spreadsheetText(e.note)});
    }
    return out;
}

CsvRows<Milestone> readMilestonesCsv(std::string_view text)
{
    CsvRows<Milestone> out;
    std::set<std::string, std::less<>> names;
    for (const CsvRecord &record : bodyOf(text, kMilestonesCsvHeader)) {
        const auto &f = record.fields;
        Milestone milestone;
        milestone.name = textFromSpreadsheet(f[0]);
        if (isBlankName(milestone.name))
            throw CsvError(record.line, "the milestone has no name");
        if (holdsLineBreakOrTab(milestone.name))
            throw CsvError(record.line, "the name " + quoted(milestone.name) + " holds a tab or a line break");
        if (!names.insert(milestone.name).second)
            throw CsvError(record.line, "the name " + quoted(milestone.name) + " is given twice");
        const auto kp = optionalNumber(record, 1, "the KP");
        if (!kp)
            throw CsvError(record.line, "the milestone has no KP");
        milestone.kp = *kp;
        const auto kind = milestoneKindFromKey(f[2]);
        if (!kind)
            throw CsvError(record.line, "the kind " + quoted(f[2])
                                            + " is none of crossing, valve, tie-in, test section end, other");
        milestone.kind = *kind;
        if (!f[3].empty()) {
            milestone.due = parseIsoDateTime(f[3]);
            if (!milestone.due)
                throw CsvError(record.line, "the due date " + quoted(f[3]) + " is not of the form YYYY-MM-DDTHH:MM:SS");
        }
        out.rows.push_back(std::move(milestone));
        out.lines.push_back(record.line);
    }
    return out;
}

std::string writeMilestonesCsv(std::span<const Milestone> milestones)
{
    std::string out;
    appendCsvRecord(out, headerFields(kMilestonesCsvHeader));
    for (const Milestone &m : milestones) {
        appendCsvRecord(out, {spreadsheetText(m.name), formatPlainNumber(m.kp), std::string(milestoneKindRow(m.kind).key),
                              m.due ? formatIsoDateTime(*m.due) : std::string()});
    }
    return out;
}

std::vector<ProgressEntry> filledEntries(std::span<const ProgressEntry> entries,
                                         std::span<const ResolvedEntry> resolved)
{
    std::vector<ProgressEntry> out;
    out.reserve(resolved.size());
    for (const ResolvedEntry &r : resolved) {
        ProgressEntry entry = entries[r.input];
        entry.kp = r.kp;
        entry.fieldJoint = r.fieldJoint;
        entry.joints = r.joints;
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace kestrun
