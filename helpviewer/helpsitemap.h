// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

// One entry of a help file's table of contents: the caption, the topic it opens (a
// reference inside the help file, possibly with a fragment; empty for a heading that
// only groups entries) and the entries nested below it.
struct HelpSitemapEntry {
    QString name;
    QString local;
    std::vector<HelpSitemapEntry> children;
};

// What a table of contents holds at most. Deeper lists add to the deepest level, and
// entries beyond the count are dropped: a damaged file cannot build a tree that
// overflows the stack when it is walked or freed.
namespace HelpSitemapLimits {
inline constexpr int maxDepth = 64;
inline constexpr int maxEntries = 50'000;
} // namespace HelpSitemapLimits

// Reads a sitemap (.hhc): every <OBJECT type="text/sitemap"> with its <param name="Name">
// and <param name="Local"> becomes an entry, and a <UL> that follows an entry holds that
// entry's children. Tags and attribute names in any letter case; attribute values
// quoted, single-quoted or bare, character references decoded. Anything else (site
// properties, comments, unknown tags) is skipped, and a badly nested file still yields
// the entries it holds.
std::vector<HelpSitemapEntry> parseHelpSitemap(const QString &html);

// The depth (1 for a flat list, 0 for none) and the number of entries of a tree.
struct HelpSitemapStats {
    int depth = 0;
    int entries = 0;
};
HelpSitemapStats helpSitemapStats(const std::vector<HelpSitemapEntry> &entries);
