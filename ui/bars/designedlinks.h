// SPDX-License-Identifier: MIT
#pragma once

#include "ui/bars/barlink.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

class BarLinkList;
class BarManager;
class IniDocument;

// The links of every bar and submenu as designed, taken before a stored layout rebuilds
// them. A stored layout lists the links it knew; an item added to the program after the
// layout was written appears in none of them and would vanish from its menu. After the
// layout is loaded, such an item (marked BarItem::isNewerThanStoredLayouts) that the
// layout names nowhere gets its designed links back, each after the link that stands
// before it in the design (or first when none of those is left).
class DesignedLinks {
public:
    explicit DesignedLinks(const BarManager &manager);

    // mentioned: the item names that the stored layout's link sections name, in lower case.
    void restoreUnmentioned(const std::set<std::string> &mentioned) const;

private:
    struct Container {
        BarLinkList *links;
        std::vector<BarLink> designed;
    };
    std::vector<Container> m_containers;
};

// The item names of every link section under prefix, and those the layout says the user
// removed, in lower case (names in the file are found without regard to letter case).
std::set<std::string> mentionedItems(const IniDocument &document, const std::string &prefix);
