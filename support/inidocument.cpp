// SPDX-License-Identifier: MIT
#include "support/inidocument.h"

#include <algorithm>
#include <utility>

namespace {

// Bytes of 0x80 and up belong to multi-byte characters and are never blanks.
bool isBlank(char c)
{
    // char may be signed: without the cast, bytes of 0x80 and up would be negative and so count as
    // blanks.
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char asciiLower(char c)
{
    // Only A to Z are folded; other bytes, UTF-8 ones too, must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Calls fn for each line of text; CR LF, LF and a lone CR all end a line.
template<typename Fn>
void forEachLine(std::string_view text, Fn &&fn)
{
    while (!text.empty()) {
        // Example: "a\r\nb\rc\n" gives "a", "b" and "c"; a final line break adds no empty line, as
        // the loop ends once the text is empty.
        const auto end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            fn(text);
            return;
        }
        fn(text.substr(0, end));
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
}

} // namespace

bool IniDocument::sameName(std::string_view a, std::string_view b)
{
    // Names of different lengths are never equal.
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

const IniDocument::Key *IniDocument::Section::findKey(std::string_view name) const
{
    const auto it = std::ranges::find_if(keys, [name](const Key &key) { return sameName(key.name, name); });
    // The pointer is into keys and is lost when add() grows that vector.
    return it == keys.end() ? nullptr : &*it;
}

IniDocument IniDocument::parse(std::string_view text)
{
    IniDocument document;
    Section *current = nullptr;
    // current points into m_sections, which addSection() may move, but it is set again to each new
    // section and only the newest one is added to.
    forEachLine(text, [&](std::string_view rawLine) {
        const std::string_view line = trimmed(rawLine);
        // Only a ";" at the line's start makes a comment: "a=1 ;x" keeps "1 ;x" as its value.
        if (line.empty() || line.front() == ';')
            return;
        // "[ a ]" names section "a" and "[]" a section with an empty name; "[a" is not a section
        // line and is checked as a key.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &document.addSection(std::string(trimmed(line.substr(1, line.size() - 2))));
            return;
        }
        const auto equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos)
            return;
        // Split at the first "=": "k = a=b" gives key "k" and value "a=b"; "=x" gives a key with
        // an empty name.
        current->add(std::string(trimmed(line.substr(0, equals))), std::string(trimmed(line.substr(equals + 1))));
    });
    return document;
}

std::string IniDocument::serialize() const
{
    // An empty document gives an empty string.
    std::string text;
    for (const Section &section : m_sections) {
        text += '[';
        text += section.name;
        text += "]\r\n";
        for (const Key &key : section.keys) {
            text += key.name;
            text += '=';
            text += key.value;
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

const IniDocument::Section *IniDocument::findSection(std::string_view name) const
{
    const auto it = std::ranges::find_if(m_sections, [name](const Section &s) { return sameName(s.name, name); });
    return it == m_sections.end() ? nullptr : &*it;
}

IniDocument::Section *IniDocument::findSection(std::string_view name)
{
    // The cast is sound because this overload is reached only through a non-const object.
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const Section *found = findSection(section);
    if (found == nullptr)
        return std::nullopt;
    const Key *entry = found->findKey(key);
    if (entry == nullptr)
        return std::nullopt;
    return entry->value;
}

IniDocument::Section &IniDocument::addSection(std::string name)
{
    // Any earlier Section pointer or reference may be lost when the vector grows.
    m_sections.push_back({std::move(name), {}});
    return m_sections.back();
}

void IniDocument::eraseSectionsNamed(std::string_view name)
{
    // Removes every match, not only the first.
    std::erase_if(m_sections, [name](const Section &s) { return sameName(s.name, name); });
}

void IniDocument::eraseSectionsWithPrefix(std::string_view prefix)
{
    std::erase_if(m_sections, [prefix](const Section &s) { return std::string_view(s.name).starts_with(prefix); });
}
