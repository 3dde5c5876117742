// SPDX-License-Identifier: MIT
#pragma once

// The pieces of a regional date or time format (see regionalsettings.h), shared by the
// writing and the reading of regional forms.

#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

inline char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// One element of a regional pattern: a run of one field letter, or literal text.
struct PatternToken {
    char letter = 0; // 0 for literal text; 'P' for an upper-case AM/PM marker, 'p' lower
    int count = 0;
    std::string literal;
    // Where the token stands in the pattern: a literal's quotes included.
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::vector<PatternToken> tokenize(std::string_view pattern);
// Whether the pattern has an AM/PM marker (its hours then run 1 to 12).
bool hasMarker(const std::vector<PatternToken> &tokens);

} // namespace kestrun
