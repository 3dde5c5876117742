// SPDX-License-Identifier: MIT
#include "ui/main/mainbars.h"

#include "ui/main/targetcommands.h"

#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"

#include <QAction>

#include <QMainWindow>

#include <initializer_list>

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

void addLinks(BarLinkList *list, BarManager *bars, std::initializer_list<LinkSpec> links)
{
    for (const LinkSpec &link : links)
        list->append(bars->item(QLatin1String(link.item)), link.beginGroup);
}

// A menu marks the kinds that start outside its short form; a toolbar shows every item.
enum class Recent { Marked, Ignored };

void addTargetLinks(BarLinkList *list, BarManager *bars, Recent recent)
{
    for (const TargetCommand &kind : targetCommands()) {
        const int index = list->append(bars->item(QLatin1String(kind.item)), false);
        if (recent == Recent::Marked && !kind.recentlyUsed)
            list->setRecentlyUsed(index, false);
    }
}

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
        BarLinkList *links = bars->item(QLatin1String(menu.name))->links();
        addLinks(links, bars, menu.links);
        if (menu.targetKinds)
            addTargetLinks(links, bars, Recent::Marked);
        addLinks(links, bars, menu.laterLinks);
    }

    Bar *mainMenu = bars->addMainMenuBar(QStringLiteral("MainMenuBar"), QStringLiteral("Main Menu"));
    addLinks(mainMenu->links(), bars,
             {{.item = "FileMenu"},
              {.item = "PredictionMenu"},
              {.item = "ReportMenu"},
              {.item = "ViewMenu"},
              {.item = "HelpMenu"}});
    Bar *predict = bars->addToolBar(QStringLiteral("PredictToolBar"), QStringLiteral("Predict"), 1, 0);
    addTargetLinks(predict->links(), bars, Recent::Ignored);
    Bar *report = bars->addToolBar(QStringLiteral("ReportToolBar"), QStringLiteral("Report"), 1, 161);
    addLinks(report->links(), bars, kReportLinks);
    return bars;
}
