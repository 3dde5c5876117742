// SPDX-License-Identifier: MIT
#pragma once

#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

// A small window with the bars of a typical program: a main menu bar with three
// submenus (the first two customisable), a "Predict" and a "Report" toolbar on row 1,
// and a toolbar list in the "View" menu.
struct BarFixture {
    // Parent of the actions and the manager, so destroying the fixture frees them; the item and
    // bar pointers below own nothing.
    QMainWindow window;
    // Messages the manager reports through the callback given at 603, so tests can look at them
    // instead of seeing a message shown.
    QStringList errors;
    BarManager *manager;
    QAction *exit, *kp, *distance, *fj, *add, *save, *contents;
    BarItem *toolbarList, *predictionMenu, *reportMenu, *viewMenu;
    Bar *mainMenu, *predictBar, *reportBar;

    // A plain coloured 16×16 icon; the colours tell the actions apart without reading any image
    // file.
    static QIcon swatch(Qt::GlobalColor color)
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        return QIcon(pixmap);
    }

    // The hint is both tooltip and status tip.
    QAction *action(const char *name, const char *caption, const char *hint, Qt::GlobalColor color)
    {
        auto *action = new QAction(swatch(color), QString::fromUtf8(caption), &window);
        action->setObjectName(QString::fromUtf8(name));
        action->setToolTip(QString::fromUtf8(hint));
        action->setStatusTip(QString::fromUtf8(hint));
        return action;
    }

    // Each link as its item's name, with "|" in front when the link begins a group; the dialog
    // tests compare against this form.
    static QStringList names(const BarLinkList *links)
    {
        QStringList result;
        for (const BarLink &link : links->links())
            result << (link.beginGroup ? QStringLiteral("|") : QString()) + link.item->name();
        return result;
    }

    BarFixture()
    {
        window.resize(640, 400);
        window.setCentralWidget(new QWidget(&window));
        exit = action("FileExitAction", "E&xit", "Exit the program", Qt::red);
        kp = action("PredictKPAction", "&KP Number", "Predict to KP", Qt::green);
        distance = action("PredictDistanceAction", "&Distance", "Predict to distance", Qt::blue);
        fj = action("PredictFJAction", "&FJ Number", "Predict to field joint number", Qt::cyan);
        add = action("ReportAddAction", "&Add", "Add to report", Qt::magenta);
        save = action("ReportSaveAction", "&Save", "Save report to file", Qt::yellow);
        contents = action("HelpContentsAction", "&Contents", "Show help", Qt::gray);
        contents->setShortcut(QKeySequence(Qt::Key_F1));

        manager = new BarManager(&window, [this](const QString &message) { errors << message; });
        manager->setObjectName(QStringLiteral("BarManager"));
        // The dialog lists categories in this order.
        manager->setCategories({QStringLiteral("Default"), QStringLiteral("Help"), QStringLiteral("File"),
                                QStringLiteral("Predict To"), QStringLiteral("Report"), QStringLiteral("Menus"),
                                QStringLiteral("View")});
        const auto check = BarItem::Kind::CheckButton;
        BarItem *exitItem = manager->addButton(exit, QStringLiteral("FileExit"), QStringLiteral("File"));
        // The item names stand as they are; the saved layout's ItemName keys use them, not the
        // action names.
        BarItem *kpItem = manager->addButton(kp, QStringLiteral("FavouriteAdd"), QStringLiteral("Predict To"), check);
        BarItem *distanceItem =
            manager->addButton(distance, QStringLiteral("PredictDistance"), QStringLiteral("Predict To"), check);
        BarItem *fjItem = manager->addButton(fj, QStringLiteral("PredictFJNumber"), QStringLiteral("Predict To"), check);
        BarItem *addItem = manager->addButton(add, QStringLiteral("ReportAdd"), QStringLiteral("Report"));
        BarItem *saveItem = manager->addButton(save, QStringLiteral("ReportSave"), QStringLiteral("Report"));
        BarItem *contentsItem = manager->addButton(contents, QStringLiteral("HelpContents"), QStringLiteral("Help"));
        toolbarList = manager->addToolbarList(QStringLiteral("ViewToolbars"), QStringLiteral("&Toolbars"),
                                              QStringLiteral("View"));
        predictionMenu = manager->addSubMenu(QStringLiteral("PredictionMenu"), QStringLiteral("&Predict"),
                                             QStringLiteral("Menus"));
        reportMenu = manager->addSubMenu(QStringLiteral("ReportMenu"), QStringLiteral("&Report"), QStringLiteral("Menus"));
        // The final false leaves the View menu out of the dialog's targets, as the dialog test
        // checks.
        viewMenu = manager->addSubMenu(QStringLiteral("ViewMenu"), QStringLiteral("&View"), QStringLiteral("Menus"), false);
        (void)exitItem;

        BarLinkList *predict = predictionMenu->links();
        predict->append(kpItem);
        predict->append(distanceItem);
        predict->append(fjItem);
        // Rows 0 and 2 are marked not recently used, so only Distance counts as recent; a save
        // writes RecentIndex=-1 for the other two.
        predict->setRecentlyUsed(0, false);
        predict->setRecentlyUsed(2, false);
        reportMenu->links()->append(addItem);
        // The second argument makes the link begin a group, written "|" by names().
        reportMenu->links()->append(saveItem, true);
        viewMenu->links()->append(toolbarList);
        viewMenu->links()->append(contentsItem, true);

        mainMenu = manager->addMainMenuBar(QStringLiteral("MainMenuBar"), QStringLiteral("Main Menu"));
        mainMenu->links()->append(predictionMenu);
        mainMenu->links()->append(reportMenu);
        mainMenu->links()->append(viewMenu);
        // Both toolbars sit on row 1 at the top; Report's offset of 161 puts it to the right of
        // Predict, which is at 0.
        predictBar = manager->addToolBar(QStringLiteral("PredictBar"), QStringLiteral("Predict"), 1, 0);
        predictBar->links()->append(kpItem);
        predictBar->links()->append(distanceItem);
        predictBar->links()->append(fjItem);
        reportBar = manager->addToolBar(QStringLiteral("ReportBar"), QStringLiteral("Report"), 1, 161);
        reportBar->links()->append(addItem);
        reportBar->links()->append(saveItem, true);
    }

    // The captions of the bars that are shown, in bar order.
    QStringList visibleBars() const
    {
        QStringList result;
        // Bars in the order they were added to the manager, main menu bar first.
        for (const Bar *bar : manager->bars())
            if (bar->isVisible())
                result << bar->caption();
        return result;
    }
};

// The entry of that object name in a menu or toolbar; none when it has no such entry.
inline QAction *entry(const QWidget *container, const QString &name)
{
    // Only the container's own actions are searched, not those of submenus.
    for (QAction *action : container->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Closes the menus a failed test left open, so that they do not spill into the next test.
inline void closeLeftoverPopups()
{
    // Closing the top popup makes the one below it active, so the loop runs until no popup is
    // left.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}
