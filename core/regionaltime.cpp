// SPDX-License-Identifier: MIT
#include "core/regionaltime.h"

#include "core/regionalpattern.h"

#include <optional>
#include <vector>

namespace kestrun {

namespace {

// The next character of UTF-8 text at `i`, which is moved past it; a byte that starts
// no valid sequence is taken alone, as itself.
char32_t nextCharacter(std::string_view text, std::size_t &i)
{
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

// Characters outside ASCII that separate rather than name: blanks, direction marks and
// punctuation that time formats use.
bool isSeparatorCharacter(char32_t c)
{
    return c == 0x00A0 || c == 0x00B7 || c == 0x061C || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x3003)
        || c == 0xFF0C || c == 0xFF0E || c == 0xFF1A;
}

bool isAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHour(const PatternToken &t)
{
    return t.letter == 'h' || t.letter == 'H';
}

// The literal text between the first hour field and a minute field right after it; empty
// when they touch, nullopt when no minute follows an hour.
std::optional<std::string> textBetweenHourAndMinute(const std::vector<PatternToken> &tokens)
{
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (!isHour(tokens[i]))
            continue;
        if (tokens[i + 1].letter == 'm')
            return std::string();
        if (i + 2 < tokens.size() && tokens[i + 1].letter == 0 && tokens[i + 2].letter == 'm')
            return tokens[i + 1].literal;
        return std::nullopt;
    }
    return std::nullopt;
}

std::size_t trailingBlanks(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && isBlank(text[text.size() - 1 - n]))
        ++n;
    return n;
}

std::string_view withoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

bool isSecondsField(const PatternToken &t)
{
    return t.letter == 's' || t.letter == 'z';
}

// The pattern without the first seconds (or fraction) field; nullopt when it has none.
std::optional<std::string> withoutFirstSecondsField(std::string_view format)
{
    const std::vector<PatternToken> tokens = tokenize(format);
    std::size_t i = 0;
    while (i < tokens.size() && !isSecondsField(tokens[i]))
        ++i;
    if (i == tokens.size())
        return std::nullopt;

    std::size_t from = tokens[i].begin;
    std::size_t to = tokens[i].end;
    std::size_t next = i + 1;
    // A fraction of the second goes with it: "ss.zzz", "ss,zzz".
    if (tokens[i].letter == 's' && next < tokens.size()) {
        if (tokens[next].letter == 'z') {
            to = tokens[next++].end;
        } else if (tokens[next].letter == 0 && !holdsWord(tokens[next].literal) && next + 1 < tokens.size()
                   && tokens[next + 1].letter == 'z') {
            to = tokens[next + 1].end;
            next += 2;
        }
    }
    const bool before = i > 0 && tokens[i - 1].letter == 0;
    if (before && holdsWord(tokens[i - 1].literal)) {
        // A unit before the field is the minute's; the one after it is the seconds' own,
        // which goes too, though not the blank that parts it from a following field.
        if (next < tokens.size() && tokens[next].letter == 0) {
            to = tokens[next].end;
            if (next + 1 < tokens.size())
                to -= trailingBlanks(format.substr(tokens[next].begin, tokens[next].end - tokens[next].begin));
        }
    } else if (before) {
        from = tokens[i - 1].begin;
    }

    std::string_view prefix = format.substr(0, from);
    std::string_view suffix = format.substr(to);
    if (suffix.empty())
        prefix.remove_suffix(trailingBlanks(prefix));
    else if (prefix.empty() || trailingBlanks(prefix) > 0)
        suffix = withoutLeadingBlanks(suffix);
    std::string result(prefix);
    result += suffix;
    return result;
}

} // namespace

bool holdsWord(std::string_view literal)
{
    std::size_t i = 0;
    while (i < literal.size()) {
        const char32_t c = nextCharacter(literal, i);
        if (c < 0x80 ? isAsciiLetter(c) : !isSeparatorCharacter(c))
            return true;
    }
    return false;
}

std::string timeSeparatorOf(std::string_view longTimeFormat, std::string_view shortTimeFormat)
{
    const std::optional<std::string> own = textBetweenHourAndMinute(tokenize(longTimeFormat));
    if (!own)
        return ":";
    if (!holdsWord(*own))
        return *own;
    const std::optional<std::string> shortOwn = textBetweenHourAndMinute(tokenize(shortTimeFormat));
    if (shortOwn && !holdsWord(*shortOwn))
        return *shortOwn;
    return ":";
}

std::string timeFormatWithoutSeconds(std::string_view timeFormat)
{
    std::string format(timeFormat);
    while (auto shorter = withoutFirstSecondsField(format))
        format = std::move(*shorter);
    return format;
}

std::string shortDateTimeFormatWithoutSeconds(const RegionalSettings &settings)
{
    return settings.shortDateFormat + " " + timeFormatWithoutSeconds(settings.longTimeFormat);
}

} // namespace kestrun
