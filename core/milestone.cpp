// SPDX-License-Identifier: MIT
#include "core/milestone.h"

#include <algorithm>

namespace kestrun {

std::optional<MilestoneKind> milestoneKindFromKey(std::string_view key)
{
    // Only ASCII letters are lowered, on both sides, so "TIE-IN" matches "tie-in"; other bytes
    // must be equal as they are.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const MilestoneKindRow &row : kMilestoneKinds) {
        if (std::ranges::equal(row.key, key, {}, lower, lower))
            return row.kind;
    }
    return std::nullopt;
}

bool isBlankName(std::string_view name)
{
    // This two-byte sequence is removed only as a whole; a single one of its bytes makes the name
    // non-blank.
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    while (!name.empty()) {
        if (name.front() == ' ' || name.front() == '\t')
            name.remove_prefix(1);
        else if (name.starts_with(kNoBreakSpace))
            name.remove_prefix(kNoBreakSpace.size());
        else
            return false;
    }
    return true;
}

} // namespace kestrun
