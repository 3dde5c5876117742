// SPDX-License-Identifier: MIT
#include "core/regionalparse.h"

#include "core/civildatetime.h"
#include "core/regionalpattern.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <vector>

namespace kestrun {

namespace chr = std::chrono;

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    std::size_t pos() const { return m_pos; }
    void setPos(std::size_t pos) { m_pos = pos; }
    std::string_view rest() const { return m_text.substr(m_pos); }

    // Returns whether any blank was skipped.
    bool skipBlanks()
    {
        const std::size_t start = m_pos;
        while (!atEnd() && isBlank(m_text[m_pos]))
            ++m_pos;
        return m_pos > start;
    }

    // Up to maxCount (at most 9) decimal digits; count is 0 when none stand here.
    int digits(int &count, int maxCount = 9)
    {
        int value = 0;
        count = 0;
        while (!atEnd() && count < maxCount && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++count;
        }
        return value;
    }

    bool match(std::string_view word)
    {
        if (word.empty() || m_text.size() - m_pos < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (asciiLower(m_text[m_pos + i]) != asciiLower(word[i]))
                return false;
        }
        m_pos += word.size();
        return true;
    }

    // The longest of the words that stands here; -1 when none.
    template <typename Words>
    int matchLongest(const Words &words)
    {
        int best = -1;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < std::size(words); ++i) {
            const std::string_view word = words[i];
            const std::size_t start = m_pos;
            if (word.size() > bestLength && match(word)) {
                best = static_cast<int>(i);
                bestLength = word.size();
            }
            m_pos = start;
        }
        m_pos += bestLength;
        return best;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// How a short date format lays out its fields.
struct DateLayout {
    std::array<char, 3> order{'M', 'd', 'y'};
    std::vector<std::string_view> separators; // trimmed, non-empty
    bool blankSeparates = false;              // some separator is only blanks
};

void addSeparator(DateLayout &layout, std::string_view separator)
{
    const std::string_view core = trimmed(separator);
    if (core.empty()) {
        layout.blankSeparates = true;
        return;
    }
    if (std::find(layout.separators.begin(), layout.separators.end(), core) == layout.separators.end())
        layout.separators.push_back(core);
}

// The returned layout's separators view into settings and tokens.
DateLayout dateLayout(const RegionalSettings &settings, const std::vector<PatternToken> &tokens)
{
    DateLayout layout;
    addSeparator(layout, settings.dateSeparator);
    std::array<char, 3> order{};
    int fields = 0;
    const PatternToken *pendingLiteral = nullptr;
    for (const PatternToken &t : tokens) {
        const bool dateField = (t.letter == 'd' && t.count <= 2) || t.letter == 'M' || t.letter == 'y';
        if (t.letter == 0) {
            pendingLiteral = &t;
        } else if (dateField && fields < 3 && std::find(order.begin(), order.begin() + fields, t.letter) == order.begin() + fields) {
            if (fields > 0 && pendingLiteral)
                addSeparator(layout, pendingLiteral->literal);
            order[static_cast<std::size_t>(fields++)] = t.letter;
            pendingLiteral = nullptr;
        }
    }
    if (fields == 3)
        layout.order = order;
    return layout;
}

struct DateItem {
    int value = 0;
    int digitCount = 0; // 0 for a month name
};

// Blanks, a separator, blanks; or blanks alone where a blank separates.
bool scanDateSeparator(Scanner &sc, const DateLayout &layout)
{
    const std::size_t start = sc.pos();
    const bool blanks = sc.skipBlanks();
    if (sc.matchLongest(layout.separators) >= 0) {
        sc.skipBlanks();
        return true;
    }
    if (blanks && layout.blankSeparates && !sc.atEnd())
        return true;
    sc.setPos(start);
    return false;
}

bool scanDateItem(Scanner &sc, const RegionalSettings &settings, DateItem &item)
{
    int count = 0;
    item.value = sc.digits(count);
    item.digitCount = count;
    if (count > 0)
        return true;
    const int month = sc.matchLongest(settings.shortMonthNames);
    if (month < 0)
        return false;
    item.value = month + 1;
    return true;
}

int windowedYear(int twoDigits, int currentYear)
{
    const int pivot = currentYear - 50; // years pivot .. pivot + 99
    int year = pivot / 100 * 100 + twoDigits;
    if (year < pivot)
        year += 100;
    return year;
}

// Reads a date where sc stands; sc is left after it.
std::optional<DateTime> scanDate(Scanner &sc, const RegionalSettings &settings, int currentYear)
{
    const auto tokens = tokenize(settings.shortDateFormat);
    const DateLayout layout = dateLayout(settings, tokens);

    std::array<DateItem, 3> items;
    int count = 0;
    sc.skipBlanks();
    while (count < 3) {
        if (count > 0 && !scanDateSeparator(sc, layout))
            break;
        if (!scanDateItem(sc, settings, items[static_cast<std::size_t>(count)]))
            return std::nullopt;
        ++count;
    }
    if (count < 2)
        return std::nullopt;

    std::array<char, 3> order = layout.order;
    if (count == 2) // day and month alone, in the format's order
        std::stable_partition(order.begin(), order.end(), [](char f) { return f != 'y'; });
    int day = 0, month = 0, year = currentYear;
    for (int i = 0; i < count; ++i) {
        const DateItem &item = items[static_cast<std::size_t>(i)];
        switch (order[static_cast<std::size_t>(i)]) {
        case 'd':
            if (item.digitCount < 1 || item.digitCount > 2)
                return std::nullopt;
            day = item.value;
            break;
        case 'M':
            if (item.digitCount > 2)
                return std::nullopt;
            month = item.value;
            break;
        default:
            if (item.digitCount == 2)
                year = windowedYear(item.value, currentYear);
            else if (item.digitCount == 4)
                year = item.value;
            else
                return std::nullopt;
        }
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const chr::year_month_day ymd{chr::year{year}, chr::month{static_cast<unsigned>(month)}, chr::day{static_cast<unsigned>(day)}};
    if (!ymd.ok())
        return std::nullopt;
    return encodeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

// The separators a time may use: the setting and the long time format's own.
std::vector<std::string_view> timeSeparators(const RegionalSettings &settings, const std::vector<PatternToken> &tokens)
{
    std::vector<std::string_view> separators;
    if (!settings.timeSeparator.empty())
        separators.push_back(settings.timeSeparator);
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        const bool hour = tokens[i].letter == 'h' || tokens[i].letter == 'H';
        if (hour && tokens[i + 1].letter == 0 && tokens[i + 2].letter == 'm') {
            const std::string_view own = tokens[i + 1].literal;
            if (!own.empty() && std::find(separators.begin(), separators.end(), own) == separators.end())
                separators.push_back(own);
            break;
        }
    }
    return separators;
}

// 0 for none, 1 for AM, 2 for PM.
int scanDesignator(Scanner &sc, const RegionalSettings &settings)
{
    const std::array<std::string_view, 4> words{settings.amDesignator, settings.pmDesignator, "AM", "PM"};
    const int found = sc.matchLongest(words);
    return found < 0 ? 0 : found % 2 + 1;
}

bool scanTimeFields(Scanner &sc, const RegionalSettings &settings, const std::vector<std::string_view> &separators,
                    std::array<int, 4> &fields)
{
    int count = 0;
    if (separators.empty()) {
        // hmmss or hhmmss: pairs of digits from the right, the hour taking what is left.
        int value = sc.digits(count);
        if (count == 0 || count > 6)
            return false;
        fields[2] = count > 4 ? value % 100 : 0;
        if (count > 4)
            value /= 100;
        fields[1] = count > 2 ? value % 100 : 0;
        if (count > 2)
            value /= 100;
        fields[0] = value;
        return true;
    }
    fields[0] = sc.digits(count);
    if (count == 0 || count > 2)
        return false;
    for (std::size_t f = 1; f <= 2; ++f) {
        const std::size_t start = sc.pos();
        if (sc.matchLongest(separators) < 0)
            return true;
        fields[f] = sc.digits(count);
        if (count == 0) { // a trailing separator is not a field
            sc.setPos(start);
            return false;
        }
        if (count > 2)
            return false;
    }
    const std::array<std::string_view, 2> decimal{".", settings.decimalSeparator};
    if (sc.matchLongest(decimal) >= 0) {
        const int fraction = sc.digits(count);
        if (count == 0 || count > 3)
            return false;
        fields[3] = count == 1 ? fraction * 100 : count == 2 ? fraction * 10 : fraction;
    }
    return true;
}

std::optional<DateTime> scanTime(Scanner &sc, const RegionalSettings &settings)
{
    const auto tokens = tokenize(settings.longTimeFormat);
    const auto separators = timeSeparators(settings, tokens);

    sc.skipBlanks();
    int designator = scanDesignator(sc, settings);
    if (designator != 0)
        sc.skipBlanks();
    std::array<int, 4> fields{};
    if (!scanTimeFields(sc, settings, separators, fields))
        return std::nullopt;
    if (designator == 0) {
        const std::size_t start = sc.pos();
        sc.skipBlanks();
        designator = scanDesignator(sc, settings);
        if (designator == 0)
            sc.setPos(start);
    }
    int hour = fields[0];
    if (designator != 0) {
        if (hour > 12)
            return std::nullopt;
        if (hour == 12)
            hour = 0;
        if (designator == 2)
            hour += 12;
    }
    if (hour > 23 || fields[1] > 59 || fields[2] > 59)
        return std::nullopt;
    return encodeTime(static_cast<unsigned>(hour), static_cast<unsigned>(fields[1]), static_cast<unsigned>(fields[2]),
                      static_cast<unsigned>(fields[3]));
}

bool onlyBlanksLeft(Scanner &sc)
{
    sc.skipBlanks();
    return sc.atEnd();
}

// ---- Reading by the format, field by field ----------------------------------------
// Regional formats carry literal text around and between their fields ("d. M. yyyy.",
// "H 'h' mm 'min' ss 's'", "'kl'. HH:mm:ss"). The readers above take what users type;
// these take a text laid out as the format writes it, literal text included, so that
// whatever the program shows or stores reads back.

// The literal text of a format, compared without its blanks: the writer drops trailing
// blanks, and a blank more or less is no different text to a reader.
bool scanLiteral(Scanner &sc, std::string_view literal)
{
    std::size_t i = 0;
    for (;;) {
        while (i < literal.size() && isBlank(literal[i]))
            ++i;
        if (i == literal.size())
            return true;
        std::size_t end = i;
        while (end < literal.size() && !isBlank(literal[end]))
            ++end;
        sc.skipBlanks();
        if (!sc.match(literal.substr(i, end - i)))
            return false;
        i = end;
    }
}

struct PatternFields {
    int day = -1, month = -1, year = -1, yearDigits = 0;
    int hour = -1, minute = 0, second = 0, millisecond = 0;
    int designator = 0; // 0 for none, 1 for AM, 2 for PM
};

bool scanField(Scanner &sc, int &field, int maxDigits, int &count)
{
    field = sc.digits(count, maxDigits);
    return count > 0;
}

bool scanByPattern(Scanner &sc, const std::vector<PatternToken> &tokens, const RegionalSettings &settings,
                   PatternFields &f)
{
    int count = 0;
    for (const PatternToken &t : tokens) {
        sc.skipBlanks(); // blanks are not compared, as in literal text
        switch (t.letter) {
        case 0:
            if (!scanLiteral(sc, t.literal))
                return false;
            break;
        case 'd':
            if (t.count <= 2 && !scanField(sc, f.day, 2, count)) // a weekday is not written
                return false;
            break;
        case 'M':
            if (t.count >= 3) {
                const int month = sc.matchLongest(settings.shortMonthNames);
                if (month < 0)
                    return false;
                f.month = month + 1;
            } else if (!scanField(sc, f.month, 2, count)) {
                return false;
            }
            break;
        case 'y':
            if (!scanField(sc, f.year, 4, f.yearDigits))
                return false;
            break;
        case 'h':
        case 'H':
            if (!scanField(sc, f.hour, 2, count))
                return false;
            break;
        case 'm':
            if (!scanField(sc, f.minute, 2, count))
                return false;
            break;
        case 's':
            if (!scanField(sc, f.second, 2, count))
                return false;
            break;
        case 'z': {
            int fraction = 0;
            if (!scanField(sc, fraction, 3, count))
                return false;
            f.millisecond = count == 1 ? fraction * 100 : count == 2 ? fraction * 10 : fraction;
            break;
        }
        case 'P':
        case 'p':
            // An empty designator writes nothing.
            f.designator = scanDesignator(sc, settings);
            break;
        default: break; // 't': no time zone is written
        }
    }
    return true;
}

std::optional<DateTime> scanDateByPattern(Scanner &sc, const RegionalSettings &settings, int currentYear)
{
    PatternFields f;
    if (!scanByPattern(sc, tokenize(settings.shortDateFormat), settings, f) || f.day < 0 || f.month < 0)
        return std::nullopt;
    int year = f.year;
    if (f.yearDigits == 2)
        year = windowedYear(f.year, currentYear);
    else if (f.yearDigits != 4)
        return std::nullopt;
    const chr::year_month_day ymd{chr::year{year}, chr::month{static_cast<unsigned>(f.month)},
                                  chr::day{static_cast<unsigned>(f.day)}};
    if (year < 1 || year > 9999 || !ymd.ok())
        return std::nullopt;
    return encodeDate(year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day));
}

std::optional<DateTime> scanTimeByPattern(Scanner &sc, const RegionalSettings &settings)
{
    PatternFields f;
    if (!scanByPattern(sc, tokenize(settings.longTimeFormat), settings, f) || f.hour < 0)
        return std::nullopt;
    int hour = f.hour;
    if (f.designator != 0) {
        if (hour > 12)
            return std::nullopt;
        if (hour == 12)
            hour = 0;
        if (f.designator == 2)
            hour += 12;
    }
    if (hour > 23 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    return encodeTime(static_cast<unsigned>(hour), static_cast<unsigned>(f.minute),
                      static_cast<unsigned>(f.second), static_cast<unsigned>(f.millisecond));
}

using DateReader = std::optional<DateTime> (*)(Scanner &, const RegionalSettings &, int);
using TimeReader = std::optional<DateTime> (*)(Scanner &, const RegionalSettings &);

// The typed forms first; the format's own layout where they cannot read the text.
constexpr DateReader kDateReaders[] = {scanDate, scanDateByPattern};
constexpr TimeReader kTimeReaders[] = {scanTime, scanTimeByPattern};

} // namespace

std::optional<DateTime> parseDate(std::string_view text, const RegionalSettings &settings, int currentYear)
{
    for (const DateReader read : kDateReaders) {
        Scanner sc(text);
        const auto date = read(sc, settings, currentYear);
        if (date && onlyBlanksLeft(sc))
            return date;
    }
    return std::nullopt;
}

std::optional<DateTime> parseTime(std::string_view text, const RegionalSettings &settings)
{
    for (const TimeReader read : kTimeReaders) {
        Scanner sc(text);
        const auto time = read(sc, settings);
        if (time && onlyBlanksLeft(sc))
            return time;
    }
    return std::nullopt;
}

std::optional<DateTime> parseDateTime(std::string_view text, const RegionalSettings &settings, int currentYear)
{
    for (const DateReader readDate : kDateReaders) {
        Scanner sc(text);
        const auto date = readDate(sc, settings, currentYear);
        if (!date)
            continue;
        if (onlyBlanksLeft(sc))
            return date;
        // onlyBlanksLeft moved past the blanks; a time must follow at least one.
        const std::size_t timeStart = sc.pos();
        if (timeStart == 0 || !isBlank(text[timeStart - 1]))
            continue;
        for (const TimeReader readTime : kTimeReaders) {
            sc.setPos(timeStart);
            const auto time = readTime(sc, settings);
            if (!time || !onlyBlanksLeft(sc))
                continue;
            // Before day 0 the whole days count toward zero and the time of day is the
            // absolute fraction, as decodeDateTime reads them.
            return *date < 0 ? *date - *time : *date + *time;
        }
    }
    return std::nullopt;
}

std::optional<double> parseFloat(std::string_view text, const RegionalSettings &settings)
{
    text = trimmed(text);
    // Rebuilt with "." as the separator so that from_chars can read it.
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    const auto takeDigits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            plain += text[i++];
        return i - start;
    };
    std::size_t mantissaDigits = takeDigits();
    const std::string_view separator = settings.decimalSeparator;
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        plain += '.';
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            plain += text[i++];
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (res.ec != std::errc{} || res.ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace kestrun
