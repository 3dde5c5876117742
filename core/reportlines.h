// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The shapes of a report block's lines, for blocks that stand beside the prediction's in
// the report pane and must line up with it.
namespace kestrun::reportlines {

// Every section heading is this wide, so all of them end in the same column.
inline constexpr std::size_t kHeadingWidth = 41;
// A caption padded to this width, then ": ": values start in column 19.
inline constexpr std::size_t kCaptionWidth = 16;

// A run of hyphens, a blank and the name, kHeadingWidth characters in all (a name too
// long for that gets one hyphen).
inline std::string heading(std::string_view name)
{
    std::string line;
    const std::size_t hyphens = name.size() + 2 < kHeadingWidth ? kHeadingWidth - 1 - name.size() : 1;
    line.reserve(hyphens + 1 + name.size());
    line.append(hyphens, '-');
    line += ' ';
    line += name;
    return line;
}

// The caption padded to kCaptionWidth, then ": ", ready for its value.
inline std::string label(std::string_view caption)
{
    std::string line;
    line.reserve(kCaptionWidth + 32);
    line += caption;
    if (caption.size() < kCaptionWidth)
        line.append(kCaptionWidth - caption.size(), ' ');
    line += ": ";
    return line;
}

} // namespace kestrun::reportlines
