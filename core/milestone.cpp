// SPDX-License-Identifier: MIT
#include "core/milestone.h"

#include <algorithm>

namespace kestrun {

std::optional<MilestoneKind> milestoneKindFromKey(std::string_view key)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const MilestoneKindRow &row : kMilestoneKinds) {
        if (std::ranges::equal(row.key, key, {}, lower, lower))
            return row.kind;
    }
    return std::nullopt;
}

} // namespace kestrun
