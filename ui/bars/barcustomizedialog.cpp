// SPDX-License-Identifier: MIT
#include "ui/bars/barcustomizedialog.h"

#include "ui/bars/barlinkaction.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Strips access-key marks. "&Save && Exit" becomes "&Save \x01 Exit", then "Save \x01 Exit", then
// "Save & Exit". Doubled ampersands are swapped out first so that removing single ones does not
// eat them.
QString plain(QString caption)
{
    // "&&" stands for an ampersand, a single "&" marks the access key.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

QCheckBox *checkBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *push = new QPushButton(text, parent);
    push->setObjectName(name);
    return push;
}

} // namespace

// Targets are gathered before the pages are built, because createCommandsPage fills the target
// combo from them: customisable toolbars first, with a null container, then customisable submenus,
// with the item as container. The fill calls at the end run once every widget exists, and
// fillLinks(-1) shows the combo's first target with no link selected.
BarCustomizeDialog::BarCustomizeDialog(BarManager *manager, QWidget *parent) : QDialog(parent), m_manager(manager)
{
    setWindowTitle(QStringLiteral("Customize"));
    setObjectName(QStringLiteral("barCustomizeDialog"));

    for (Bar *bar : manager->bars())
        if (!bar->isMainMenu() && bar->hasFlag(Bar::Customizable))
            m_targets.push_back({plain(bar->caption()) + QStringLiteral(" toolbar"), bar->links(), nullptr});
    for (BarItem *item : manager->items())
        if (item->kind() == BarItem::Kind::SubMenu && item->isCustomizable())
            m_targets.push_back({plain(item->caption()) + QStringLiteral(" menu"), item->links(), item});

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(createToolbarsPage(), QStringLiteral("Toolbars"));
    tabs->addTab(createCommandsPage(), QStringLiteral("Commands"));
    tabs->addTab(createOptionsPage(), QStringLiteral("Options"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    // The toolbar list is refilled whenever the manager changes a bar's visibility, so it follows
    // changes made outside the dialog too.
    connect(manager, &BarManager::barVisibilityChanged, this, &BarCustomizeDialog::fillToolbars);
    connect(manager, &BarManager::optionsChanged, this, &BarCustomizeDialog::showOptions);
    fillToolbars();
    fillCommands();
    fillLinks(-1);
    showOptions();
}

QWidget *BarCustomizeDialog::createToolbarsPage()
{
    auto *page = new QWidget(this);
    m_toolbarList = new QListWidget(page);
    m_toolbarList->setObjectName(QStringLiteral("toolbarList"));
    // Each entry carries its bar's index, set by fillToolbars. A checkbox change looks the bar up
    // again and is ignored if none is found.
    connect(m_toolbarList, &QListWidget::itemChanged, this, [this](QListWidgetItem *entry) {
        if (Bar *bar = m_manager->bar(entry->data(Qt::UserRole).toInt()))
            m_manager->setBarVisible(bar, entry->checkState() == Qt::Checked);
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Toolbars:"), page));
    layout->addWidget(m_toolbarList);
    return page;
}

QWidget *BarCustomizeDialog::createCommandsPage()
{
    auto *page = new QWidget(this);
    m_categoryList = new QListWidget(page);
    m_categoryList->setObjectName(QStringLiteral("categoryList"));
    m_commandList = new QListWidget(page);
    m_commandList->setObjectName(QStringLiteral("commandList"));
    m_targetCombo = new QComboBox(page);
    m_targetCombo->setObjectName(QStringLiteral("targetCombo"));
    for (const Target &target : m_targets)
        m_targetCombo->addItem(target.text);
    m_linkList = new QListWidget(page);
    m_linkList->setObjectName(QStringLiteral("linkList"));
    m_addButton = button(QStringLiteral("addButton"), QStringLiteral("&Add >>"), page);
    m_removeButton = button(QStringLiteral("removeButton"), QStringLiteral("&Remove"), page);
    m_moveUpButton = button(QStringLiteral("moveUpButton"), QStringLiteral("Move &Up"), page);
    m_moveDownButton = button(QStringLiteral("moveDownButton"), QStringLiteral("Move &Down"), page);
    m_beginGroupCheck = checkBox(QStringLiteral("beginGroupCheck"), QStringLiteral("&Begin a Group"), page);

    connect(m_categoryList, &QListWidget::currentRowChanged, this, &BarCustomizeDialog::fillCommands);
    connect(m_commandList, &QListWidget::currentRowChanged, this, &BarCustomizeDialog::updateButtons);
    // A new target shows its links with no row selected.
    connect(m_targetCombo, &QComboBox::currentIndexChanged, this, [this] { fillLinks(-1); });
    connect(m_linkList, &QListWidget::currentRowChanged, this, &BarCustomizeDialog::updateButtons);
    connect(m_addButton, &QPushButton::clicked, this, &BarCustomizeDialog::addCommand);
    connect(m_removeButton, &QPushButton::clicked, this, &BarCustomizeDialog::removeLink);
    connect(m_moveUpButton, &QPushButton::clicked, this, [this] { moveLink(-1); });
    connect(m_moveDownButton, &QPushButton::clicked, this, [this] { moveLink(1); });
    connect(m_beginGroupCheck, &QCheckBox::clicked, this, &BarCustomizeDialog::setBeginGroup);

    {
        const QSignalBlocker blocker(m_categoryList);
        m_categoryList->addItems(m_manager->categories());
        m_categoryList->setCurrentRow(0);
    }

    auto *layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Categories:"), page), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Commands:"), page), 0, 1);
    layout->addWidget(m_targetCombo, 0, 3);
    layout->addWidget(m_categoryList, 1, 0, 6, 1);
    layout->addWidget(m_commandList, 1, 1, 6, 1);
    layout->addWidget(m_addButton, 1, 2);
    layout->addWidget(m_removeButton, 2, 2);
    layout->addWidget(m_moveUpButton, 3, 2);
    layout->addWidget(m_moveDownButton, 4, 2);
    layout->addWidget(m_beginGroupCheck, 5, 2);
    layout->addWidget(m_linkList, 1, 3, 6, 1);
    return page;
}

QWidget *BarCustomizeDialog::createOptionsPage()
{
    auto *page = new QWidget(this);
    m_recentFirst = checkBox(QStringLiteral("menusShowRecentItemsFirst"),
                             QStringLiteral("Menus show recently used commands &first"), page);
    m_fullAfterDelay = checkBox(QStringLiteral("showFullMenusAfterDelay"),
                                QStringLiteral("Show f&ull menus after a short delay"), page);
    m_largeIcons = checkBox(QStringLiteral("largeIcons"), QStringLiteral("&Large icons"), page);
    m_showHint = checkBox(QStringLiteral("showHint"), QStringLiteral("Show Screen&Tips on toolbars"), page);
    m_shortCutInHint = checkBox(QStringLiteral("showShortCutInHint"),
                                QStringLiteral("Show s&hortcut keys in ScreenTips"), page);
    m_animations = new QComboBox(page);
    m_animations->setObjectName(QStringLiteral("menuAnimations"));
    // In the order of the stored animation kinds.
    m_animations->addItems({QStringLiteral("(None)"), QStringLiteral("Random"), QStringLiteral("Unfold"),
                            QStringLiteral("Slide"), QStringLiteral("Fade")});

    // Every option widget calls takeOptions, which reads all of them at once.
    for (QCheckBox *box : {m_recentFirst, m_fullAfterDelay, m_largeIcons, m_showHint, m_shortCutInHint})
        connect(box, &QCheckBox::toggled, this, &BarCustomizeDialog::takeOptions);
    connect(m_animations, &QComboBox::currentIndexChanged, this, &BarCustomizeDialog::takeOptions);

    auto *layout = new QFormLayout(page);
    layout->addRow(m_recentFirst);
    layout->addRow(m_fullAfterDelay);
    layout->addRow(m_largeIcons);
    layout->addRow(m_showHint);
    layout->addRow(m_shortCutInHint);
    layout->addRow(QStringLiteral("&Menu animations:"), m_animations);
    return page;
}

// Rebuilt from scratch. Signals are blocked so that setting check states does not reach the
// itemChanged handler and change visibility back.
void BarCustomizeDialog::fillToolbars()
{
    const QSignalBlocker blocker(m_toolbarList);
    m_toolbarList->clear();
    for (const Bar *bar : m_manager->bars()) {
        // The main menu and bars the user may not close are not listed.
        if (bar->isMainMenu() || !bar->hasFlag(Bar::Closable))
            continue;
        auto *entry = new QListWidgetItem(plain(bar->caption()), m_toolbarList);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        entry->setCheckState(bar->isVisible() ? Qt::Checked : Qt::Unchecked);
        entry->setData(Qt::UserRole, bar->index());
    }
}

// Lists the items whose category equals the current category's text. With no current category the
// list stays empty, and the buttons are updated either way.
void BarCustomizeDialog::fillCommands()
{
    m_commandList->clear();
    const QListWidgetItem *category = m_categoryList->currentItem();
    if (category != nullptr) {
        for (const BarItem *item : m_manager->items()) {
            if (item->category() != category->text())
                continue;
            auto *entry = new QListWidgetItem(item->icon(), plain(item->caption()), m_commandList);
            // The name is what selectedCommand looks the item up by.
            entry->setData(Qt::UserRole, item->name());
        }
    }
    updateButtons();
}

// Each row's index equals its link's index in the target's list, which the edit methods rely on
// when they pass currentRow to the list. A selectRow of -1 selects nothing.
void BarCustomizeDialog::fillLinks(int selectRow)
{
    // Blocked so that clearing and refilling does not call updateButtons for each change; it is
    // called once at the end.
    const QSignalBlocker blocker(m_linkList);
    m_linkList->clear();
    if (const BarLinkList *links = targetLinks()) {
        for (const BarLink &link : links->links()) {
            QString text = plain(BarLinkAction::caption(link));
            // A dash in front marks a link that begins a group.
            if (link.beginGroup)
                text.prepend(QStringLiteral("\u2014 "));
            auto *entry = new QListWidgetItem(link.item->icon(), text, m_linkList);
            // Hidden links are greyed with the disabled text colour.
            if (!link.visible)
                entry->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    m_linkList->setCurrentRow(selectRow);
    updateButtons();
}

void BarCustomizeDialog::showOptions()
{
    const BarOptions &options = m_manager->options();
    // Blocked so that setting the widgets does not call takeOptions back.
    const QSignalBlocker b1(m_recentFirst), b2(m_fullAfterDelay), b3(m_largeIcons), b4(m_showHint),
        b5(m_shortCutInHint), b6(m_animations);
    m_recentFirst->setChecked(options.menusShowRecentItemsFirst);
    m_fullAfterDelay->setChecked(options.showFullMenusAfterDelay);
    // Each dependent box is enabled only while the option it depends on is set.
    m_fullAfterDelay->setEnabled(options.menusShowRecentItemsFirst);
    m_largeIcons->setChecked(options.largeIcons);
    m_showHint->setChecked(options.showHint);
    m_shortCutInHint->setChecked(options.showShortCutInHint);
    m_shortCutInHint->setEnabled(options.showHint);
    m_animations->setCurrentIndex(options.menuAnimations);
}

// Builds a whole BarOptions from the widgets, then shows what the manager holds afterwards, which
// also updates the dependent boxes' enabled states.
void BarCustomizeDialog::takeOptions()
{
    BarOptions options;
    options.menusShowRecentItemsFirst = m_recentFirst->isChecked();
    options.showFullMenusAfterDelay = m_fullAfterDelay->isChecked();
    options.largeIcons = m_largeIcons->isChecked();
    options.showHint = m_showHint->isChecked();
    options.showShortCutInHint = m_shortCutInHint->isChecked();
    options.menuAnimations = m_animations->currentIndex();
    m_manager->setOptions(options);
    showOptions();
}

BarLinkList *BarCustomizeDialog::targetLinks() const
{
    const int index = m_targetCombo->currentIndex();
    // An out-of-range index, such as -1 when there are no targets, gives null, which disables
    // every editing button.
    return index >= 0 && index < int(m_targets.size()) ? m_targets[std::size_t(index)].links : nullptr;
}

BarItem *BarCustomizeDialog::selectedCommand() const
{
    const QListWidgetItem *entry = m_commandList->currentItem();
    // Null when no command is selected.
    return entry ? m_manager->item(entry->data(Qt::UserRole).toString()) : nullptr;
}

// Whether linking item into the current target would open a menu inside itself.
bool BarCustomizeDialog::wouldNest(const BarItem *item) const
{
    // Only submenu targets have a container. A bar target, or an item that holds no links, can
    // never nest.
    const int index = m_targetCombo->currentIndex();
    const BarItem *container = index >= 0 ? m_targets[std::size_t(index)].container : nullptr;
    if (container == nullptr || !item->isContainer())
        return false;
    // Depth-first walk through the item and every container linked below it. Reaching the target's
    // container means adding the item would put that menu inside itself. Example: if the target is
    // submenu V and the item is submenu S, whose links include V, the walk pops S, pushes V, and
    // then finds V. Adding V to itself is caught at once.
    std::vector<const BarItem *> open{item};
    while (!open.empty()) {
        const BarItem *current = open.back();
        open.pop_back();
        if (current == container)
            return true;
        for (const BarLink &link : current->links()->links())
            if (link.item->isContainer())
                open.push_back(link.item);
    }
    return false;
}

// Recomputes every button's state from the current target, command and link row.
void BarCustomizeDialog::updateButtons()
{
    const BarLinkList *links = targetLinks();
    const BarItem *command = selectedCommand();
    const int row = m_linkList->currentRow();
    const bool linkSelected = links && row >= 0 && row < links->count();
    m_addButton->setEnabled(links && command && !wouldNest(command));
    m_removeButton->setEnabled(linkSelected);
    m_moveUpButton->setEnabled(linkSelected && row > 0);
    // With three links, row 2 gives 3 < 3, which is false, so Move Down is disabled on the last
    // row.
    m_moveDownButton->setEnabled(linkSelected && row + 1 < links->count());
    m_beginGroupCheck->setEnabled(linkSelected);
    // Shows the selected link's group mark; unchecked when no link is selected.
    m_beginGroupCheck->setChecked(linkSelected && links->at(row).beginGroup);
}

// Repeats the checks behind the Add button's state, so a stale click does nothing.
void BarCustomizeDialog::addCommand()
{
    BarLinkList *links = targetLinks();
    BarItem *command = selectedCommand();
    if (!links || !command || wouldNest(command))
        return;
    // After the selected link, or at the end.
    const int row = m_linkList->currentRow();
    // With row 1 selected the command goes in at 2; with nothing selected it is appended at
    // count().
    const int at = row >= 0 ? row + 1 : links->count();
    links->insert(at, command);
    // The new link is selected, so a further Add goes right after it.
    fillLinks(at);
}

void BarCustomizeDialog::removeLink()
{
    BarLinkList *links = targetLinks();
    const int row = m_linkList->currentRow();
    if (!links || row < 0 || row >= links->count())
        return;
    links->remove(row);
    // Keeps the selection at the same row or the new last one. Removing row 2 of three selects row
    // 1; removing the only link gives min(0, -1) = -1, so nothing is selected.
    fillLinks(std::min(row, links->count() - 1));
}

// A delta of -1 moves up and +1 down. Both ends must lie inside the list. The moved link stays
// selected, so repeated clicks keep moving it.
void BarCustomizeDialog::moveLink(int delta)
{
    BarLinkList *links = targetLinks();
    const int row = m_linkList->currentRow();
    const int to = row + delta;
    if (!links || row < 0 || row >= links->count() || to < 0 || to >= links->count())
        return;
    links->move(row, to);
    fillLinks(to);
}

// Connected to clicked, which QCheckBox emits only on user action, so the setChecked in
// updateButtons does not call this back.
void BarCustomizeDialog::setBeginGroup(bool beginGroup)
{
    BarLinkList *links = targetLinks();
    const int row = m_linkList->currentRow();
    if (!links || row < 0 || row >= links->count())
        return;
    links->setBeginGroup(row, beginGroup);
    fillLinks(row);
}
