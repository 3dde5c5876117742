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
    std::initializer_list<LinkSpec> linksAfterKinds = {};
};

constexpr bool Group = true;

// In the order their sections follow in the settings file.
const ContainerSpec kSubMenus[] = {
    {.name = "FileMenu", .caption = "&File", .links = {{"FileExit"}}},
    {.name = "HelpMenu",
     .caption = "&Help",
     .links = {{"HelpContents"},
               {"FeedbackFeatureRequest", Group},
               {"FeedbackBugReport"},
               {"HelpRecommend", Group},
               {"HelpAbout", Group}}},
    {.name = "ViewMenu", .caption = "&View", .links = {{"ViewToolbars"}, {"ViewStatusbar", Group}}},
    {.name = "PredictionMenu",
     .caption = "&Predict",
     .customizable = true,
     .targetKinds = true,
     .linksAfterKinds = {{"PredictWorkingTime", Group}, {"PredictRate"}}},
    {.name = "ReportMenu",
     .caption = "&Report",
     .customizable = true,
     .links = {{"ReportAdd"}, {"ReportSave", Group}, {"ReportClipboard"}, {"ReportClear", Group}}},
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
                        command.action->isCheckable() ? BarItem::Kind::CheckButton : BarItem::Kind::Button);

    for (const ContainerSpec &menu : kSubMenus)
        bars->addSubMenu(QLatin1String(menu.name), QLatin1String(menu.caption), QStringLiteral("Menus"),
                         menu.customizable);
    bars->addToolbarList(QStringLiteral("ViewToolbars"), QStringLiteral("&Toolbars"), QStringLiteral("View"));
    for (const ContainerSpec &menu : kSubMenus) {
        BarLinkList *links = bars->item(QLatin1String(menu.name))->links();
        addLinks(links, bars, menu.links);
        if (menu.targetKinds)
            addTargetLinks(links, bars, Recent::Marked);
        addLinks(links, bars, menu.linksAfterKinds);
    }

    Bar *mainMenu = bars->addMainMenuBar(QStringLiteral("MainMenuBar"), QStringLiteral("Main Menu"));
    addLinks(mainMenu->links(), bars,
             {{"FileMenu"}, {"PredictionMenu"}, {"ReportMenu"}, {"ViewMenu"}, {"HelpMenu"}});
    Bar *predict = bars->addToolBar(QStringLiteral("PredictToolBar"), QStringLiteral("Predict"), 1, 0);
    addTargetLinks(predict->links(), bars, Recent::Ignored);
    Bar *report = bars->addToolBar(QStringLiteral("ReportToolBar"), QStringLiteral("Report"), 1, 161);
    addLinks(report->links(), bars,
             {{"ReportAdd"}, {"ReportSave", Group}, {"ReportClipboard"}, {"ReportClear", Group}});
    return bars;
}
