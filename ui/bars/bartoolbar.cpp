// SPDX-License-Identifier: MIT
#include "ui/bars/bartoolbar.h"

#include "ui/bars/bar.h"
#include "ui/bars/barlinkaction.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// With no icon the button shows text whatever the link asks for. With no user paint style it shows
// the icon only. PaintCaption gives text, PaintCaptionGlyph gives text beside the icon, and any
// other style the icon only.
Qt::ToolButtonStyle buttonStyle(const BarLink &link, bool hasIcon)
{
    if (!hasIcon)
        return Qt::ToolButtonTextOnly;
    if (!link.hasUserPaintStyle())
        return Qt::ToolButtonIconOnly;
    switch (link.userPaintStyle) {
    case BarLink::PaintCaption: return Qt::ToolButtonTextOnly;
    case BarLink::PaintCaptionGlyph: return Qt::ToolButtonTextBesideIcon;
    default: return Qt::ToolButtonIconOnly;
    }
}

} // namespace

// The mark, its menu and the buttons submenu are made once here and are not rebuilt. The buttons
// submenu is a child of the mark menu.
BarToolBar::BarToolBar(Bar *bar, BarManager *manager, QWidget *parent)
    : QToolBar(bar->caption(), parent), m_bar(bar), m_manager(manager), m_mark(new QToolButton(this)),
      m_markMenu(new QMenu(this)), m_buttonsMenu(new QMenu(QStringLiteral("Add or Remove Buttons"), m_markMenu)),
      m_markAction(new QWidgetAction(this))
{
    setObjectName(bar->name());
    setMovable(bar->hasFlag(Bar::Movable));
    setFloatable(bar->hasFlag(Bar::Floatable));

    m_mark->setObjectName(QStringLiteral("dropDownMark"));
    m_mark->setArrowType(Qt::DownArrow);
    m_mark->setAutoRaise(true);
    m_mark->setPopupMode(QToolButton::InstantPopup);
    m_mark->setMenu(m_markMenu);
    m_mark->setToolTip(QStringLiteral("Toolbar Options"));
    m_markAction->setDefaultWidget(m_mark);
    m_buttonsMenu->setObjectName(QStringLiteral("addOrRemoveButtons"));
    m_markMenu->addMenu(m_buttonsMenu);
    m_markMenu->addSeparator();
    connect(m_markMenu->addAction(QStringLiteral("Customize...")), &QAction::triggered, manager,
            &BarManager::customizeLater);
    // The buttons submenu is filled each time the mark menu opens, so its checks match the links.
    connect(m_markMenu, &QMenu::aboutToShow, this, &BarToolBar::fillButtonsMenu);

    connect(bar, &Bar::captionChanged, this, &QWidget::setWindowTitle);
    connect(bar->links(), &BarLinkList::changed, this, &BarToolBar::rebuild);
    // Maps the triggered entry back to its link and records a use. Entries that are not links (the
    // mark, separators) give -1 and are ignored.
    connect(this, &QToolBar::actionTriggered, this, [this](QAction *entry) {
        const int index = linkIndex(entry);
        if (index >= 0 && index < m_bar->links()->count())
            m_bar->links()->markUsed(index);
    });
    rebuild();
}

void BarToolBar::rebuild()
{
    // The old buttons may still be on the stack (a click that changed the links), so the
    // entries they show go later; the toolbar frees its own buttons the same way.
    clear();
    for (const QPointer<QAction> &action : m_owned)
        if (action)
            action->deleteLater();
    m_owned.clear();
    m_linkOf.clear();

    const BarOptions &options = m_manager->options();
    const BarLinkList *links = m_bar->links();
    // A beginGroup on a hidden link is carried to the next shown link. Example: A, hidden B with
    // beginGroup, C puts a separator before C. No separator comes first on the bar.
    bool separatorDue = false;
    for (int i = 0; i < links->count(); ++i) {
        const BarLink &link = links->at(i);
        separatorDue = separatorDue || link.beginGroup;
        if (!link.visible || link.item == nullptr)
            continue;
        if (separatorDue && !actions().isEmpty())
            m_owned.emplace_back(addSeparator());
        separatorDue = false;

        QAction *entry = nullptr;
        if (link.item->isContainer()) {
            entry = m_manager->menu(link.item)->menuAction();
            addAction(entry);
        } else {
            entry = new BarLinkAction(link, BarLinkAction::Place::ToolBar, options.showShortCutInHint, this);
            m_owned.emplace_back(entry);
            addAction(entry);
        }
        // Container entries are mapped too, so opening a submenu from the bar also counts as a
        // use.
        m_linkOf.insert(entry, i);
        // The toolbar made a QToolButton for the entry; a null result is left alone.
        if (auto *button = qobject_cast<QToolButton *>(widgetForAction(entry))) {
            button->setToolButtonStyle(buttonStyle(link, !entry->icon().isNull()));
            if (link.item->isContainer())
                button->setPopupMode(QToolButton::InstantPopup);
            // No wider than the screen, whatever a hand-edited file asks for.
            if (link.hasUserWidth() && link.userWidth > 0)
                button->setMinimumWidth(std::min(link.userWidth, screen()->availableGeometry().width()));
            // Lets eventFilter drop tool tips while hints are off.
            button->installEventFilter(this);
        }
    }
    // The mark comes last, and only on a bar with both flags.
    if (m_bar->hasFlag(Bar::ShowsMark) && m_bar->hasFlag(Bar::Customizable))
        addAction(m_markAction);
}

void BarToolBar::fillButtonsMenu()
{
    m_buttonsMenu->clear();
    const BarLinkList *links = m_bar->links();
    for (int i = 0; i < links->count(); ++i) {
        const BarLink &link = links->at(i);
        // Hidden links are listed too, unchecked; toggling one sets its visibility, which raises
        // changed() and rebuilds the bar.
        QAction *entry = m_buttonsMenu->addAction(link.item->icon(), BarLinkAction::caption(link));
        entry->setCheckable(true);
        entry->setChecked(link.visible);
        connect(entry, &QAction::toggled, this, [this, i](bool checked) {
            // The captured index is checked against the current count, since the links may have
            // changed after the menu was filled.
            if (i < m_bar->links()->count())
                m_bar->links()->setVisible(i, checked);
        });
    }
}

void BarToolBar::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_manager->createContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

bool BarToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // While showHint is off, ToolTip events on the buttons are swallowed.
    if (event->type() == QEvent::ToolTip && !m_manager->options().showHint)
        return true;
    return QToolBar::eventFilter(watched, event);
}
