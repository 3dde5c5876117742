// SPDX-License-Identifier: MIT
// The bar layout in the settings file: what a load accepts from a file a user or an older
// version wrote, and what it refuses or bounds.
#include "barlayoutfile.h"
#include "tst_barmanagerfixture.h"

#include "support/inidocument.h"

#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <limits>
#include <optional>
#include <string>

using namespace barlayout;

// Each slot saves a layout from one BarFixture, edits the IniDocument where needed, loads it into
// a fresh BarFixture and compares what the second window shows; the saving fixture always lives in
// an inner block, so it is gone before the loading one is built.
class BarLayoutLoadTest : public QObject {
    Q_OBJECT

private slots:
    void loadingRules_data();
    void loadingRules();
    void namesInOtherLetterCaseAreFound();
    void barBeyondTheDesignedOnesIsAdded();
    void submenuLinks_data();
    void submenuLinks();
    void countsAndSizesFromTheFileAreBounded();
    void usageAtTheLimitDoesNotOverflow();
    void floatingToolbarStaysOnTheScreen_data();
    void floatingToolbarStaysOnTheScreen();
    void itemsNewerThanTheLayoutKeepTheirPlace_data();
    void itemsOfTheFirstDesignFollowTheLayoutAlone();
    void itemsNewerThanTheLayoutKeepTheirPlace();
    void newerItemTheUserRemovedStaysRemoved();
};

// The edit column is a small script: steps are separated by "; ", "set Section Key Value" writes a
// value, "remove Section Key" deletes a key, and any other first word drops the section named by
// the second word. In the link lists a leading "|" marks a link that begins a group.
void BarLayoutLoadTest::loadingRules_data()
{
    // Each row edits a saved layout (the "Report" toolbar hidden, large icons on) and
    // loads it into a window as designed (every bar shown, small icons).
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("predictLinks");

    const QStringList designedLinks{QStringLiteral("FavouriteAdd"), QStringLiteral("PredictDistance"),
                                    QStringLiteral("PredictFJNumber")};
    const QString menu = QStringLiteral("Main Menu"), predict = QStringLiteral("Predict"), report = QStringLiteral("Report");
    // With no edit the saved state comes back: the Report toolbar was saved hidden, so only the
    // main menu and Predict are shown.
    QTest::newRow("unchanged") << QString() << QStringList{menu, predict} << designedLinks;
    // Without a usable BarCount no bar section is read, so the saved hidden state of Report is
    // ignored and all three bars show as designed.
    QTest::newRow("BarCount removed: bars as designed") << "remove Main BarCount" << QStringList{menu, predict, report}
                                                        << designedLinks;
    QTest::newRow("BarCount negative: bars as designed") << "set Main BarCount -1" << QStringList{menu, predict, report}
                                                         << designedLinks;
    // Bar2 is written as visible, but only bars 0 and 1 fall within the count; the row expects
    // Report to stay hidden, not to go back to its designed state.
    QTest::newRow("BarCount 2: the last bar stays hidden") << "set Bar2 Visible 1; set Main BarCount 2"
                                                           << QStringList{menu, predict} << designedLinks;
    // A bar whose section is gone ends hidden; for bar 0 that is the menu bar, which the test
    // checks separately through menuBar().
    QTest::newRow("section of bar 0 removed: main menu hidden") << "drop Bar0" << QStringList{predict} << designedLinks;
    // -999 is the lowest Row applied: at -1000 the Predict bar is not applied and ends hidden,
    // while at -999 it is applied and shown.
    QTest::newRow("Row below -999 skips the bar") << "set Bar1 Row -1000" << QStringList{menu} << designedLinks;
    QTest::newRow("Row of -999 is applied") << "set Bar1 Row -999" << QStringList{menu, predict} << designedLinks;
    QTest::newRow("missing Visible hides the bar") << "remove Bar1 Visible" << QStringList{menu} << designedLinks;
    // A DockingStyle the loader cannot apply, or a number it cannot read, leaves that bar shown,
    // even though Report was saved hidden.
    QTest::newRow("bar that cannot be applied is shown") << "set Bar2 DockingStyle 7" << QStringList{menu, predict, report}
                                                         << designedLinks;
    QTest::newRow("unreadable number: bar shown") << "set Bar2 DockedLeft abc" << QStringList{menu, predict, report}
                                                  << designedLinks;
    // Only the link naming an unknown item is lost; the other two keep their saved order.
    QTest::newRow("link naming no item dropped")
        << "set Bar1.ItemLink0 ItemName NoSuchItem" << QStringList{menu, predict}
        << QStringList{QStringLiteral("PredictDistance"), QStringLiteral("PredictFJNumber")};
    // Removing the ItemLink1 section loses only PredictDistance, so a missing link section does
    // not end the reading of later links.
    QTest::newRow("link section missing") << "drop Bar1.ItemLink1" << QStringList{menu, predict}
                                          << QStringList{QStringLiteral("FavouriteAdd"), QStringLiteral("PredictFJNumber")};
    // ItemLinkCount limits the reading: with 1 only ItemLink0 is read, although sections for links
    // 1 and 2 are still in the file.
    QTest::newRow("fewer links counted") << "set Bar1 ItemLinkCount 1" << QStringList{menu, predict}
                                         << QStringList{QStringLiteral("FavouriteAdd")};
    // BeginGroup is read for each link, so the third link comes back starting a group.
    QTest::newRow("begin group read") << "set Bar1.ItemLink2 BeginGroup 1" << QStringList{menu, predict}
                                      << QStringList{QStringLiteral("FavouriteAdd"), QStringLiteral("PredictDistance"),
                                                     QStringLiteral("|PredictFJNumber")};
}

// The saved layout has large icons on and Report hidden, while the loading fixture starts with
// small icons and every bar shown, so each difference the checks find comes from the file.
void BarLayoutLoadTest::loadingRules()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, predictLinks);

    IniDocument document;
    {
        BarFixture f;
        BarOptions options;
        options.largeIcons = true;
        f.manager->setOptions(options);
        f.manager->setBarVisible(f.reportBar, false);
        f.manager->saveLayout(document, prefix);
    }
    // SkipEmptyParts turns the empty edit of the "unchanged" row into no steps at all; without it,
    // the one empty step would be read as a drop.
    for (const QString &step : edit.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QStringLiteral("set"))
            setValue(document, words[1].toStdString(), words[2].toStdString(), words[3].toStdString());
        else if (words[0] == QStringLiteral("remove"))
            removeKey(document, words[1].toStdString(), words[2].toStdString());
        else
            document = withoutSection(document, words[1].toStdString());
    }

    BarFixture f;
    f.manager->loadLayout(document, prefix);
    // The bar checks depend on the row, but the last three hold for every row: Main keys still
    // apply, no bar is added or lost, and no edit is reported as an error.
    QCOMPARE(f.visibleBars(), shown);
    QCOMPARE(BarFixture::names(f.predictBar->links()), predictLinks);
    QCOMPARE(f.manager->menuBar()->isHidden(), !shown.contains(QStringLiteral("Main Menu")));
    // "Main" keys apply whatever happens to the bars.
    QVERIFY(f.manager->options().largeIcons);
    QCOMPARE(f.manager->barCount(), 3);
    QVERIFY(f.errors.isEmpty());
}

// Section names are written in lower case, key names in upper case, and only the ItemName values
// in upper case; the load must still find the hidden Report bar, the missing first link and the
// hint option.
void BarLayoutLoadTest::namesInOtherLetterCaseAreFound()
{
    IniDocument saved;
    {
        BarFixture f;
        f.manager->setBarVisible(f.reportBar, false);
        f.predictBar->links()->remove(0);
        BarOptions options;
        options.showHint = false;
        f.manager->setOptions(options);
        f.manager->saveLayout(saved, prefix);
    }
    // Section names in lower case, keys and item names in upper case.
    IniDocument changed;
    for (const IniDocument::Section &s : saved.sections()) {
        IniDocument::Section &copy = changed.addSection(QString::fromStdString(s.name).toLower().toStdString());
        for (const IniDocument::Key &key : s.keys) {
            // Only item names change case; all other values, numbers among them, are copied
            // unchanged, so a failure here points at name lookup and not at number parsing.
            const bool isName = IniDocument::sameName(key.name, "ItemName");
            copy.add(QString::fromStdString(key.name).toUpper().toStdString(),
                     isName ? QString::fromStdString(key.value).toUpper().toStdString() : key.value);
        }
    }
    BarFixture f;
    f.manager->loadLayout(changed, prefix);
    QCOMPARE(f.visibleBars(), QStringList({QStringLiteral("Main Menu"), QStringLiteral("Predict")}));
    QCOMPARE(BarFixture::names(f.predictBar->links()),
             QStringList({QStringLiteral("PredictDistance"), QStringLiteral("PredictFJNumber")}));
    QVERIFY(!f.manager->options().showHint);
}

// The file names four bars and adds a Bar3 section with two links. The loader creates a fourth bar
// with that caption, row and links, and puts its toolbar in the top area after a toolbar break.
void BarLayoutLoadTest::barBeyondTheDesignedOnesIsAdded()
{
    IniDocument document;
    {
        BarFixture f;
        f.manager->saveLayout(document, prefix);
    }
    // The count must be raised as well, because bar sections are only read up to BarCount.
    setValue(document, "Main", "BarCount", "4");
    IniDocument::Section &extra = document.addSection("MainForm.BarManager.Bar3");
    extra.add("Caption", "Extra");
    extra.add("Row", "2");
    extra.add("Visible", "1");
    extra.add("ItemLinkCount", "2");
    IniDocument::Section &link0 = document.addSection("MainForm.BarManager.Bar3.ItemLink0");
    link0.add("ItemName", "ReportSave");
    IniDocument::Section &link1 = document.addSection("MainForm.BarManager.Bar3.ItemLink1");
    link1.add("ItemName", "HelpContents");
    link1.add("BeginGroup", "1");

    BarFixture f;
    f.manager->loadLayout(document, prefix);
    QCOMPARE(f.manager->barCount(), 4);
    Bar *added = f.manager->bar(3);
    QCOMPARE(added->caption(), QStringLiteral("Extra"));
    QVERIFY(added->isVisible());
    QCOMPARE(added->placement().row, 2);
    QCOMPARE(BarFixture::names(added->links()), QStringList({QStringLiteral("ReportSave"), QStringLiteral("|HelpContents")}));
    QToolBar *toolBar = f.manager->toolBar(added);
    QVERIFY(toolBar != nullptr);
    QCOMPARE(f.window.toolBarArea(toolBar), Qt::TopToolBarArea);
    QVERIFY(f.window.toolBarBreak(toolBar));
    QCOMPARE(f.visibleBars().size(), 4);
}

// Each row writes its count as the ItemLinkCount of the Report submenu; the saved links are
// ReportSave and then ReportAdd, which starts a group, so the design order shows only when the
// count is not used.
void BarLayoutLoadTest::submenuLinks_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("reportMenu");

    QTest::newRow("count kept") << QStringLiteral("2")
                                << QStringList{QStringLiteral("ReportSave"), QStringLiteral("|ReportAdd")};
    QTest::newRow("fewer links") << QStringLiteral("1") << QStringList{QStringLiteral("ReportSave")};
    QTest::newRow("no links") << QStringLiteral("0") << QStringList{};
    // A negative count is not read as zero: the submenu keeps its design, ReportAdd and then the
    // grouped ReportSave.
    QTest::newRow("negative count keeps the design")
        << QStringLiteral("-1") << QStringList{QStringLiteral("ReportAdd"), QStringLiteral("|ReportSave")};
}

// Saving with the Report menu reversed and its group moved makes the stored links differ from the
// design, so each row shows whether the file or the design won.
void BarLayoutLoadTest::submenuLinks()
{
    QFETCH(QString, count);
    QFETCH(QStringList, reportMenu);

    IniDocument document;
    {
        BarFixture f;
        f.reportMenu->links()->move(1, 0);
        f.reportMenu->links()->setBeginGroup(0, false);
        f.reportMenu->links()->setBeginGroup(1, true);
        f.manager->saveLayout(document, prefix);
    }
    setValue(document, "SubItem_ReportMenu", "ItemLinkCount", count.toStdString());
    // Without "BarCount" the bars stay as designed; the submenus are read all the same.
    removeKey(document, "Main", "BarCount");

    BarFixture f;
    f.manager->loadLayout(document, prefix);
    QCOMPARE(BarFixture::names(f.reportMenu->links()), reportMenu);
    QCOMPARE(f.visibleBars().size(), 3);
}

// A hand-edited file with counts and sizes at the limit of an int: start-up must not walk two
// billion indices (minutes), and no bar may grow wider than the screen.
void BarLayoutLoadTest::countsAndSizesFromTheFileAreBounded()
{
    // A saved layout is changed so that BarCount, two ItemLinkCounts and a link's UserWidth are
    // all the largest int. The load must leave the counts and links as saved, and the Predict
    // toolbar must stay no wider than the screen plus 100 pixels.
    IniDocument document;
    QStringList predictLinks, reportLinks;
    {
        BarFixture f;
        f.manager->saveLayout(document, prefix);
        predictLinks = BarFixture::names(f.predictBar->links());
        reportLinks = BarFixture::names(f.reportMenu->links());
    }
    // The largest int written as decimal text, 2147483647, as a user could type it into the file.
    const std::string most = std::to_string(std::numeric_limits<int>::max());
    setValue(document, "Main", "BarCount", most);
    setValue(document, "Bar1", "ItemLinkCount", most);
    setValue(document, "SubItem_ReportMenu", "ItemLinkCount", most);
    // The width is set together with UserDefine 8 on the first Predict link, the one whose toolbar
    // width is checked below.
    setValue(document, "Bar1.ItemLink0", "UserDefine", "8");
    setValue(document, "Bar1.ItemLink0", "UserWidth", most);
    // Indices in another form than the writer's are not the sections of those indices.
    document.addSection("MainForm.BarManager.Bar01").add("Row", "0");
    document.addSection("MainForm.BarManager.Bar-1").add("Row", "0");

    BarFixture f;
    f.manager->loadLayout(document, prefix);
    QCOMPARE(f.manager->barCount(), 3);
    QCOMPARE(BarFixture::names(f.predictBar->links()), predictLinks);
    QCOMPARE(BarFixture::names(f.reportMenu->links()), reportLinks);
    QCOMPARE(f.visibleBars().size(), 3);
    // The window is shown so that screen() and the toolbar's size hint come from a real screen.
    f.window.show();
    const int screenWidth = f.window.screen()->availableGeometry().width();
    QVERIFY2(f.manager->toolBar(f.predictBar)->sizeHint().width() <= screenWidth + 100,
             qPrintable(QString::number(f.manager->toolBar(f.predictBar)->sizeHint().width())));
}

// The first Prediction menu link gets the largest UseCount and RecentIndex, the second RecentIndex
// INT_MAX-1 and the third -1. usageOf gives useCount/recentIndex/third value for each link.
void BarLayoutLoadTest::usageAtTheLimitDoesNotOverflow()
{
    IniDocument document;
    {
        BarFixture f;
        f.manager->saveLayout(document, prefix);
    }
    const std::string most = std::to_string(std::numeric_limits<int>::max());
    setValue(document, "SubItem_PredictionMenu.ItemLink0", "UseCount", most);
    setValue(document, "SubItem_PredictionMenu.ItemLink0", "RecentIndex", most);
    setValue(document, "SubItem_PredictionMenu.ItemLink1", "RecentIndex", std::to_string(std::numeric_limits<int>::max() - 1));
    setValue(document, "SubItem_PredictionMenu.ItemLink2", "RecentIndex", "-1");

    BarFixture f;
    f.manager->loadLayout(document, prefix);
    BarLinkList *links = f.predictionMenu->links();
    // The loaded RecentIndex values are ranked again: INT_MAX-1 becomes 0 and INT_MAX becomes 1,
    // while -1 stays -1. UseCount keeps 2147483647.
    QCOMPARE(usageOf(links), QStringLiteral("FavouriteAdd:2147483647/1/1 PredictDistance:0/0/1 PredictFJNumber:0/-1/1"));
    // Marking FavouriteAdd as used gives it recent index 0 and moves PredictDistance from 0 to 1.
    // Its use count stays at 2147483647 instead of wrapping to a negative number.
    links->markUsed(0);
    QCOMPARE(usageOf(links), QStringLiteral("FavouriteAdd:2147483647/0/1 PredictDistance:0/1/1 PredictFJNumber:0/-1/1"));
    // PredictFJNumber goes from -1 to recent index 0 and from use count 0 to 1; the two others
    // move down one place, to 1 and 2.
    links->markUsed(2);
    QCOMPARE(usageOf(links), QStringLiteral("FavouriteAdd:2147483647/1/1 PredictDistance:0/2/1 PredictFJNumber:1/0/1"));
}

// A floating toolbar placed or sized beyond the screen by a hand-edited file stands wholly
// on it, no larger than it.
void BarLayoutLoadTest::floatingToolbarStaysOnTheScreen_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // The largest int as text; these rows push the right edge, the bottom edge or both past any
    // int.
    const QString most = QString::number(std::numeric_limits<int>::max());
    QTest::newRow("far to the right and below") << "99999" << "99999" << "120" << "40";
    QTest::newRow("far to the left and above") << "-99999" << "-99999" << "120" << "40";
    QTest::newRow("larger than any screen") << "10" << "10" << most << most;
    QTest::newRow("at the largest integers") << most << most << most << most;
    QTest::newRow("at the smallest position, largest size")
        << QString::number(std::numeric_limits<int>::min()) << QString::number(std::numeric_limits<int>::min()) << most
        << most;
}

// Each row writes a floating place and client size for Bar2 (Report). With DockingStyle 0 the test
// expects that toolbar to float, and its whole frame must lie inside the screen's available area.
void BarLayoutLoadTest::floatingToolbarStaysOnTheScreen()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QString, width);
    QFETCH(QString, height);
    IniDocument document;
    {
        BarFixture f;
        f.manager->saveLayout(document, prefix);
    }
    setValue(document, "Bar2", "DockingStyle", "0");
    setValue(document, "Bar2", "FloatLeft", left.toStdString());
    setValue(document, "Bar2", "FloatTop", top.toStdString());
    setValue(document, "Bar2", "FloatClientWidth", width.toStdString());
    setValue(document, "Bar2", "FloatClientHeight", height.toStdString());

    BarFixture f;
    // The window is shown before the load, so the loader places the floating toolbar against a
    // known screen.
    f.window.show();
    f.manager->loadLayout(document, prefix);
    QToolBar *toolBar = f.manager->toolBar(f.reportBar);
    QVERIFY(toolBar->isFloating());
    const QRect area = f.window.screen()->availableGeometry();
    QVERIFY2(area.contains(toolBar->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(toolBar->x())
                                                               .arg(toolBar->y())
                                                               .arg(toolBar->width())
                                                               .arg(toolBar->height())));
}

namespace {

// A command added to the program after a layout was written: "ViewChart", linked from
// the View menu at designIndex with a separator before it, and from the Report toolbar
// when onToolbar.
void addChartCommand(BarFixture &f, int designIndex, bool onToolbar)
{
    // The action is built by the fixture with its object name, text, tooltip and colour; the item
    // is then added under the name "ViewChart" in the View category.
    QAction *chart = f.action("ViewChartAction", "&Chart", "Show the time-distance chart", Qt::darkGreen);
    BarItem *item = f.manager->addButton(chart, QStringLiteral("ViewChart"), QStringLiteral("View"));
    // The flag marks the item as newer than stored layouts. A layout that never names it then gets
    // the item at its designed place instead of dropping it, as the tests below expect.
    item->setNewerThanStoredLayouts(true);
    // The last argument gives the View menu link a separator before it, which shows as
    // "|ViewChart".
    f.viewMenu->links()->insert(designIndex, item, true);
    if (onToolbar)
        f.reportBar->links()->append(item);
}

} // namespace

// The View menu is designed as ViewToolbars and then the grouped HelpContents. designIndex is
// where the chart is inserted in the design, and userMovedContents saves a layout with
// HelpContents moved to the top.
void BarLayoutLoadTest::itemsNewerThanTheLayoutKeepTheirPlace_data()
{
    QTest::addColumn<bool>("storedWithChart");
    QTest::addColumn<bool>("userMovedContents");
    QTest::addColumn<int>("designIndex");
    QTest::addColumn<QStringList>("viewMenu");
    QTest::addColumn<QStringList>("reportBar");

    const QString toolbars = QStringLiteral("ViewToolbars"), contents = QStringLiteral("|HelpContents"),
                  chart = QStringLiteral("|ViewChart");
    const QStringList reportDesign{QStringLiteral("ReportAdd"), QStringLiteral("|ReportSave")};
    QTest::newRow("layout without it: last entry after a separator")
        << false << false << 2 << QStringList{toolbars, contents, chart} << reportDesign + QStringList{"ViewChart"};
    QTest::newRow("layout without it: between two entries")
        << false << false << 1 << QStringList{toolbars, chart, contents} << reportDesign + QStringList{"ViewChart"};
    // The user put HelpContents first. The chart's designed predecessor at index 2 is
    // HelpContents, so the chart follows it there and ends up before ViewToolbars.
    QTest::newRow("layout without it: after its predecessor where the user put it")
        << false << true << 2 << QStringList{contents, chart, toolbars} << reportDesign + QStringList{"ViewChart"};
    // At design index 0 the chart has no predecessor, so it goes to the top of the menu, ahead of
    // the user's order.
    QTest::newRow("layout without it: first when no predecessor is left")
        << false << true << 0 << QStringList{chart, contents, toolbars} << reportDesign + QStringList{"ViewChart"};
    // A layout that names the item somewhere is the user's word, even without the item in
    // the menu.
    QTest::newRow("layout with it on the toolbar only: the menu stays without it")
        << true << false << 2 << QStringList{toolbars, contents} << reportDesign + QStringList{"ViewChart"};
}

// ReportSave is a first-design item, not marked newer, so when the saved layout leaves it out of
// the menu and the toolbar, the design does not bring it back.
void BarLayoutLoadTest::itemsOfTheFirstDesignFollowTheLayoutAlone()
{
    // The user took "Save" out of the Report menu and toolbar: it stays out.
    IniDocument document;
    {
        BarFixture f;
        f.reportMenu->links()->remove(1);
        f.reportBar->links()->remove(1);
        f.manager->saveLayout(document, prefix);
    }
    BarFixture f;
    f.manager->loadLayout(document, prefix);
    QCOMPARE(BarFixture::names(f.reportMenu->links()), QStringList{QStringLiteral("ReportAdd")});
    QCOMPARE(BarFixture::names(f.reportBar->links()), QStringList{QStringLiteral("ReportAdd")});
}

// The loading fixture always has the chart in the View menu and on the Report toolbar; the saving
// fixture has it only when storedWithChart is set.
void BarLayoutLoadTest::itemsNewerThanTheLayoutKeepTheirPlace()
{
    QFETCH(bool, storedWithChart);
    QFETCH(bool, userMovedContents);
    QFETCH(int, designIndex);
    QFETCH(QStringList, viewMenu);
    QFETCH(QStringList, reportBar);

    IniDocument document;
    {
        BarFixture f;
        if (storedWithChart) {
            addChartCommand(f, designIndex, true);
            // The chart was just inserted at designIndex, so this removes it from the menu only,
            // and the layout still names it on the Report toolbar.
            f.viewMenu->links()->remove(designIndex);
        }
        if (userMovedContents) {
            // Moving HelpContents to the top and giving it the group start gives the menu an order
            // the design does not have.
            f.viewMenu->links()->move(1, 0);
            f.viewMenu->links()->setBeginGroup(0, true);
        }
        f.manager->saveLayout(document, prefix);
    }

    BarFixture f;
    addChartCommand(f, designIndex, true);
    f.manager->loadLayout(document, prefix);
    QCOMPARE(BarFixture::names(f.viewMenu->links()), viewMenu);
    QCOMPARE(BarFixture::names(f.reportBar->links()), reportBar);
}

// A newer item the user took out of every bar and menu is not an item the layout never
// knew: the layout names it as removed, and it stays out. A layout with nothing removed
// has no such section, so the file is as the program without newer items writes it.
void BarLayoutLoadTest::newerItemTheUserRemovedStaysRemoved()
{
    // Both layouts come from one fixture with the chart added at index 2: one is saved as is, the
    // other after the chart is taken out of the menu and off the toolbar.
    IniDocument untouched, removed;
    {
        BarFixture f;
        addChartCommand(f, 2, true);
        f.manager->saveLayout(untouched, prefix);
        f.viewMenu->links()->remove(2);
        // The chart was appended to the Report toolbar, so it is that toolbar's last link.
        f.reportBar->links()->remove(f.reportBar->links()->count() - 1);
        f.manager->saveLayout(removed, prefix);
    }
    QVERIFY(!untouched.findSection("MainForm.BarManager.RemovedItems"));
    QCOMPARE(removed.value("MainForm.BarManager.RemovedItems", "ItemNames"), std::optional<std::string>("ViewChart"));

    BarFixture f;
    addChartCommand(f, 2, true);
    f.manager->loadLayout(removed, prefix);
    // The chart is not put back in either place, although it is marked newer than stored layouts.
    QCOMPARE(BarFixture::names(f.viewMenu->links()), (QStringList{"ViewToolbars", "|HelpContents"}));
    QCOMPARE(BarFixture::names(f.reportBar->links()), (QStringList{"ReportAdd", "|ReportSave"}));
}

// QTEST_MAIN provides main(), which builds a QApplication and runs every private slot, each _data
// slot feeding the slot of the same name.
QTEST_MAIN(BarLayoutLoadTest)
#include "tst_barmanagerlayoutload.moc"
