// SPDX-License-Identifier: MIT
#include "ui/bars/designedlinks.h"

#include "support/inidocument.h"
#include "ui/bars/barlayoutstore.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"

#include <algorithm>
#include <cctype>
#include <ranges>
#include <string_view>

namespace {

// Lowercases byte by byte in ASCII, so names are compared without regard to case.
std::string lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

// The links are copied as they are when this object is made, so later changes to the lists leave
// the designed order unchanged.
DesignedLinks::DesignedLinks(const BarManager &manager)
{
    for (Bar *bar : manager.bars())
        m_containers.push_back({bar->links(), bar->links()->links()});
    for (BarItem *item : manager.items())
        if (item->isContainer())
            m_containers.push_back({item->links(), item->links()->links()});
}

void DesignedLinks::restoreUnmentioned(const std::set<std::string> &mentioned) const
{
    for (const Container &container : m_containers) {
        for (std::size_t i = 0; i < container.designed.size(); ++i) {
            const BarLink &link = container.designed[i];
            // Only items newer than the stored layouts come back, and only when the layout names
            // them nowhere and the container lacks them.
            if (!link.item->isNewerThanStoredLayouts() || mentioned.contains(lower(link.item->name().toStdString())) ||
                container.links->indexOf(link.item) >= 0)
                continue;
            // The item goes right after the nearest earlier designed link that is present, or
            // first if there is none. Example: designed A, B, C with A and C present puts B at A's
            // index + 1.
            int at = 0;
            for (std::size_t before = i; before-- > 0;) {
                const int index = container.links->indexOf(container.designed[before].item);
                if (index >= 0) {
                    at = index + 1;
                    break;
                }
            }
            container.links->insert(at, link.item, link.beginGroup);
        }
    }
}

std::set<std::string> mentionedItems(const IniDocument &document, const std::string &prefix)
{
    std::set<std::string> names;
    const std::string lowerPrefix = lower(prefix);
    // Item names in the removed-items section count as mentioned, so items the user removed stay
    // removed.
    const std::string removedSection = lower(prefix + BarLayoutStore::kRemovedItemsSection);
    for (const IniDocument::Section &section : document.sections()) {
        const std::string name = lower(section.name);
        if (name == removedSection) {
            if (const IniDocument::Key *items = section.findKey("ItemNames"))
                for (const auto part : std::views::split(std::string_view(items->value), ','))
                    names.insert(lower(std::string(part.begin(), part.end())));
            continue;
        }
        // Any section under the prefix whose name contains ".itemlink" adds its ItemName.
        if (!name.starts_with(lowerPrefix) || name.find(".itemlink") == std::string::npos)
            continue;
        if (const IniDocument::Key *item = section.findKey("ItemName"))
            names.insert(lower(item->value));
    }
    return names;
}
