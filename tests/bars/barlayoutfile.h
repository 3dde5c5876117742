// SPDX-License-Identifier: MIT
#pragma once
// Reading and editing a saved bar layout in the tests, as a user editing the settings file
// would.

#include "support/inidocument.h"
#include "ui/bars/baritem.h"
#include "ui/bars/barlinklist.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>

namespace barlayout {

// The sections' common start, as the tests save and load them.
inline const QString prefix = QStringLiteral("MainForm.BarManager.");

// The layout section of that name; the test stops when there is none.
inline IniDocument::Section *section(IniDocument &document, const std::string &name)
{
    IniDocument::Section *found = document.findSection(prefix.toStdString() + name);
    if (found == nullptr)
        qFatal("no section %s", name.c_str());
    return found;
}

// Sets a key of a layout section, adding it when missing.
inline void setValue(IniDocument &document, const std::string &sectionName, const std::string &key, const std::string &value)
{
    IniDocument::Section *s = section(document, sectionName);
    auto it = std::ranges::find_if(s->keys, [&](const IniDocument::Key &k) { return IniDocument::sameName(k.name, key); });
    if (it != s->keys.end())
        it->value = value;
    else
        s->add(key, value);
}

// Removes a key from a layout section.
inline void removeKey(IniDocument &document, const std::string &sectionName, const std::string &key)
{
    std::erase_if(section(document, sectionName)->keys,
                  [&](const IniDocument::Key &k) { return IniDocument::sameName(k.name, key); });
}

// A document without the named section: the others copied in order.
inline IniDocument withoutSection(const IniDocument &document, const std::string &name)
{
    IniDocument result;
    for (const IniDocument::Section &s : document.sections())
        if (s.name != prefix.toStdString() + name)
            result.addSection(s.name).keys = s.keys;
    return result;
}

// Each link's use count, place among the recent ones and visibility.
inline QString usageOf(const BarLinkList *links)
{
    QStringList result;
    for (const BarLink &link : links->links())
        result << QStringLiteral("%1:%2/%3/%4").arg(link.item->name()).arg(link.useCount).arg(link.recentIndex).arg(link.visible);
    return result.join(QLatin1Char(' '));
}

} // namespace barlayout
