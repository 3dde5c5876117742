// SPDX-License-Identifier: MIT
#include "helpviewer/helpsitemap.h"

#include "helpviewer/helptext.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

// One tag as readTag sees it; only the first of a repeated attribute is kept, and an attribute
// with no '=' gets an empty value.
struct Tag {
    QString name;     // lower case; "/ul" for a closing tag
    QHash<QString, QString> attributes; // names lower case, values decoded
};

// Only HTML's ASCII white space counts here; any other character belongs to a name or a bare
// value.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// Reads the tag that starts at html[at] == '<'; at moves past its '>'.
Tag readTag(const QString &html, qsizetype &at)
{
    Tag tag;
    qsizetype i = at + 1;
    const qsizetype size = html.size();
    const qsizetype nameStart = i;
    // The name stops at a space, at '>' or at a '/' after its first character, so "</UL>" gives
    // "/ul" while "<br/>" gives "br".
    while (i < size && !isSpace(html[i]) && html[i] != u'>' && !(html[i] == u'/' && i > nameStart))
        ++i;
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    // Quoted values are read whole, so a '>' inside one, as in value="a>b", does not end the tag;
    // slashes and spaces between attributes are skipped.
    while (i < size && html[i] != u'>') {
        if (isSpace(html[i]) || html[i] == u'/') {
            ++i;
            continue;
        }
        const qsizetype attributeStart = i;
        while (i < size && !isSpace(html[i]) && html[i] != u'=' && html[i] != u'>')
            ++i;
        const QString attribute = html.mid(attributeStart, i - attributeStart).toLower();
        while (i < size && isSpace(html[i]))
            ++i;
        QString value;
        if (i < size && html[i] == u'=') {
            ++i;
            while (i < size && isSpace(html[i]))
                ++i;
            if (i < size && (html[i] == u'"' || html[i] == u'\'')) {
                const QChar quote = html[i];
                const qsizetype close = html.indexOf(quote, i + 1);
                const qsizetype valueEnd = close < 0 ? size : close;
                value = html.mid(i + 1, valueEnd - i - 1);
                i = close < 0 ? size : close + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < size && !isSpace(html[i]) && html[i] != u'>')
                    ++i;
                value = html.mid(valueStart, i - valueStart);
            }
        }
        // A stray '=' yields an empty name; its value is still read so i moves on, but nothing is
        // stored.
        if (!attribute.isEmpty() && !tag.attributes.contains(attribute))
            tag.attributes.insert(attribute, decodeHtmlEntities(value));
    }
    // A tag or quote left open runs to the end of the text, and at then equals size, which ends
    // the caller's search.
    at = i < size ? i + 1 : size;
    return tag;
}

} // namespace

// One pass from each '<' to the next: <UL> opens a list, </UL> closes one, and each finished
// sitemap object goes into the innermost open list. For
// "<UL><OBJECT>A</OBJECT><UL><OBJECT>B</OBJECT></UL></UL>", the first <UL> pushes root at level 1
// and A lands in root. The second <UL> finds root non-empty and pushes A's children at level 2,
// and B lands there.
std::vector<HelpSitemapEntry> parseHelpSitemap(const QString &html)
{
    std::vector<HelpSitemapEntry> root;
    // The lists that the open <UL> tags stand for, innermost last, with their levels (1 for
    // the outermost). Only the innermost list grows while it is open, so the pointers to
    // the outer ones stay valid.
    std::vector<std::vector<HelpSitemapEntry> *> lists;
    std::vector<int> levels;
    int entryCount = 0;
    bool inSitemapObject = false;
    HelpSitemapEntry pending;
    bool nameSeen = false;
    bool localSeen = false;

    qsizetype at = 0;
    while ((at = html.indexOf(u'<', at)) >= 0) {
        // Comments are skipped whole, so tags inside them are never read; an unclosed comment ends
        // the parse.
        if (QStringView(html).mid(at).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
            at = end < 0 ? html.size() : end + 3;
            continue;
        }
        const Tag tag = readTag(html, at);
        if (tag.name == u"ul") {
            std::vector<HelpSitemapEntry> *parent = lists.empty() ? &root : lists.back();
            const int parentLevel = levels.empty() ? 1 : levels.back();
            // A list straight inside a list, with no entry to hang it on, adds to the
            // list around it; so does a list below the deepest level.
            if (lists.empty() || parent->empty() || parentLevel >= HelpSitemapLimits::maxDepth) {
                lists.push_back(parent);
                levels.push_back(parentLevel);
            } else {
                lists.push_back(&parent->back().children);
                levels.push_back(parentLevel + 1);
            }
        } else if (tag.name == u"/ul") {
            // A stray </UL> with no list open is ignored; entries after it go to whatever list is
            // then innermost, or to root.
            if (!lists.empty()) {
                lists.pop_back();
                levels.pop_back();
            }
        } else if (tag.name == u"object") {
            inSitemapObject = tag.attributes.value(QStringLiteral("type")).compare(
                                  QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
            // A new <OBJECT> drops any entry left unfinished by an object that never closed.
            pending = {};
            nameSeen = localSeen = false;
        } else if (tag.name == u"param" && inSitemapObject) {
            const QString name = tag.attributes.value(QStringLiteral("name")).toLower();
            const QString value = tag.attributes.value(QStringLiteral("value"));
            if (name == u"name" && !nameSeen) {
                pending.name = value.trimmed();
                nameSeen = true;
            } else if (name == u"local" && !localSeen) {
                pending.local = value.trimmed();
                localSeen = true;
            }
        } else if (tag.name == u"/object" && inSitemapObject) {
            inSitemapObject = false;
            if (pending.name.isEmpty())
                pending.name = pending.local;
            // An object with neither Name nor Local is dropped, and so is every entry past
            // maxEntries, but parsing goes on so that later </UL> tags still close their lists.
            if (!pending.name.isEmpty() && entryCount < HelpSitemapLimits::maxEntries) {
                ++entryCount;
                std::vector<HelpSitemapEntry> *list = lists.empty() ? &root : lists.back();
                list->push_back(std::move(pending));
            }
            pending = {};
        }
    }
    return root;
}

// Depth counts only levels that hold entries. For root [A with child B]: root at level 1 gives
// depth 1 and 1 entry, A's children at level 2 give depth 2 and 2 entries, and B's empty children
// at level 3 leave the depth at 2.
HelpSitemapStats helpSitemapStats(const std::vector<HelpSitemapEntry> &entries)
{
    HelpSitemapStats stats;
    // Walks with an explicit stack, so that it also measures trees that are too deep.
    std::vector<std::pair<const std::vector<HelpSitemapEntry> *, int>> pending{{&entries, 1}};
    while (!pending.empty()) {
        const auto [list, level] = pending.back();
        pending.pop_back();
        if (!list->empty())
            stats.depth = std::max(stats.depth, level);
        stats.entries += static_cast<int>(list->size());
        for (const HelpSitemapEntry &entry : *list)
            pending.emplace_back(&entry.children, level + 1);
    }
    return stats;
}
