// SPDX-License-Identifier: MIT
// The bar layout in the settings file: what a save writes, and that a load brings it back.
#include "barlayoutfile.h"
#include "tst_barmanagerfixture.h"

#include "support/inidocument.h"

#include <QTest>
#include <QToolBar>

#include <string>

using namespace barlayout;

namespace {

// The expected text is written with "\n" alone and each one becomes "\r\n" to match the file's
// line ends; text that already holds "\r\n" would get a second "\r".
std::string crlf(std::string_view text)
{
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// Where a bar sits, as far as a layout promises to bring it back: side, row, place among
// the bars docked in its row, shown.
QString placeOf(BarManager *manager, const Bar *bar)
{
    const Bar::Placement &p = bar->placement();
    int before = 0;
    // Counts the other docked bars on the same side and row that lie before this one along the
    // row, by left offset at top or bottom and by top offset at left or right. For Predict at 0
    // and Report at 161 on the top row, Report gets place 1; two bars at equal offsets both get
    // place 0. Floating bars are never counted.
    for (const Bar *other : manager->bars()) {
        const Bar::Placement &q = other->placement();
        if (other != bar && q.dockingStyle != Bar::Floating && q.dockedDockingStyle == p.dockedDockingStyle &&
            q.row == p.row &&
            (p.dockedDockingStyle == Bar::DockTop || p.dockedDockingStyle == Bar::DockBottom ? q.dockedLeft < p.dockedLeft
                                                                                            : q.dockedTop < p.dockedTop))
            ++before;
    }
    // Sides as the data rows spell them: 0 floating, 1 left, 2 top, 3 right, 4 bottom.
    return QStringLiteral("side %1 docked %2 row %3 place %4 %5")
        .arg(p.dockingStyle)
        .arg(p.dockedDockingStyle)
        .arg(p.row)
        .arg(before)
        .arg(bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

} // namespace

class BarLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void saveWritesTheLayoutSections();
    void roundTripKeepsPlaces_data();
    void roundTripKeepsPlaces();
    void roundTripKeepsLinksUsageAndOptions();
};

void BarLayoutTest::saveWritesTheLayoutSections()
{
    BarFixture f;
    BarOptions options;
    // FadeAnimation is saved as MenuAnimations=4.
    options.menuAnimations = BarOptions::FadeAnimation;
    options.showShortCutInHint = true;
    f.manager->setOptions(options);
    // Two uses of row 1 give Distance UseCount=2 and RecentIndex=0; the one use in the report menu
    // puts ReportSave first among the recent ones and moves ReportAdd to 1.
    f.predictionMenu->links()->markUsed(1);
    f.predictionMenu->links()->markUsed(1);
    f.reportMenu->links()->markUsed(1);
    f.predictBar->links()->setVisible(2, false);
    // A copy of the links, edited and handed back through setLinks.
    auto links = f.reportBar->links()->links();
    // These two bits make UserDefine=9, and only a link with them set gets UserCaption and
    // UserWidth keys.
    links[0].userDefine = BarLink::UserCaptionBit | BarLink::UserWidthBit;
    links[0].userCaption = QStringLiteral("Add It");
    links[0].userWidth = 40;
    f.reportBar->links()->setLinks(links);

    // Sections of the prefix go, however many there were; a name that differs in letter
    // case belongs to someone else and stays.
    IniDocument document = IniDocument::parse(crlf("[Other]\nKey=1\n"
                                                   "[MainForm.BarManager.Bar7]\nRow=1\n"
                                                   "[mainform.barmanager.Main]\nX=1\n"));
    // The layout sections are appended after the sections that stay, each section followed by a
    // blank line.
    f.manager->saveLayout(document, prefix);

    // The keys of a link with no group start and no user settings.
    const std::string link = "BeginGroup=0\nUserDefine=0\n";
    // Main comes first, then each bar in the order it was added followed by its links, then one
    // SubItem section for each submenu and toolbar list in the order added. Bar links have a
    // Visible key; submenu links have none. Only the main menu bar is written OneOnRow=1.
    const std::string expected = crlf(
        "[Other]\nKey=1\n\n"
        "[mainform.barmanager.Main]\nX=1\n\n"
        "[MainForm.BarManager.Main]\nMenusShowRecentItemsFirst=1\nShowFullMenusAfterDelay=1\nLargeIcons=0\n"
        "MenuAnimations=4\nShowHint=1\nShowShortCutInHint=1\nBarCount=3\n\n"
        "[MainForm.BarManager.Bar0]\nCaption=Main Menu\nDockedDockingStyle=2\nDockedLeft=0\nDockedTop=0\n"
        "OneOnRow=1\nRow=0\nFloatLeft=0\nFloatTop=0\nFloatClientWidth=0\nFloatClientHeight=0\nDockingStyle=2\n"
        "Visible=1\nItemLinkCount=3\n\n"
        "[MainForm.BarManager.Bar0.ItemLink0]\nItemName=PredictionMenu\n" + link + "Visible=1\nUseCount=0\nRecentIndex=0\n\n"
        "[MainForm.BarManager.Bar0.ItemLink1]\nItemName=ReportMenu\n" + link + "Visible=1\nUseCount=0\nRecentIndex=1\n\n"
        "[MainForm.BarManager.Bar0.ItemLink2]\nItemName=ViewMenu\n" + link + "Visible=1\nUseCount=0\nRecentIndex=2\n\n"
        "[MainForm.BarManager.Bar1]\nCaption=Predict\nDockedDockingStyle=2\nDockedLeft=0\nDockedTop=0\n"
        "OneOnRow=0\nRow=1\nFloatLeft=0\nFloatTop=0\nFloatClientWidth=0\nFloatClientHeight=0\nDockingStyle=2\n"
        "Visible=1\nItemLinkCount=3\n\n"
        "[MainForm.BarManager.Bar1.ItemLink0]\nItemName=FavouriteAdd\n" + link + "Visible=1\nUseCount=0\nRecentIndex=0\n\n"
        "[MainForm.BarManager.Bar1.ItemLink1]\nItemName=PredictDistance\n" + link + "Visible=1\nUseCount=0\nRecentIndex=1\n\n"
        "[MainForm.BarManager.Bar1.ItemLink2]\nItemName=PredictFJNumber\n" + link + "Visible=0\nUseCount=0\nRecentIndex=2\n\n"
        "[MainForm.BarManager.Bar2]\nCaption=Report\nDockedDockingStyle=2\nDockedLeft=161\nDockedTop=0\n"
        "OneOnRow=0\nRow=1\nFloatLeft=0\nFloatTop=0\nFloatClientWidth=0\nFloatClientHeight=0\nDockingStyle=2\n"
        "Visible=1\nItemLinkCount=2\n\n"
        "[MainForm.BarManager.Bar2.ItemLink0]\nItemName=ReportAdd\nBeginGroup=0\nUserDefine=9\nUserCaption=Add It\n"
        "UserWidth=40\nVisible=1\nUseCount=0\nRecentIndex=0\n\n"
        "[MainForm.BarManager.Bar2.ItemLink1]\nItemName=ReportSave\nBeginGroup=1\nUserDefine=0\nVisible=1\n"
        "UseCount=0\nRecentIndex=1\n\n"
        "[MainForm.BarManager.SubItem_ViewToolbars]\nItemLinkCount=0\n\n"
        "[MainForm.BarManager.SubItem_PredictionMenu]\nItemLinkCount=3\n\n"
        "[MainForm.BarManager.SubItem_PredictionMenu.ItemLink0]\nItemName=FavouriteAdd\n" + link + "UseCount=0\nRecentIndex=-1\n\n"
        "[MainForm.BarManager.SubItem_PredictionMenu.ItemLink1]\nItemName=PredictDistance\n" + link + "UseCount=2\nRecentIndex=0\n\n"
        "[MainForm.BarManager.SubItem_PredictionMenu.ItemLink2]\nItemName=PredictFJNumber\n" + link + "UseCount=0\nRecentIndex=-1\n\n"
        "[MainForm.BarManager.SubItem_ReportMenu]\nItemLinkCount=2\n\n"
        "[MainForm.BarManager.SubItem_ReportMenu.ItemLink0]\nItemName=ReportAdd\n" + link + "UseCount=0\nRecentIndex=1\n\n"
        "[MainForm.BarManager.SubItem_ReportMenu.ItemLink1]\nItemName=ReportSave\nBeginGroup=1\nUserDefine=0\n"
        "UseCount=1\nRecentIndex=0\n\n"
        "[MainForm.BarManager.SubItem_ViewMenu]\nItemLinkCount=2\n\n"
        "[MainForm.BarManager.SubItem_ViewMenu.ItemLink0]\nItemName=ViewToolbars\n" + link + "UseCount=0\nRecentIndex=0\n\n"
        "[MainForm.BarManager.SubItem_ViewMenu.ItemLink1]\nItemName=HelpContents\nBeginGroup=1\nUserDefine=0\n"
        "UseCount=0\nRecentIndex=1\n\n");
    // Compared as QString so a mismatch prints both texts.
    QCOMPARE(QString::fromStdString(document.serialize()), QString::fromStdString(expected));
}

void BarLayoutTest::roundTripKeepsPlaces_data()
{
    // Bar::Floating as the side makes the Predict bar float.
    QTest::addColumn<int>("predictSide"); // Bar::Floating: floats
    QTest::addColumn<int>("predictRow");
    QTest::addColumn<int>("reportSide");
    QTest::addColumn<int>("reportRow");
    QTest::addColumn<int>("reportOffset");
    QTest::addColumn<bool>("reportShown");

    QTest::addColumn<QString>("predictPlace");
    QTest::addColumn<QString>("reportPlace");

    const int top = Bar::DockTop, bottom = Bar::DockBottom, left = Bar::DockLeft, right = Bar::DockRight;
    QTest::newRow("as designed") << top << 1 << top << 1 << 161 << true << "side 2 docked 2 row 1 place 0 shown"
                                 << "side 2 docked 2 row 1 place 1 shown";
    QTest::newRow("report on a row of its own") << top << 1 << top << 2 << 0 << true
                                                << "side 2 docked 2 row 1 place 0 shown"
                                                << "side 2 docked 2 row 2 place 0 shown";
    // An offset of -1 puts Report before Predict at 0, so their places swap.
    QTest::newRow("report first in the row") << top << 1 << top << 1 << -1 << true
                                             << "side 2 docked 2 row 1 place 1 shown"
                                             << "side 2 docked 2 row 1 place 0 shown";
    QTest::newRow("report at the bottom") << top << 1 << bottom << 0 << 0 << true << "side 2 docked 2 row 1 place 0 shown"
                                          << "side 4 docked 4 row 0 place 0 shown";
    QTest::newRow("report at the left") << top << 1 << left << 0 << 0 << true << "side 2 docked 2 row 1 place 0 shown"
                                        << "side 1 docked 1 row 0 place 0 shown";
    QTest::newRow("report at the right") << top << 1 << right << 0 << 0 << true << "side 2 docked 2 row 1 place 0 shown"
                                         << "side 3 docked 3 row 0 place 0 shown";
    QTest::newRow("two rows at the bottom") << bottom << 0 << bottom << 1 << 0 << true
                                            << "side 4 docked 4 row 0 place 0 shown"
                                            << "side 4 docked 4 row 1 place 0 shown";
    QTest::newRow("two rows at the right") << right << 0 << right << 1 << 0 << true
                                           << "side 3 docked 3 row 0 place 0 shown"
                                           << "side 3 docked 3 row 1 place 0 shown";
    QTest::newRow("report hidden") << top << 1 << top << 1 << 161 << false << "side 2 docked 2 row 1 place 0 shown"
                                   << "side 2 docked 2 row 1 place 1 hidden";
    // A floating bar keeps top as the side it docks to, and Report is alone docked on row 1, so it
    // takes place 0.
    QTest::newRow("predict floating") << int(Bar::Floating) << 1 << top << 1 << 161 << true
                                      << "side 0 docked 2 row 1 place 0 shown" << "side 2 docked 2 row 1 place 0 shown";
}

void BarLayoutTest::roundTripKeepsPlaces()
{
    QFETCH(int, predictSide);
    QFETCH(int, predictRow);
    QFETCH(int, reportSide);
    QFETCH(int, reportRow);
    QFETCH(int, reportOffset);
    QFETCH(bool, reportShown);
    QFETCH(QString, predictPlace);
    QFETCH(QString, reportPlace);
    const bool predictFloats = predictSide == Bar::Floating;

    // Held by pointer so that it can be destroyed at 876, before the second fixture is built; the
    // load then has only the document to go on.
    auto first = std::make_unique<BarFixture>();
    first->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first->window));
    Bar::Placement predict = first->predictBar->placement();
    predict.dockingStyle = predictSide;
    // A floating bar still needs a docked side; top is used.
    predict.dockedDockingStyle = predictFloats ? int(Bar::DockTop) : predictSide;
    predict.row = predictRow;
    // Relative to the window, so the floating bar lands on the same screen as the window.
    predict.floatPos = first->window.geometry().topLeft() + QPoint(40, 200);
    first->manager->setBarPlacement(first->predictBar, predict);
    Bar::Placement report;
    report.dockingStyle = report.dockedDockingStyle = reportSide;
    report.row = reportRow;
    // Both offsets are set; placeOf uses only the one along the row for the side.
    report.dockedLeft = report.dockedTop = reportOffset;
    first->manager->setBarPlacement(first->reportBar, report);
    first->manager->setBarVisible(first->reportBar, reportShown);
    // Lets the window apply the new placements before the layout is saved.
    QApplication::processEvents();

    IniDocument document;
    first->manager->saveLayout(document, prefix);
    // What the window shows, read back after the layout pass.
    QCOMPARE(placeOf(first->manager, first->reportBar), reportPlace);
    QCOMPARE(placeOf(first->manager, first->predictBar), predictPlace);
    // Kept to compare the floating position after the reload.
    const Bar::Placement predictPlacement = first->predictBar->placement();
    first.reset();

    BarFixture second;
    second.manager->loadLayout(document, prefix);
    second.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second.window));
    // Events are processed first so the shown window has laid out its bars before updatePlacements
    // and the comparisons.
    QApplication::processEvents();
    second.manager->updatePlacements();
    QCOMPARE(placeOf(second.manager, second.reportBar), reportPlace);
    QCOMPARE(placeOf(second.manager, second.predictBar), predictPlace);
    QCOMPARE(second.manager->toolBar(second.predictBar)->isFloating(), predictFloats);
    if (predictFloats)
        QCOMPARE(second.predictBar->placement().floatPos, predictPlacement.floatPos);
    QCOMPARE(second.manager->toolBar(second.reportBar)->isHidden(), !reportShown);
}

void BarLayoutTest::roundTripKeepsLinksUsageAndOptions()
{
    IniDocument document;
    BarOptions options;
    options.menusShowRecentItemsFirst = false;
    options.showFullMenusAfterDelay = false;
    options.largeIcons = true;
    options.menuAnimations = BarOptions::SlideAnimation;
    options.showHint = false;
    options.showShortCutInHint = true;
    QString predictBarLinks, reportMenuUsage, predictMenuUsage;
    {
        BarFixture f;
        f.manager->setOptions(options);
        // Removing row 1 (Distance) makes FJ row 1, which is then made to begin a group, while row
        // 0 (KP) is hidden.
        f.predictBar->links()->remove(1);
        f.predictBar->links()->setVisible(0, false);
        f.predictBar->links()->setBeginGroup(1, true);
        f.reportMenu->links()->markUsed(1);
        f.predictionMenu->links()->markUsed(2);
        // The main menu bar is saved as hidden.
        f.manager->setBarVisible(f.mainMenu, false);
        f.manager->saveLayout(document, prefix);
        predictBarLinks = usageOf(f.predictBar->links()) + BarFixture::names(f.predictBar->links()).join(QLatin1Char(','));
        reportMenuUsage = usageOf(f.reportMenu->links());
        predictMenuUsage = usageOf(f.predictionMenu->links());
    }
    BarFixture f;
    f.manager->loadLayout(document, prefix);
    // Every option set above must come back through the load.
    QCOMPARE(f.manager->options(), options);
    QCOMPARE(usageOf(f.predictBar->links()) + BarFixture::names(f.predictBar->links()).join(QLatin1Char(',')),
             predictBarLinks);
    QCOMPARE(usageOf(f.reportMenu->links()), reportMenuUsage);
    QCOMPARE(usageOf(f.predictionMenu->links()), predictMenuUsage);
    // The hidden main menu bar stays out of the bars that are shown after the load.
    QCOMPARE(f.visibleBars(), QStringList({QStringLiteral("Predict"), QStringLiteral("Report")}));
    QVERIFY(f.manager->menuBar()->isHidden());
    // The large-icons option, restored, gives 32×32 toolbar icons.
    QCOMPARE(f.manager->toolBar(f.predictBar)->iconSize(), QSize(32, 32));
}

QTEST_MAIN(BarLayoutTest)
#include "tst_barmanagerlayout.moc"
