// SPDX-License-Identifier: MIT
#include "ui/bars/barmanager.h"

#include "core/error.h"
#include "ui/bars/barcustomizedialog.h"
#include "ui/bars/bardocklayout.h"
#include "ui/bars/barlayoutstore.h"
#include "ui/bars/barlinkaction.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/bartoolbar.h"
#include "ui/bars/personalisedmenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

namespace {

// Period in milliseconds of the idle timer; each timeout calls onIdle, which asks for an update
// only while the window and at least one bar are shown.
constexpr int idleInterval = 100;
// Square icon edge in pixels used by addToolBar and applyIconSize: largeIcon when
// options().largeIcons is set, smallIcon otherwise.
constexpr int smallIcon = 16;
constexpr int largeIcon = 32;

} // namespace

// The window is the QObject parent, so the manager goes when the window does. The idle timer runs
// from construction on, and the event filter catches the window's context menus and Show events.
BarManager::BarManager(QMainWindow *window, ErrorHandler errorHandler)
    : QObject(window), m_window(window), m_errorHandler(std::move(errorHandler))
{
    m_idleTimer.setInterval(idleInterval);
    connect(&m_idleTimer, &QTimer::timeout, this, &BarManager::onIdle);
    m_idleTimer.start();
    window->installEventFilter(this);
    // Brings the application-wide menu effects in line with the default options from the start.
    applyMenuAnimations();
}

// The toolbars, menus and menu bar actions belong to the window, so they are deleted here by hand.
// A QPointer gives null for one the window has already freed, and deleting null does nothing.
BarManager::~BarManager()
{
    m_window->removeEventFilter(this);
    for (auto &[bar, toolBar] : m_toolBars)
        delete toolBar.data();
    for (auto &[item, menu] : m_menus)
        delete menu.data();
    for (const QPointer<QAction> &action : m_menuBarActions)
        delete action.data();
}

// ----- items

BarItem *BarManager::addItem(BarItem *item)
{
    // An empty or taken name deletes the item before throwing, so addItem owns the item even when
    // it fails. The name is copied first because it cannot be read after the delete.
    if (item->name().isEmpty() || this->item(item->name()) != nullptr) {
        const std::string name = item->name().toStdString();
        delete item;
        throw kestrun::Error("A bar item needs a name of its own: \"" + name + "\"");
    }
    m_items.push_back(item);
    return item;
}

BarItem *BarManager::addButton(QAction *action, const QString &name, const QString &category)
{
    if (action == nullptr)
        throw kestrun::Error("A bar button needs an action");
    // A checkable action makes a CheckButton, any other a Button.
    return addButton(action, name, category, action->isCheckable() ? BarItem::Kind::CheckButton : BarItem::Kind::Button);
}

BarItem *BarManager::addButton(QAction *action, const QString &name, const QString &category, BarItem::Kind kind)
{
    if (action == nullptr)
        throw kestrun::Error("A bar button needs an action");
    BarItem *item = addItem(new BarItem(kind, name, category, this));
    item->setAction(action);
    // Once the action is on the window, its shortcut works even where no button for it is shown;
    // the check keeps it from being added twice.
    if (!m_window->actions().contains(action))
        m_window->addAction(action);
    return item;
}

BarItem *BarManager::addSubMenu(const QString &name, const QString &caption, const QString &category, bool customizable)
{
    BarItem *item = addItem(new BarItem(BarItem::Kind::SubMenu, name, category, this));
    item->setCaption(caption);
    item->setCustomizable(customizable);
    // menu() looks the submenu up by its item, so every SubMenu item gets its own entry in
    // m_menus.
    m_menus[item] = new PersonalisedMenu(item, this, m_window);
    return item;
}

BarItem *BarManager::addToolbarList(const QString &name, const QString &caption, const QString &category)
{
    BarItem *item = addItem(new BarItem(BarItem::Kind::ToolbarList, name, category, this));
    item->setCaption(caption);
    item->setCustomizable(false);
    auto *menu = new QMenu(caption, m_window);
    menu->setObjectName(name + QStringLiteral("Menu"));
    // The list is filled anew on each opening, so the checks match the bars' current visibility.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        requestUpdate();
        fillToolbarList(menu);
    });
    // The menu title follows later caption changes of the item.
    connect(item, &BarItem::changed, menu, [menu, item] { menu->setTitle(item->caption()); });
    m_menus[item] = menu;
    return item;
}

BarItem *BarManager::item(const QString &name) const
{
    const auto it = std::ranges::find(m_items, name, &BarItem::name);
    return it == m_items.end() ? nullptr : *it;
}

QMenu *BarManager::menu(const BarItem *container) const
{
    const auto it = m_menus.find(container);
    return it == m_menus.end() ? nullptr : it->second.data();
}

QStringList BarManager::categories() const
{
    // Named categories come first, then new ones in the order of the items. Example: categories
    // {"Edit"} and items in "File", "Edit", "View" give "Edit", "File", "View".
    QStringList result = m_categories;
    for (const BarItem *item : m_items)
        if (!result.contains(item->category()))
            result.append(item->category());
    return result;
}

// ----- bars

Bar *BarManager::addBar(Bar *bar)
{
    // m_index is set before the push, so it equals the bar's position in m_bars (the first bar
    // gets 0).
    bar->m_index = barCount();
    m_bars.push_back(bar);
    emit barAdded(bar);
    return bar;
}

Bar *BarManager::addMainMenuBar(const QString &name, const QString &caption)
{
    // A second call throws before anything is created.
    if (m_mainMenuBar)
        throw kestrun::Error("A window has one main menu bar");
    Bar *bar = addBar(new Bar(name, caption, Bar::MainMenu, this));
    m_mainMenuBar = bar;
    // setMenuWidget hands the menu bar to the window, which owns it from then on.
    m_menuBar = new WrappingMenuBar(m_window);
    m_window->setMenuWidget(m_menuBar);
    m_menuBar->setObjectName(name);
    // Every change to the main menu bar's links rebuilds the Qt menu bar. The direct call below
    // shows the links it has now.
    connect(bar->links(), &BarLinkList::changed, this, &BarManager::rebuildMenuBar);
    rebuildMenuBar();
    return bar;
}

Bar *BarManager::addToolBar(const QString &name, const QString &caption, int row, int offset, Bar::Flags flags)
{
    // beginUpdate reads back the existing bars before the new one joins. endUpdate then arranges
    // once, because m_arrangePending is set.
    beginUpdate();
    // The MainMenu flag is stripped, so only addMainMenuBar makes a main menu bar.
    Bar *bar = addBar(new Bar(name, caption, flags & ~Bar::Flags(Bar::MainMenu), this));
    bar->m_placement.row = row;
    bar->m_placement.dockedLeft = offset;
    auto *toolBar = new BarToolBar(bar, this, m_window);
    const int size = m_options.largeIcons ? largeIcon : smallIcon;
    toolBar->setIconSize(QSize(size, size));
    m_toolBars[bar] = toolBar;
    // The bar is first docked at the top; arrange at endUpdate moves it to its placement.
    m_window->addToolBar(Qt::TopToolBarArea, toolBar);
    m_arrangePending = true;
    endUpdate();
    return bar;
}

Bar *BarManager::bar(int index) const
{
    // An index out of range gives null rather than throwing.
    return index >= 0 && index < barCount() ? m_bars[std::size_t(index)] : nullptr;
}

Bar *BarManager::bar(const QString &name) const
{
    const auto it = std::ranges::find(m_bars, name, &Bar::name);
    return it == m_bars.end() ? nullptr : *it;
}

QToolBar *BarManager::toolBar(const Bar *bar) const
{
    const auto it = m_toolBars.find(bar);
    return it == m_toolBars.end() ? nullptr : it->second.data();
}

void BarManager::rebuildMenuBar()
{
    // All actions leave the bar, but only the ones this manager made are freed. A submenu's
    // menuAction belongs to its menu. The freeing is deferred, so an action still sending its
    // triggered signal is not deleted under it.
    for (QAction *action : m_menuBar->actions())
        m_menuBar->removeAction(action);
    for (const QPointer<QAction> &action : m_menuBarActions)
        if (action)
            action->deleteLater();
    m_menuBarActions.clear();

    // Hidden links and links without an item are skipped. A hidden link's beginGroup is dropped
    // with it, and a separator needs an entry before it, so the bar never starts with one.
    for (const BarLink &link : m_mainMenuBar->links()->links()) {
        if (!link.visible || link.item == nullptr)
            continue;
        if (link.beginGroup && !m_menuBar->actions().isEmpty())
            m_menuBarActions.emplace_back(m_menuBar->addSeparator());
        if (link.item->isContainer()) {
            // Container links show their menu's own menuAction, so the menu opens from the bar;
            // addSubMenu and addToolbarList register that menu.
            m_menuBar->addAction(menu(link.item)->menuAction());
        } else {
            auto *entry = new BarLinkAction(link, BarLinkAction::Place::Menu, false, m_menuBar);
            m_menuBarActions.emplace_back(entry);
            m_menuBar->addAction(entry);
        }
    }
}

void BarManager::setBarVisible(Bar *bar, bool visible)
{
    // The user may have moved the bar since the last look: keep where it was shown.
    if (!visible && m_updateDepth == 0)
        syncFromWindow();
    bar->m_visible = visible;
    applyVisibility(bar);
    emit barVisibilityChanged(bar, visible);
}

void BarManager::applyVisibility(Bar *bar)
{
    if (bar->isMainMenu()) {
        // The menu bar is held by a QPointer and may already be gone.
        if (m_menuBar)
            m_menuBar->setVisible(bar->m_visible);
        return;
    }
    QToolBar *widget = toolBar(bar);
    if (widget == nullptr)
        return;
    // A floating bar is a window of its own; it waits for the main window to be shown.
    if (bar->isFloating() && !m_window->isVisible())
        widget->hide();
    else
        widget->setVisible(bar->m_visible);
}

void BarManager::setBarPlacement(Bar *bar, const Bar::Placement &placement)
{
    // The main menu bar keeps its place whatever placement is passed.
    if (bar->isMainMenu())
        return;
    beginUpdate();
    bar->m_placement = placement;
    m_arrangePending = true;
    endUpdate();
}

void BarManager::beginUpdate()
{
    // Only the outermost call reads back the window. Example: begin, begin, end, end reads once
    // and arranges at most once, at the last end.
    if (m_updateDepth++ == 0)
        syncFromWindow();
}

void BarManager::endUpdate()
{
    // Arranges only when the depth is back to zero and a placement changed. The flag is cleared
    // first.
    if (--m_updateDepth > 0 || !m_arrangePending)
        return;
    m_arrangePending = false;
    arrange();
}

void BarManager::updatePlacements()
{
    syncFromWindow();
}

void BarManager::arrange()
{
    // The layout gets a lookup from bar to widget (null for the main menu bar). Each toolbar's
    // stored visibility is then applied again, which keeps floating bars hidden until the window
    // shows.
    BarDockLayout(m_window, m_bars, [this](const Bar *bar) { return toolBar(bar); }).arrange();
    for (Bar *bar : m_bars)
        if (toolBar(bar))
            applyVisibility(bar);
}

void BarManager::syncFromWindow()
{
    // A hidden window has no positions, so the stored placements stay as they are.
    if (!m_window->isVisible())
        return;
    // isHidden is true only for a widget hidden on its own, not for one inside a hidden window.
    if (m_mainMenuBar && m_menuBar)
        m_mainMenuBar->m_visible = !m_menuBar->isHidden();
    BarDockLayout(m_window, m_bars, [this](const Bar *bar) { return toolBar(bar); }).readBack(m_mainMenuBar != nullptr);
}

// ----- options and update rules

void BarManager::setOptions(const BarOptions &options)
{
    const BarOptions old = m_options;
    m_options = options;
    // Stored values out of range are brought into 0..4; 7 becomes FadeAnimation and -1 becomes
    // NoAnimation.
    m_options.menuAnimations = std::clamp(options.menuAnimations, int(BarOptions::NoAnimation), int(BarOptions::FadeAnimation));
    // The comparison runs after clamping, so setting equal options changes nothing and emits
    // nothing.
    if (m_options == old)
        return;
    applyIconSize();
    applyMenuAnimations();
    // Tool tip texts are made when the buttons are built, so a change to showShortCutInHint
    // rebuilds every toolbar.
    if (m_options.showShortCutInHint != old.showShortCutInHint)
        for (auto &[bar, toolBar] : m_toolBars)
            if (toolBar)
                toolBar->rebuild();
    emit optionsChanged();
}

void BarManager::applyIconSize()
{
    const int size = m_options.largeIcons ? largeIcon : smallIcon;
    for (auto &[bar, toolBar] : m_toolBars)
        if (toolBar)
            toolBar->setIconSize(QSize(size, size));
}

// Qt offers menu animation on or off and, when on, scrolling or fading.
void BarManager::applyMenuAnimations() const
{
    // UI_General is only ever switched on here. Random, unfold and slide all map to plain menu
    // animation; only FadeAnimation turns on fading.
    const int kind = m_options.menuAnimations;
    if (kind != BarOptions::NoAnimation)
        QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, kind != BarOptions::NoAnimation);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, kind == BarOptions::FadeAnimation);
}

void BarManager::requestUpdate()
{
    // The signal is emitted inside guarded, so an exception from a listener goes to the error
    // handler instead of the event loop.
    guarded(m_errorHandler, [this] { emit updateRequested(); });
}

void BarManager::onIdle()
{
    // With the 100 ms timer this asks at most ten times a second.
    if (m_window->isVisible() && std::ranges::any_of(m_bars, &Bar::isVisible))
        requestUpdate();
}

// ----- layout

void BarManager::loadLayout(const IniDocument &document, const QString &prefix)
{
    BarLayoutStore(*this).load(document, prefix);
}

void BarManager::saveLayout(IniDocument &document, const QString &prefix)
{
    // Reads the placements back first, so the file keeps where the user last dragged the bars.
    updatePlacements();
    BarLayoutStore(*this).save(document, prefix);
}

// ----- customisation

QMenu *BarManager::createContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("barContextMenu"));
    fillToolbarList(menu);
    // The separator is added only when toolbar entries come before "Customize...".
    if (!menu->isEmpty())
        menu->addSeparator();
    // Queued, so the modal dialog starts only after the event that opened the menu has ended.
    connect(menu->addAction(QStringLiteral("Customize...")), &QAction::triggered, this, &BarManager::customizeLater);
    return menu;
}

void BarManager::fillToolbarList(QMenu *menu)
{
    // Cleared first, so each filling does not add to the last one.
    menu->clear();
    for (Bar *bar : m_bars) {
        // The main menu bar and bars without the Closable flag get no entry.
        if (bar->isMainMenu() || !bar->hasFlag(Bar::Closable))
            continue;
        QAction *entry = menu->addAction(bar->caption());
        entry->setObjectName(bar->name());
        entry->setCheckable(true);
        entry->setChecked(bar->isVisible());
        // Checking or unchecking an entry shows or hides its bar through setBarVisible.
        connect(entry, &QAction::triggered, this, [this, bar](bool checked) { setBarVisible(bar, checked); });
    }
}

void BarManager::customize()
{
    BarCustomizeDialog dialog(this, m_window);
    dialog.exec();
}

void BarManager::customizeLater()
{
    QMetaObject::invokeMethod(this, &BarManager::customize, Qt::QueuedConnection);
}

bool BarManager::isDockArea(const QPoint &windowPos) const
{
    // A point on no child is on the window itself. It counts as a dock area unless it lies inside
    // the central widget; with no central widget, every such point counts.
    QWidget *child = m_window->childAt(windowPos);
    if (child == nullptr) {
        const QWidget *central = m_window->centralWidget();
        return central == nullptr || !central->geometry().contains(windowPos);
    }
    // Walks up from the child to the window; a toolbar or menu bar on the way makes it a dock
    // area, and anything else (such as the central widget's contents) does not.
    for (QWidget *w = child; w != nullptr && w != m_window; w = w->parentWidget())
        if (qobject_cast<QToolBar *>(w) || qobject_cast<QMenuBar *>(w))
            return true;
    return false;
}

bool BarManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::ContextMenu) {
            auto *contextEvent = static_cast<QContextMenuEvent *>(event);
            // Returning true keeps the window from handling the event further; the menu frees
            // itself when closed.
            if (isDockArea(contextEvent->pos())) {
                QMenu *menu = createContextMenu(m_window);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(contextEvent->globalPos());
                return true;
            }
        } else if (event->type() == QEvent::Show) {
            for (Bar *bar : m_bars)
                if (bar->isFloating())
                    applyVisibility(bar);
        }
    }
    // Every other event goes on as usual.
    return QObject::eventFilter(watched, event);
}
