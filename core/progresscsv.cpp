// SPDX-License-Identifier: MIT
#include "core/progresscsv.h"

#include "core/isodatetime.h"
#include "core/plainnumber.h"
#include "core/valueforms.h"

#include <algorithm>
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

// The records after the header, which must be `header` exactly.
std::vector<CsvRecord> bodyOf(std::string_view text, std::string_view header)
{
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

std::optional<double> optionalNumber(const CsvRecord &record, std::size_t field, std::string_view what)
{
    const std::string &text = record.fields[field];
    if (text.empty())
        return std::nullopt;
    const auto number = parsePlainNumber(text);
    if (!number)
        throw CsvError(record.line, std::string(what) + " " + quoted(text) + " is not a number with a full stop");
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
        const auto time = parseIsoTime(f[1]);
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
        appendCsvRecord(out, {formatIsoDate(e.date), formatIsoTime(e.time), numberText(e.kp), numberText(e.fieldJoint),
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
        if (milestone.name.empty())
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
