// SPDX-License-Identifier: MIT
#include "core/formatreader.h"

#include "core/civildatetime.h"
#include "core/regionalpattern.h"

#include <string_view>
#include <vector>

namespace kestrun {

namespace {

// The literal text of a format, compared without its blanks: the writer drops trailing
// blanks, and a blank more or less is no different text to a reader.
bool scanLiteral(Scanner &sc, std::string_view literal)
{
    // i walks the literal one word at a time, a word being a run of non-blanks, and each word must
    // match where the scanner stands once its blanks are skipped. Blanks are neither required nor
    // compared: for the literal "min s", both "min  s" and "mins" match.
    std::size_t i = 0;
    for (;;) {
        while (i < literal.size() && isBlank(literal[i]))
            ++i;
        // An empty or all-blank literal matches at once and reads nothing; otherwise true comes
        // only after every word has matched.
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

// The -1 fields mean "not read", and the callers check for them. Minute, second and millisecond
// start at 0, so a format without them reads them as zero. yearDigits keeps how many year digits
// were read.
struct PatternFields {
    int day = -1, month = -1, year = -1, yearDigits = 0;
    int hour = -1, minute = 0, second = 0, millisecond = 0;
    int designator = 0; // 0 for none, 1 for AM, 2 for PM
};

// Reads up to maxDigits digits into field and puts how many were read into count; false when no
// digit was there.
bool scanField(Scanner &sc, int &field, int maxDigits, int &count)
{
    field = sc.digits(count, maxDigits);
    return count > 0;
}

bool scanByPattern(Scanner &sc, const std::vector<PatternToken> &tokens, const RegionalSettings &settings,
                   PatternFields &f)
{
    // Scratch for the digit counts of most fields; only the year keeps its count, in f.yearDigits.
    int count = 0;
    for (const PatternToken &t : tokens) {
        sc.skipBlanks(); // blanks are not compared, as in literal text
        switch (t.letter) {
        case 0:
            if (!scanLiteral(sc, t.literal))
                return false;
            break;
        case 'd':
            // With three or more d letters nothing is read, so f.day stays -1 unless another d
            // token sets it.
            if (t.count <= 2 && !scanField(sc, f.day, 2, count)) // a weekday is not written
                return false;
            break;
        case 'M':
            if (t.count >= 3) {
                // The longest short month name that matches here; its index plus one is the month,
                // so index 0 gives month 1.
                const int month = sc.matchLongest(settings.shortMonthNames);
                if (month < 0)
                    return false;
                f.month = month + 1;
            } else if (!scanField(sc, f.month, 2, count)) {
                return false;
            }
            break;
        case 'y':
            // Up to four digits; the count read goes to yearDigits so scanDateByPattern can tell
            // "24" from "2024".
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
            // The fraction is scaled by how many digits were read: "5" gives 500, "05" gives 50
            // and "005" gives 5 milliseconds.
            f.millisecond = count == 1 ? fraction * 100 : count == 2 ? fraction * 10 : fraction;
            break;
        }
        case 'P':
        case 'p':
            // An empty designator writes nothing.
            f.designator = scanDesignator(sc, settings);
            break;
        // Any other letter reads nothing.
        default: break; // 't': no time zone is written
        }
    }
    // Text after the last token is not checked; sc is left there for the caller.
    return true;
}

} // namespace

std::optional<DateTime> scanDateByPattern(Scanner &sc, const RegionalSettings &settings, int currentYear)
{
    PatternFields f;
    // A date needs both a day and a month; the year is checked below through its digit count, so a
    // format without y (yearDigits 0) fails.
    if (!scanByPattern(sc, tokenize(settings.shortDateFormat), settings, f) || f.day < 0 || f.month < 0)
        return std::nullopt;
    int year = f.year;
    // Two digits go through windowedYear with currentYear, and four are taken as written; one or
    // three digits give nullopt.
    if (f.yearDigits == 2)
        year = windowedYear(f.year, currentYear);
    else if (f.yearDigits != 4)
        return std::nullopt;
    return dateOfFields(year, f.month, f.day);
}

std::optional<DateTime> scanTimeByPattern(Scanner &sc, const RegionalSettings &settings)
{
    PatternFields f;
    // Only the hour is required; minutes, seconds and milliseconds that were not read are 0, and
    // designator 0 means none was read.
    if (!scanByPattern(sc, tokenize(settings.longTimeFormat), settings, f) || f.hour < 0)
        return std::nullopt;
    return timeOfFields(f.hour, f.minute, f.second, f.millisecond, f.designator);
}

} // namespace kestrun
