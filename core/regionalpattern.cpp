// SPDX-License-Identifier: MIT
#include "core/regionalpattern.h"

#include <algorithm>

namespace kestrun {

namespace {

// 't' is a field letter, so its runs become field tokens that writing skips, rather than literal
// text that is copied.
bool isFieldLetter(char c)
{
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 'z' || c == 't';
}

} // namespace

// Next to each other, unquoted characters and quoted text merge into one literal token. Runs of
// one field letter become one token whose count is the run length: "dd.MM" gives dd, ".", MM.
std::vector<PatternToken> tokenize(std::string_view pattern)
{
    std::vector<PatternToken> tokens;
    std::size_t i = 0;
    // A new literal token starts only after a field token, and it records its begin there.
    const auto literal = [&tokens, &i]() -> std::string & {
        if (tokens.empty() || tokens.back().letter != 0) {
            tokens.push_back({});
            tokens.back().begin = i;
        }
        return tokens.back().literal;
    };
    const auto field = [&tokens, &i](char letter, int count) {
        PatternToken token;
        token.letter = letter;
        token.count = count;
        token.begin = i;
        tokens.push_back(std::move(token));
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            std::string &text = literal();
            // Outside quotes, '' is one quote. Inside, '' is a quote too, the lone closing quote
            // ends the text, and an unclosed quote runs to the end of the pattern.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                text += '\'';
                i += 2;
            } else {
                ++i;
                while (i < pattern.size()) {
                    if (pattern[i] == '\'') {
                        if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                            text += '\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    text += pattern[i++];
                }
            }
        } else if (c == 'A' || c == 'a') {
            // The case of the A alone picks the marker: "AP" and "A" give P, "ap" and "a" give p.
            // A following p or P of either case is taken with it.
            const bool pair = i + 1 < pattern.size() && asciiLower(pattern[i + 1]) == 'p';
            field(c == 'A' ? 'P' : 'p', 1);
            i += pair ? 2 : 1;
        } else if (isFieldLetter(c)) {
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            field(c, static_cast<int>(run));
            i += run;
        } else {
            literal() += c;
            ++i;
        }
        // Set after every step, so a literal's end grows as more text merges into it, quotes
        // included.
        tokens.back().end = i;
    }
    return tokens;
}

bool hasMarker(const std::vector<PatternToken> &tokens)
{
    // Either marker case makes hours twelve-hour, in writing and reading alike.
    return std::any_of(tokens.begin(), tokens.end(), [](const PatternToken &t) { return t.letter == 'P' || t.letter == 'p'; });
}

} // namespace kestrun
