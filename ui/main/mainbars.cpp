// SPDX-License-Identifier: MIT
#include "ui/main/mainbars.h"

#include "core/error.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"
#include "ui/main/targetcommands.h"

#include <QAction>
#include <QMainWindow>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct LinkSpec {
    const char *item;
    bool beginGroup = false;
};

struct ContainerSpec {
    const char *name;
    const char *caption;
    bool customizable = false;
    std::initializer_list<LinkSpec> links = {};
    bool targetKinds = false; // links to the items of the target kinds, in their order
    // After the kinds' links (or after `links` where there are none): commands added later.
    std::initializer_list<LinkSpec> laterLinks = {};
};

// The Report menu and the Report toolbar present the same commands.
const std::initializer_list<LinkSpec> kReportLinks = {
    {.item = "ReportAdd"},
    {.item = "ReportSave", .beginGroup = true},
    {.item = "ReportClipboard"},
    {.item = "ReportClear", .beginGroup = true},
};

// In the order their sections follow in the settings file.
const ContainerSpec kSubMenus[] = {
    {.name = "FileMenu",
     .caption = "&File",
     .links = {{.item = "FileExit"},
               {.item = "FileNewProject", .beginGroup = true},
               {.item = "FileOpenProject"},
               {.item = "FileCloseProject"}}},
    {.name = "HelpMenu",
     .caption = "&Help",
     .links = {{.item = "HelpContents"},
               {.item = "FeedbackFeatureRequest", .beginGroup = true},
               {.item = "FeedbackBugReport"},
               {.item = "HelpRecommend", .beginGroup = true},
               {.item = "HelpAbout", .beginGroup = true}}},
    {.name = "ViewMenu",
     .caption = "&View",
     .links = {{.item = "ViewToolbars"},
               {.item = "ViewStatusbar", .beginGroup = true},
               {.item = "ViewChart", .beginGroup = true},
               {.item = "ViewProgress"}}},
    {.name = "PredictionMenu", .caption = "&Predict", .customizable = true, .targetKinds = true,
     .laterLinks = {{.item = "PredictWorkingTime", .beginGroup = true}, {.item = "PredictRate"}}},
    // The menu's last entry, after the designed ones, stays out of the toolbar.
    {.name = "ReportMenu",
     .caption = "&Report",
     .customizable = true,
     .links = kReportLinks,
     .laterLinks = {{.item = "ReportAddMilestones", .beginGroup = true}}},
};

// The links of one list, made in full and handed over at once, so that whatever shows the
// list is built once, not again for every link. Each link is recently used, in the order
// made, unless marked otherwise, as appending them one by one would leave them.
class LinksMade {
public:
    explicit LinksMade(BarManager *bars) : m_bars(bars) {}

    LinksMade &add(std::initializer_list<LinkSpec> links)
    {
        for (const LinkSpec &link : links)
            add(link.item, link.beginGroup, true);
        return *this;
    }
    // A menu marks the kinds that start outside its short form; a toolbar shows every item.
    LinksMade &addTargetKinds(bool marked)
    {
        for (const TargetCommand &kind : targetCommands())
            add(kind.item, false, !marked || kind.recentlyUsed);
        return *this;
    }
    void into(BarLinkList *list)
    {
        int recent = 0;
        for (BarLink &link : m_links)
            link.recentIndex = link.recentIndex < 0 ? -1 : recent++;
        list->setLinks(std::move(m_links));
    }

private:
    void add(const char *item, bool beginGroup, bool recentlyUsed)
    {
        BarLink link;
        link.item = m_bars->item(QLatin1String(item));
        if (link.item == nullptr)
            throw kestrun::Error(std::string("No bar item ") + item);
        link.beginGroup = beginGroup;
        link.recentIndex = recentlyUsed ? 0 : -1;
        m_links.push_back(link);
    }

    BarManager *m_bars;
    std::vector<BarLink> m_links;
};

} // namespace

BarManager *buildMainBars(QMainWindow *window, const QList<BarCommand> &commands, ErrorHandler errorHandler)
{
    auto *bars = new BarManager(window, std::move(errorHandler));
    bars->setObjectName(QStringLiteral("BarManager"));
    bars->setCategories({QStringLiteral("Default"), QStringLiteral("Help"), QStringLiteral("File"),
                         QStringLiteral("Predict To"), QStringLiteral("Report"), QStringLiteral("Menus"),
                         QStringLiteral("View")});

    for (const BarCommand &command : commands)
        bars->addButton(command.action, command.item, command.category,
                        command.action->isCheckable() ? BarItem::Kind::CheckButton : BarItem::Kind::Button)
            ->setNewerThanStoredLayouts(command.newerThanStoredLayouts);

    for (const ContainerSpec &menu : kSubMenus)
        bars->addSubMenu(QLatin1String(menu.name), QLatin1String(menu.caption), QStringLiteral("Menus"),
                         menu.customizable);
    bars->addToolbarList(QStringLiteral("ViewToolbars"), QStringLiteral("&Toolbars"), QStringLiteral("View"));
    for (const ContainerSpec &menu : kSubMenus) {
        LinksMade links(bars);
        links.add(menu.links);
        if (menu.targetKinds)
            links.addTargetKinds(true);
        links.add(menu.laterLinks).into(bars->item(QLatin1String(menu.name))->links());
    }

    Bar *mainMenu = bars->addMainMenuBar(QStringLiteral("MainMenuBar"), QStringLiteral("Main Menu"));
    LinksMade(bars)
        .add({{.item = "FileMenu"},
              {.item = "PredictionMenu"},
              {.item = "ReportMenu"},
              {.item = "ViewMenu"},
              {.item = "HelpMenu"}})
        .into(mainMenu->links());
    Bar *predict = bars->addToolBar(QStringLiteral("PredictToolBar"), QStringLiteral("Predict"), 1, 0);
    LinksMade(bars).addTargetKinds(false).into(predict->links());
    Bar *report = bars->addToolBar(QStringLiteral("ReportToolBar"), QStringLiteral("Report"), 1, 161);
    LinksMade(bars).add(kReportLinks).into(report->links());
    return bars;
}
