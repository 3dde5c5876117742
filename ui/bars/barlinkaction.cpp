// SPDX-License-Identifier: MIT
#include "ui/bars/barlinkaction.h"

#include "ui/bars/baritem.h"

BarLinkAction::BarLinkAction(const BarLink &link, Place place, bool hintShortcut, QObject *parent)
    : QAction(parent), m_item(link.item), m_source(link.item->action()), m_caption(caption(link)), m_place(place),
      m_hintShortcut(hintShortcut)
{
    setObjectName(link.item->name());
    // A caption-only paint style hides the picture only in menus; toolbar entries ignore it.
    if (place == Place::Menu && link.hasUserPaintStyle() && link.userPaintStyle == BarLink::PaintCaption)
        setIconVisibleInMenu(false);
    // follow() can also turn checking on when the source action is checkable, but nothing turns it
    // off.
    setCheckable(link.item->kind() == BarItem::Kind::CheckButton);
    follow();
    if (m_source) {
        connect(m_source, &QAction::changed, this, &BarLinkAction::follow);
        // Qt toggles this checkable entry itself when it is triggered; calling follow() after the
        // source runs sets the check back to the source's state even when the source emitted no
        // changed signal.
        connect(this, &QAction::triggered, this, [this] {
            if (m_source)
                m_source->trigger();
            follow(); // a source that is not checkable leaves this entry's check as it was
        });
    }
}

QString BarLinkAction::caption(const BarLink &link)
{
    return link.hasUserCaption() ? link.userCaption : link.item->caption();
}

void BarLinkAction::follow()
{
    if (!m_source)
        return;
    const QString shortcut = m_source->shortcut().toString(QKeySequence::NativeText);
    if (m_place == Place::Menu) {
        // QMenu shows the part after a tab in its shortcut column.
        setText(shortcut.isEmpty() ? m_caption : m_caption + QLatin1Char('\t') + shortcut);
        setToolTip(m_source->toolTip());
    } else {
        setText(m_caption);
        QString tip = m_source->toolTip();
        if (m_hintShortcut && !shortcut.isEmpty())
            tip += QStringLiteral(" (") + shortcut + QLatin1Char(')');
        setToolTip(tip);
    }
    setIcon(m_source->icon());
    setStatusTip(m_source->statusTip());
    setWhatsThis(m_source->whatsThis());
    setEnabled(m_source->isEnabled());
    setVisible(m_source->isVisible());
    if (m_source->isCheckable())
        setCheckable(true);
    // An entry that is not checkable always stays unchecked, whatever the source reports.
    setChecked(isCheckable() && m_source->isChecked());
}
