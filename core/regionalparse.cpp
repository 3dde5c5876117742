// SPDX-License-Identifier: MIT
#include "core/regionalparse.h"

#include "core/civildatetime.h"
#include "core/formatreader.h"
#include "core/regionalpattern.h"
#include "core/scanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace kestrun {

namespace {

// How a short date format lays out its fields.
struct DateLayout {
    // M, d, y stays the order unless the format yields all three distinct date fields.
    std::array<char, 3> order{'M', 'd', 'y'};
    std::vector<std::string_view> separators; // trimmed, non-empty
    // Set instead of storing an empty separator, because matching an empty view would always
    // succeed.
    bool blankSeparates = false;              // some separator is only blanks
};

// The separator is trimmed of blanks, and a separator already held is not added twice.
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
    // The date separator setting goes first, so it is accepted even where the format writes
    // another.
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
    // The separators are views into settings and tokens, so both must outlive the layout; scanDate
    // keeps them alive while it reads.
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
    // On failure the position goes back to `start`, so the caller still stands before any blanks.
    const std::size_t start = sc.pos();
    const bool blanks = sc.skipBlanks();
    if (sc.matchLongest(layout.separators) >= 0) {
        sc.skipBlanks();
        return true;
    }
    // Trailing blanks are not a separator: blanks alone separate only when the format allows it
    // and text follows.
    if (blanks && layout.blankSeparates && !sc.atEnd())
        return true;
    sc.setPos(start);
    return false;
}

bool scanDateItem(Scanner &sc, const RegionalSettings &settings, DateItem &item)
{
    int count = 0;
    // Digits are tried first; a month name is read only where no digit stands, and it leaves
    // digitCount at 0.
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

// Reads a date where sc stands; sc is left after it.
std::optional<DateTime> scanDate(Scanner &sc, const RegionalSettings &settings, int currentYear)
{
    const auto tokens = tokenize(settings.shortDateFormat);
    const DateLayout layout = dateLayout(settings, tokens);

    std::array<DateItem, 3> items;
    int count = 0;
    sc.skipBlanks();
    // Up to three items are read. A missing separator ends the date, but a separator with no item
    // after it fails the whole date.
    while (count < 3) {
        if (count > 0 && !scanDateSeparator(sc, layout))
            break;
        if (!scanDateItem(sc, settings, items[static_cast<std::size_t>(count)]))
            return std::nullopt;
        ++count;
    }
    // A single item is never a date.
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
            // A day needs one or two digits; a month name in the day's place fails.
            if (item.digitCount < 1 || item.digitCount > 2)
                return std::nullopt;
            day = item.value;
            break;
        case 'M':
            // A month takes a name (0 digits) or one or two digits.
            if (item.digitCount > 2)
                return std::nullopt;
            month = item.value;
            break;
        default:
            // A year takes exactly 2 or 4 digits; two digits go through windowedYear with
            // currentYear, and 1, 3 or a name fail.
            if (item.digitCount == 2)
                year = windowedYear(item.value, currentYear);
            else if (item.digitCount == 4)
                year = item.value;
            else
                return std::nullopt;
        }
    }
    return dateOfFields(year, month, day);
}

// The separators a time may use: the setting and the long time format's own.
std::vector<std::string_view> timeSeparators(const RegionalSettings &settings, const std::vector<PatternToken> &tokens)
{
    // The setting comes first, then the literal between the first hour and minute fields of the
    // long time format. The list is empty when the setting is empty and the format puts no literal
    // there.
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
// Fills hour, minute, second and millisecond; fields not read keep the zeros the caller set.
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
    // Minute and second are optional: no separator ends the time with success. A separator with no
    // digits after it fails.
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
    // The fraction is read only after seconds. The dot is always accepted, along with the regional
    // decimal separator.
    const std::array<std::string_view, 2> decimal{".", settings.decimalSeparator};
    if (sc.matchLongest(decimal) >= 0) {
        const int fraction = sc.digits(count);
        if (count == 0 || count > 3)
            return false;
        // Scaled to milliseconds: "5" gives 500, "25" gives 250, "250" stays 250.
        fields[3] = count == 1 ? fraction * 100 : count == 2 ? fraction * 10 : fraction;
    }
    return true;
}

std::optional<DateTime> scanTime(Scanner &sc, const RegionalSettings &settings)
{
    const auto tokens = tokenize(settings.longTimeFormat);
    const auto separators = timeSeparators(settings, tokens);

    sc.skipBlanks();
    // A result of 0 is taken as no designator; one found here rules out a second after the fields.
    int designator = scanDesignator(sc, settings);
    if (designator != 0)
        sc.skipBlanks();
    std::array<int, 4> fields{};
    if (!scanTimeFields(sc, settings, separators, fields))
        return std::nullopt;
    if (designator == 0) {
        // Without a designator after the fields the blanks are given back, so the caller can tell
        // what follows them.
        const std::size_t start = sc.pos();
        sc.skipBlanks();
        designator = scanDesignator(sc, settings);
        if (designator == 0)
            sc.setPos(start);
    }
    return timeOfFields(fields[0], fields[1], fields[2], fields[3], designator);
}

// Moves the scanner past trailing blanks even when text follows; parseDateTime relies on this
// position.
bool onlyBlanksLeft(Scanner &sc)
{
    sc.skipBlanks();
    return sc.atEnd();
}

using DateReader = std::optional<DateTime> (*)(Scanner &, const RegionalSettings &, int);
using TimeReader = std::optional<DateTime> (*)(Scanner &, const RegionalSettings &);

// The typed forms first; the format's own layout where they cannot read the text.
constexpr DateReader kDateReaders[] = {scanDate, scanDateByPattern};
// The pattern-based readers run only when the typed forms fail or leave text behind.
constexpr TimeReader kTimeReaders[] = {scanTime, scanTimeByPattern};

} // namespace

std::optional<DateTime> parseDate(std::string_view text, const RegionalSettings &settings, int currentYear)
{
    // Each reader starts on a fresh scanner at the start of the text, and its result counts only
    // when blanks alone remain.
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
        // The time must follow at least one blank; `timeStart == 0` guards the index before the
        // first character.
        if (timeStart == 0 || !isBlank(text[timeStart - 1]))
            continue;
        // Each time reader is tried for each date reader, and the first whole-text match wins.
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
    // With "," as the separator, "-1,5e3" becomes "-1.5e3" and gives -1500, while "1.5" stops at
    // the dot and fails on leftover text.
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        plain += '.';
        mantissaDigits += takeDigits();
    }
    // Digits may stand on either side of the separator, so ",5" reads, but a lone sign or
    // separator does not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            plain += text[i++];
        // An exponent marker needs digits after it: "1e" and "1e+" fail.
        if (takeDigits() == 0)
            return std::nullopt;
    }
    // Any leftover character fails, including a group separator.
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // An error from from_chars, such as a value out of range, fails the parse, as does a partial
    // read.
    if (res.ec != std::errc{} || res.ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace kestrun
