// SPDX-License-Identifier: MIT
#include "core/csv.h"

namespace kestrun {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool needsQuotes(std::string_view field)
{
    // A comma, a double quote, a CR or an LF anywhere in the field forces quotes.
    if (field.find_first_of(",\"\r\n") != std::string_view::npos)
        return true;
    // An empty field never needs quotes here; the record of a single empty field is handled by
    // appendCsvRecord.
    return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

// Reads the records one character at a time; `line` follows every line break, also the
// ones inside quoted fields, so a fault is reported where it stands.
class CsvParser {
public:
    explicit CsvParser(std::string_view text) : m_text(text) {}

    std::vector<CsvRecord> records()
    {
        std::vector<CsvRecord> out;
        while (m_pos < m_text.size()) {
            // The record keeps the line it starts on, taken before readRecord moves m_line past
            // its line breaks.
            CsvRecord record{m_line, {}};
            readRecord(record.fields);
            // Only an unquoted empty line is dropped: a line holding just "" reads as one empty
            // field, as appendCsvRecord writes it.
            const bool emptyLine = record.fields.size() == 1 && record.fields.front().empty() && !m_quotedSeen;
            if (!emptyLine)
                out.push_back(std::move(record));
        }
        return out;
    }

private:
    // Reads up to and including the record's line break (or the end of the text).
    void readRecord(std::vector<std::string> &fields)
    {
        m_quotedSeen = false;
        for (;;) {
            // A trailing comma yields a final empty field: a,b, gives three fields.
            fields.push_back(readField());
            if (m_pos >= m_text.size())
                return;
            const char c = m_text[m_pos];
            if (c == ',') {
                ++m_pos;
                continue;
            }
            // readField and readQuoted stop only at a comma, a line break or the end, so anything
            // else here is a CR or an LF.
            skipLineBreak();
            return;
        }
    }

    std::string readField()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == '"')
            return readQuoted();
        std::string field;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ',' || c == '\n' || c == '\r')
                break;
            if (c == '"')
                throw CsvError(m_line, "a double quote inside a field that does not begin with one");
            field += c;
            ++m_pos;
        }
        return field;
    }

    std::string readQuoted()
    {
        m_quotedSeen = true;
        // An unclosed quote is reported on the line where the field opened, not at the end of the
        // text.
        const std::size_t startLine = m_line;
        ++m_pos;
        std::string field;
        for (;;) {
            if (m_pos >= m_text.size())
                throw CsvError(startLine, "a double quote that is never closed");
            const char c = m_text[m_pos++];
            if (c == '"') {
                // A doubled quote inside a quoted field is one quote: "a""b" reads as a"b.
                if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                    field += '"';
                    ++m_pos;
                    continue;
                }
                break;
            }
            // CR LF counts as one line: the CR is counted only when no LF follows it; the break
            // itself stays in the field.
            if (c == '\n' || (c == '\r' && (m_pos >= m_text.size() || m_text[m_pos] != '\n')))
                ++m_line;
            field += c;
        }
        // After the closing quote only a comma, a line break or the end may follow: "ab"c throws.
        if (m_pos < m_text.size() && m_text[m_pos] != ',' && m_text[m_pos] != '\n' && m_text[m_pos] != '\r')
            throw CsvError(m_line, "text after the closing double quote of a field");
        return field;
    }

    // CR LF, LF, or a lone CR (as old spreadsheets on the Mac wrote).
    void skipLineBreak()
    {
        if (m_text[m_pos] == '\r')
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n')
            ++m_pos;
        ++m_line;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    bool m_quotedSeen = false;
};

} // namespace

std::vector<CsvRecord> parseCsv(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return CsvParser(text).records();
}

void appendCsvRecord(std::string &out, const std::vector<std::string> &fields)
{
    // A lone empty field would be a blank line, which reading skips.
    if (fields.size() == 1 && fields.front().empty()) {
        // Written as two double quotes, which reading keeps as one empty field.
        out += "\"\"\r\n";
        return;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const std::string &field = fields[i];
        if (!needsQuotes(field)) {
            out += field;
            continue;
        }
        out += '"';
        for (const char c : field) {
            // Each double quote inside is doubled, the inverse of readQuoted.
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
}

namespace {

bool opensFormula(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// An apostrophe that spreadsheetText put before the text.
bool hasTextMark(std::string_view field)
{
    // The mark needs a second character: a lone apostrophe, or one before ordinary text, is left
    // as it is.
    return field.size() >= 2 && field[0] == '\'' && (opensFormula(field[1]) || field[1] == '\'');
}

} // namespace

std::string spreadsheetText(std::string_view text)
{
    // =SUM(A1) becomes '=SUM(A1), '=x becomes ''=x, and 'abc stays 'abc, since reading would not
    // strip it.
    if ((!text.empty() && opensFormula(text[0])) || hasTextMark(text))
        return "'" + std::string(text);
    return std::string(text);
}

std::string textFromSpreadsheet(std::string_view field)
{
    // Undoes spreadsheetText: ''=x gives '=x, '=x gives =x, and ''' gives ''.
    return std::string(hasTextMark(field) ? field.substr(1) : field);
}

} // namespace kestrun
