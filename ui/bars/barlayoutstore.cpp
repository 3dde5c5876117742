// SPDX-License-Identifier: MIT
#include "ui/bars/barlayoutstore.h"

#include "core/error.h"
#include "support/inidocument.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"
#include "ui/bars/designedlinks.h"
#include "ui/widgets/windowplacement.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

namespace {

std::string number(int value)
{
    // Sixteen characters hold any int with its sign (at most eleven), so to_chars cannot run out
    // of room here.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string flag(bool value)
{
    // Written as 1 and 0, which readFlag reads back through readInteger.
    return value ? "1" : "0";
}

std::string text(const QString &value)
{
    return value.toStdString();
}

QString fromText(const std::string &value)
{
    return QString::fromStdString(value);
}

// A whole number as an INI file holds it: optional sign, then decimal digits or
// hexadecimal digits after "$" or "0x".
std::optional<int> readInteger(std::string_view value)
{
    // Example: "-$1F" sets negative, switches to base 16 after the "$", reads magnitude 31 and
    // returns -31.
    bool negative = false;
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    int base = 10;
    if (value.starts_with('$')) {
        base = 16;
        value.remove_prefix(1);
    } else if (value.starts_with("0x") || value.starts_with("0X")) {
        base = 16;
        value.remove_prefix(2);
    }
    // from_chars accepts a leading "-" by itself, so without this check "--5" would read as -5
    // and, negated, return 5; a bare prefix such as "$" is rejected here too.
    if (value.empty() || value.front() == '-' || value.front() == '+')
        return std::nullopt;
    // A long long lets "-2147483648" read its magnitude 2147483648 and still reach int's minimum;
    // larger values fail the check below.
    long long magnitude = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), magnitude, base);
    if (result.ec != std::errc() || result.ptr != value.data() + value.size())
        return std::nullopt;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(signedValue);
}

std::optional<bool> readFlag(std::string_view value)
{
    // Besides the words true and false, compared as sameName compares names, any integer reads as
    // a flag: "2" or "$FF" give true, "0" gives false.
    if (IniDocument::sameName(value, "true"))
        return true;
    if (IniDocument::sameName(value, "false"))
        return false;
    if (const auto integer = readInteger(value))
        return *integer != 0;
    return std::nullopt;
}

// The pointer refers into the section and stays valid only while the section is left unchanged.
const std::string *find(const IniDocument::Section &section, std::string_view key)
{
    const IniDocument::Key *found = section.findKey(key);
    return found ? &found->value : nullptr;
}

int integerOr(const IniDocument::Section &section, std::string_view key, int fallback)
{
    const std::string *value = find(section, key);
    // A present but unreadable value also yields the fallback, unlike readStrict, which throws.
    return value ? readInteger(*value).value_or(fallback) : fallback;
}

bool flagOr(const IniDocument::Section &section, std::string_view key, bool fallback)
{
    const std::string *value = find(section, key);
    return value ? readFlag(*value).value_or(fallback) : fallback;
}

// A bar key that is present must read, else the bar cannot be applied.
template<typename T, typename Reader>
void readStrict(const IniDocument::Section &section, std::string_view key, T &target, Reader reader)
{
    // An absent key leaves target as it was.
    const std::string *value = find(section, key);
    if (value == nullptr)
        return;
    const auto read = reader(*value);
    if (!read)
        throw kestrun::Error("Invalid value \"" + *value + "\" for " + std::string(key));
    target = *read;
}

void checkRange(int value, int low, int high, std::string_view key)
{
    // Both bounds count as valid.
    if (value < low || value > high)
        throw kestrun::Error("Invalid value " + number(value) + " for " + std::string(key));
}

// The sections named stem + an index from 0 below count, by index (the first section of
// each name, as a lookup finds it). The index is read only in the form the writer gives
// it. A count read from the file is thereby bounded by the sections the file holds, so
// "BarCount=2147483647" costs no more than the sections that exist.
std::map<int, const IniDocument::Section *> indexedSections(const IniDocument &document, std::string_view stem,
                                                            int count)
{
    std::map<int, const IniDocument::Section *> found;
    for (const IniDocument::Section &section : document.sections()) {
        const std::string_view name = section.name;
        // The name must be longer than the stem, so a section named exactly "Bar" is skipped.
        if (name.size() <= stem.size() || !IniDocument::sameName(name.substr(0, stem.size()), stem))
            continue;
        const std::string_view digits = name.substr(stem.size());
        int index = -1;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The round trip through number() skips "Bar01" (reads 1, but "1" differs from "01"); a
        // trailing rest such as "Bar1.ItemLink0" fails the end check, and "Bar-1" fails index < 0.
        if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || index < 0 || index >= count ||
            number(index) != digits)
            continue;
        // For a repeated index, emplace keeps the first section found and ignores later ones.
        found.emplace(index, &section);
    }
    return found;
}

// Restores the manager's "show changes" state even when a step fails.
class UpdateScope {
public:
    // beginUpdate and endUpdate always pair up, endUpdate running also when load leaves through an
    // exception.
    explicit UpdateScope(BarManager &manager) : m_manager(manager) { m_manager.beginUpdate(); }
    ~UpdateScope() { m_manager.endUpdate(); }
    UpdateScope(const UpdateScope &) = delete;
    UpdateScope &operator=(const UpdateScope &) = delete;

private:
    BarManager &m_manager;
};

} // namespace

void BarLayoutStore::load(const IniDocument &document, const QString &prefix)
{
    const std::string p = text(prefix);
    // Opened before any change, so every option, bar and link change of the load falls inside one
    // update.
    UpdateScope scope(m_manager);
    // Built before any link list is replaced; restoreUnmentioned runs only after all of them are.
    const DesignedLinks designed(m_manager);

    std::optional<int> barCount;
    if (const IniDocument::Section *main = document.findSection(p + "Main")) {
        BarOptions options = m_manager.options();
        // A present but unreadable flag keeps the option's current value.
        const auto readOption = [main](std::string_view key, bool &target) {
            if (const std::string *value = find(*main, key))
                target = readFlag(*value).value_or(target);
        };
        readOption("MenusShowRecentItemsFirst", options.menusShowRecentItemsFirst);
        readOption("ShowFullMenusAfterDelay", options.showFullMenusAfterDelay);
        readOption("LargeIcons", options.largeIcons);
        if (const std::string *value = find(*main, "MenuAnimations")) {
            const auto animation = readInteger(*value);
            // A value outside the animation range, or an unreadable one, leaves the option
            // unchanged.
            if (animation && *animation >= BarOptions::NoAnimation && *animation <= BarOptions::FadeAnimation)
                options.menuAnimations = *animation;
        }
        readOption("ShowHint", options.showHint);
        readOption("ShowShortCutInHint", options.showShortCutInHint);
        m_manager.setOptions(options);
        // An unreadable BarCount leaves barCount empty, so no bar is hidden or applied below.
        if (const std::string *value = find(*main, "BarCount"))
            barCount = readInteger(*value);
    }

    if (barCount && *barCount >= 0) {
        // Hiding every bar first means a bar without a usable section ends up hidden; a count of 0
        // hides them all.
        for (Bar *bar : m_manager.bars())
            m_manager.setBarVisible(bar, false);
        for (const auto &[i, section] : indexedSections(document, p + "Bar", *barCount)) {
            const std::string sectionName = p + "Bar" + number(i);
            const std::string *row = find(*section, "Row");
            const std::optional<int> rowValue = row ? readInteger(*row) : std::nullopt;
            // A section with no Row, an unreadable one, or one below -999 is skipped and its bar
            // stays hidden.
            if (!rowValue || *rowValue < -999)
                continue;
            Bar *bar = m_manager.bar(i);
            if (bar == nullptr) {
                // Example: with three bars the new name is "CustomBar3"; if a bar of that name
                // already exists it becomes "CustomBar3_", and so on.
                QString name = QStringLiteral("CustomBar") + fromText(number(m_manager.barCount()));
                while (m_manager.bar(name))
                    name += QLatin1Char('_');
                bar = m_manager.addToolBar(name, name, *rowValue);
            }
            try {
                // applyBar throws before changing the placement, so on a bad key the placement
                // stays as it was while links and caption may already be replaced; the bar is then
                // shown rather than left hidden.
                applyBar(document, sectionName, bar);
            } catch (const kestrun::Error &) {
                m_manager.setBarVisible(bar, true);
            }
        }
    }

    for (BarItem *item : m_manager.items()) {
        if (!item->isContainer())
            continue;
        const std::string sectionName = p + "SubItem_" + text(item->name());
        const IniDocument::Section *section = document.findSection(sectionName);
        // A missing section, a missing or unreadable count, or a negative one keeps the
        // container's current links.
        const int count = section ? integerOr(*section, "ItemLinkCount", -1) : -1;
        if (count >= 0)
            item->links()->setLinks(readLinks(document, sectionName, count, false));
    }
    // Items the stored layout does not know (added to the program since) keep their places.
    designed.restoreUnmentioned(mentionedItems(document, p));
}

void BarLayoutStore::applyBar(const IniDocument &document, const std::string &sectionName, Bar *bar)
{
    // The section is taken to exist: load builds this name from the index of a section
    // indexedSections matched.
    const IniDocument::Section &section = *document.findSection(sectionName);
    int linkCount = -1;
    // Read before anything is changed, so a bad ItemLinkCount leaves the bar wholly untouched.
    readStrict(section, "ItemLinkCount", linkCount, readInteger);
    if (linkCount >= 0)
        bar->links()->setLinks(readLinks(document, sectionName, linkCount, true));
    if (const std::string *caption = find(section, "Caption"))
        bar->setCaption(fromText(*caption));

    // All keys are read into a copy and checked before setBarPlacement, so a throw leaves the
    // bar's placement as it was.
    Bar::Placement p = bar->placement();
    int floatLeft = p.floatPos.x();
    int floatTop = p.floatPos.y();
    int floatWidth = p.floatClientSize.width();
    int floatHeight = p.floatClientSize.height();
    readStrict(section, "DockedDockingStyle", p.dockedDockingStyle, readInteger);
    readStrict(section, "DockedLeft", p.dockedLeft, readInteger);
    readStrict(section, "DockedTop", p.dockedTop, readInteger);
    readStrict(section, "OneOnRow", p.oneOnRow, readFlag);
    readStrict(section, "Row", p.row, readInteger);
    readStrict(section, "FloatLeft", floatLeft, readInteger);
    readStrict(section, "FloatTop", floatTop, readInteger);
    readStrict(section, "FloatClientWidth", floatWidth, readInteger);
    readStrict(section, "FloatClientHeight", floatHeight, readInteger);
    readStrict(section, "DockingStyle", p.dockingStyle, readInteger);
    // The docked side must be a real dock side; the current style may also be Floating.
    checkRange(p.dockedDockingStyle, Bar::DockLeft, Bar::DockBottom, "DockedDockingStyle");
    checkRange(p.dockingStyle, Bar::Floating, Bar::DockBottom, "DockingStyle");
    p.floatPos = QPoint(storedCoordinate(floatLeft), storedCoordinate(floatTop));
    p.floatClientSize = QSize(storedCoordinate(floatWidth), storedCoordinate(floatHeight));
    m_manager.setBarPlacement(bar, p);

    // Unlike the other keys, a missing Visible hides the bar instead of keeping its state.
    bool visible = false;
    readStrict(section, "Visible", visible, readFlag);
    m_manager.setBarVisible(bar, visible);
}

std::vector<BarLink> BarLayoutStore::readLinks(const IniDocument &document, const std::string &ownerName, int count,
                                               bool onBar) const
{
    std::vector<BarLink> links;
    // Gaps in the indexes are passed over, and the links keep the order of their indexes.
    for (const auto &[j, section] : indexedSections(document, ownerName + ".ItemLink", count)) {
        const std::string *name = find(*section, "ItemName");
        // A link to a missing or unknown item name is dropped, so the list may hold fewer links
        // than count.
        BarItem *item = name ? findItem(fromText(*name)) : nullptr;
        if (item == nullptr)
            continue;
        BarLink link;
        link.item = item;
        link.beginGroup = flagOr(*section, "BeginGroup", false);
        link.userDefine = integerOr(*section, "UserDefine", 0);
        // The user values are read only when their userDefine bit is set; for example UserDefine=5
        // (bits 1 and 4) reads UserCaption and UserPaintStyle but ignores UserWidth.
        if (link.hasUserCaption()) {
            const std::string *caption = find(*section, "UserCaption");
            link.userCaption = caption ? fromText(*caption) : QString();
        }
        if (link.hasUserPaintStyle())
            link.userPaintStyle = integerOr(*section, "UserPaintStyle", BarLink::PaintStandard);
        if (link.hasUserWidth())
            link.userWidth = integerOr(*section, "UserWidth", 0);
        // Submenu links are always visible; only bar links read Visible.
        link.visible = !onBar || flagOr(*section, "Visible", true);
        link.useCount = integerOr(*section, "UseCount", 0);
        // A missing RecentIndex reads 0, which counts as recently used; setLinks later renumbers
        // the places densely.
        link.recentIndex = integerOr(*section, "RecentIndex", 0);
        links.push_back(link);
    }
    return links;
}

// Item names are matched as the other names of the file are: without regard to case,
// an exact match first.
BarItem *BarLayoutStore::findItem(const QString &name) const
{
    if (BarItem *exact = m_manager.item(name))
        return exact;
    for (BarItem *item : m_manager.items())
        if (item->name().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

void BarLayoutStore::save(IniDocument &document, const QString &prefix) const
{
    const std::string p = text(prefix);
    // Erasing first drops sections a previous save left behind, such as "Bar5" when fewer bars
    // remain.
    document.eraseSectionsWithPrefix(p);

    const BarOptions &options = m_manager.options();
    IniDocument::Section &main = document.addSection(p + "Main");
    main.add("MenusShowRecentItemsFirst", flag(options.menusShowRecentItemsFirst));
    main.add("ShowFullMenusAfterDelay", flag(options.showFullMenusAfterDelay));
    main.add("LargeIcons", flag(options.largeIcons));
    main.add("MenuAnimations", number(options.menuAnimations));
    main.add("ShowHint", flag(options.showHint));
    main.add("ShowShortCutInHint", flag(options.showShortCutInHint));
    main.add("BarCount", number(m_manager.barCount()));

    for (const Bar *bar : m_manager.bars()) {
        // Sections are numbered by the bar's own index, which load passes to m_manager.bar(i).
        const std::string sectionName = p + "Bar" + number(bar->index());
        const Bar::Placement &placement = bar->placement();
        const auto &links = bar->links()->links();
        // Links to unnamed items are not written, so the count covers only named ones and matches
        // the indexes writeLinks gives.
        const auto named = std::ranges::count_if(links, [](const BarLink &l) { return !l.item->name().isEmpty(); });
        // The section is complete before the next one is added: adding may move it.
        IniDocument::Section &section = document.addSection(sectionName);
        section.add("Caption", text(bar->caption()));
        section.add("DockedDockingStyle", number(placement.dockedDockingStyle));
        section.add("DockedLeft", number(placement.dockedLeft));
        section.add("DockedTop", number(placement.dockedTop));
        section.add("OneOnRow", flag(placement.oneOnRow));
        section.add("Row", number(placement.row));
        section.add("FloatLeft", number(placement.floatPos.x()));
        section.add("FloatTop", number(placement.floatPos.y()));
        // A negative floating size is written as 0.
        section.add("FloatClientWidth", number(std::max(0, placement.floatClientSize.width())));
        section.add("FloatClientHeight", number(std::max(0, placement.floatClientSize.height())));
        section.add("DockingStyle", number(placement.dockingStyle));
        section.add("Visible", flag(bar->isVisible()));
        section.add("ItemLinkCount", number(int(named)));
        writeLinks(document, sectionName, *bar->links());
    }

    for (const BarItem *item : m_manager.items()) {
        // An unnamed container is skipped, since its section name would carry no name.
        if (!item->isContainer() || item->name().isEmpty())
            continue;
        const std::string sectionName = p + "SubItem_" + text(item->name());
        const auto &links = item->links()->links();
        const auto named = std::ranges::count_if(links, [](const BarLink &l) { return !l.item->name().isEmpty(); });
        // The reference from addSection is used only once, before writeLinks adds further
        // sections.
        document.addSection(sectionName).add("ItemLinkCount", number(int(named)));
        writeLinks(document, sectionName, *item->links());
    }

    // Items newer than stored layouts that the user took out of every bar and menu: named,
    // so that the next load does not take them for items this layout never knew. A layout
    // without such an item gets no section.
    std::string removed;
    for (const BarItem *item : m_manager.items()) {
        // Only named items newer than stored layouts that no bar or container links to are listed.
        if (!item->isNewerThanStoredLayouts() || item->name().isEmpty() || isLinkedAnywhere(item))
            continue;
        // Names are joined by commas, for example "A,B" for two such items.
        if (!removed.empty())
            removed += ',';
        removed += text(item->name());
    }
    if (!removed.empty())
        document.addSection(p + kRemovedItemsSection).add("ItemNames", removed);
}

bool BarLayoutStore::isLinkedAnywhere(const BarItem *item) const
{
    // Each bar's links are searched first, then each container's; the first hit ends the search.
    for (const Bar *bar : m_manager.bars())
        if (bar->links()->indexOf(item) >= 0)
            return true;
    for (const BarItem *container : m_manager.items())
        if (container->isContainer() && container->links()->indexOf(item) >= 0)
            return true;
    return false;
}

void BarLayoutStore::writeLinks(IniDocument &document, const std::string &ownerName, const BarLinkList &links)
{
    // j counts only written links, so the indexes run densely from 0: links [A, unnamed, B] give
    // ItemLink0 = A and ItemLink1 = B, matching an ItemLinkCount of 2.
    int j = 0;
    for (const BarLink &link : links.links()) {
        if (link.item->name().isEmpty())
            continue;
        IniDocument::Section &section = document.addSection(ownerName + ".ItemLink" + number(j++));
        section.add("ItemName", text(link.item->name()));
        section.add("BeginGroup", flag(link.beginGroup));
        section.add("UserDefine", number(link.userDefine));
        if (link.hasUserCaption())
            section.add("UserCaption", text(link.userCaption));
        if (link.hasUserPaintStyle())
            section.add("UserPaintStyle", number(link.userPaintStyle));
        if (link.hasUserWidth())
            section.add("UserWidth", number(link.userWidth));
        // Visible is written only for bar lists, the only ones readLinks reads it for.
        if (links.isOnBar())
            section.add("Visible", flag(link.visible));
        // Without these keys, a later load gives the links a use count of 0 and place 0.
        if (links.tracksRecentItems()) {
            section.add("UseCount", number(link.useCount));
            section.add("RecentIndex", number(link.recentIndex));
        }
    }
}
