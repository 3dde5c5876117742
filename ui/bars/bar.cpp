// SPDX-License-Identifier: MIT
#include "ui/bars/bar.h"

#include "ui/bars/barlinklist.h"

// The link list is a child of this bar, so it lives as long as the bar.
Bar::Bar(const QString &name, const QString &caption, Flags flags, QObject *parent)
    : QObject(parent), m_links(new BarLinkList(true, this)), m_caption(caption), m_flags(flags)
{
    setObjectName(name);
    // oneOnRow makes the dock layout put toolbar breaks around the menu bar, so it shares its row
    // with no toolbar.
    if (isMainMenu())
        m_placement.oneOnRow = true;
}

void Bar::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}
