// SPDX-License-Identifier: MIT
// Menus as the user meets them: short menus and their expansion, the toolbar list and the
// update rules.
#include "tst_barmanagerfixture.h"

#include "core/error.h"
#include "ui/bars/personalisedmenu.h"

#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The names of the entries a menu shows, separators left out.
QStringList entryNames(const QMenu *menu)
{
    QStringList names;
    // Hidden entries are left out, so a short menu lists only what it shows. A submenu entry is
    // named by its menu's object name, and every other entry by its action's.
    for (const QAction *action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            names << (action->menu() ? action->menu()->objectName() : action->objectName());
    return names;
}

void clickEntry(QMenu *menu, QAction *action)
{
    // The click lands in the middle of the entry's rectangle, which is only meaningful while the
    // menu is open and laid out.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

} // namespace

// Each slot builds a BarFixture, shows its window and opens menus by mouse, keyboard or popup(),
// then checks the entries shown, the link usage or the update signal.
class BarMenusTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void shortMenu_data();
    void shortMenu();
    void expandEntryShowsAllAndChosenEntryBecomesRecent();
    void restingOnTheMenuExpandsIt_data();
    void restingOnTheMenuExpandsIt();
    void expandEntryByKeyboard();
    void highlightSurvivesTheExpansion_data();
    void highlightSurvivesTheExpansion();
    void toolbarListFollowsAndTogglesVisibility();
    void updateHandlerRunsWhenAMenuOpens_data();
    void updateHandlerRunsWhenAMenuOpens();
    void updateHandlerRunsWhenIdle();
    void failingUpdateHandlerReportsTheError();
};

// Runs after every test function: a menu that a failing check left open is closed, and then no
// modal widget may remain for the next test.
void BarMenusTest::cleanup()
{
    closeLeftoverPopups();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// notRecent lists the Prediction menu links marked not recently used. "expandMenu" is the entry
// that expands a short menu, and it appears only when some entry is hidden.
void BarMenusTest::shortMenu_data()
{
    QTest::addColumn<bool>("recentFirst");
    QTest::addColumn<QList<int>>("notRecent");
    QTest::addColumn<QStringList>("entries");

    const QString kp = QStringLiteral("FavouriteAdd"), distance = QStringLiteral("PredictDistance"),
                  fj = QStringLiteral("PredictFJNumber"), expand = QStringLiteral("expandMenu");
    QTest::newRow("entries not recently used hidden") << true << QList<int>{0, 2} << QStringList{distance, expand};
    QTest::newRow("option off shows all") << false << QList<int>{0, 2} << QStringList{kp, distance, fj};
    QTest::newRow("all recently used: no expand entry") << true << QList<int>{} << QStringList{kp, distance, fj};
    QTest::newRow("none recently used: the expand entry alone") << true << QList<int>{0, 1, 2} << QStringList{expand};
}

void BarMenusTest::shortMenu()
{
    QFETCH(bool, recentFirst);
    QFETCH(QList<int>, notRecent);
    QFETCH(QStringList, entries);

    BarFixture f;
    BarOptions options;
    options.menusShowRecentItemsFirst = recentFirst;
    f.manager->setOptions(options);
    BarLinkList *links = f.predictionMenu->links();
    // Every link not in the row's list is marked recently used, so each row sets the whole menu's
    // state.
    for (int i = 0; i < links->count(); ++i)
        links->setRecentlyUsed(i, !notRecent.contains(i));
    f.window.show();
    // The popup is placed from window coordinates, so the window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));

    QMenu *menu = f.manager->menu(f.predictionMenu);
    menu->popup(f.window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(entryNames(menu), entries);
}

// The expand entry opens the full menu in place. Choosing FJ triggers it once, sets its use count
// to 1 and its recent index to 0, and moves PredictDistance to 1. The short menu opened next shows
// both and hides FavouriteAdd.
void BarMenusTest::expandEntryShowsAllAndChosenEntryBecomesRecent()
{
    BarFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy chosen(f.fj, &QAction::triggered);

    // Alt+P opens "&Predict" from the menu bar.
    QTest::keyClick(&f.window, Qt::Key_P, Qt::AltModifier);
    auto *menu = qobject_cast<PersonalisedMenu *>(f.manager->menu(f.predictionMenu));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->isShort());

    clickEntry(menu, menu->expandAction());
    QVERIFY(menu->isVisible());
    QCOMPARE(entryNames(menu), QStringList({QStringLiteral("FavouriteAdd"), QStringLiteral("PredictDistance"),
                                            QStringLiteral("PredictFJNumber")}));

    clickEntry(menu, entry(menu, QStringLiteral("PredictFJNumber")));
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(chosen.count(), 1);
    QVERIFY(f.fj->isChecked());
    const BarLink &link = f.predictionMenu->links()->at(2);
    QCOMPARE(link.useCount, 1);
    QCOMPARE(link.recentIndex, 0);
    QCOMPARE(f.predictionMenu->links()->at(1).recentIndex, 1);

    menu->popup(f.window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(entryNames(menu), QStringList({QStringLiteral("PredictDistance"), QStringLiteral("PredictFJNumber"),
                                            QStringLiteral("expandMenu")}));
}

void BarMenusTest::restingOnTheMenuExpandsIt_data()
{
    QTest::addColumn<bool>("afterDelay");
    QTest::newRow("ShowFullMenusAfterDelay on") << true;
    QTest::newRow("ShowFullMenusAfterDelay off") << false;
}

// The delay is set to 50 ms. With the option on, the open short menu expands by itself; with it
// off, it is still short after 200 ms, four times that delay.
void BarMenusTest::restingOnTheMenuExpandsIt()
{
    QFETCH(bool, afterDelay);

    BarFixture f;
    BarOptions options;
    options.showFullMenusAfterDelay = afterDelay;
    f.manager->setOptions(options);
    f.manager->setFullMenuDelay(50);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));

    auto *menu = qobject_cast<PersonalisedMenu *>(f.manager->menu(f.predictionMenu));
    menu->popup(f.window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->isShort());
    if (afterDelay) {
        QTRY_VERIFY(!menu->isShort());
        QCOMPARE(entryNames(menu).size(), 3);
    } else {
        QTest::qWait(200);
        QVERIFY(menu->isShort());
    }
    QVERIFY(menu->isVisible());
}

void BarMenusTest::expandEntryByKeyboard()
{
    BarFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    auto *menu = qobject_cast<PersonalisedMenu *>(f.manager->menu(f.predictionMenu));
    menu->popup(f.window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());

    // In the fixture's short menu, two Down presses reach the expand entry, which the check
    // confirms before Return is pressed.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), menu->expandAction());
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY(menu->isVisible());
    QVERIFY(!menu->isShort());
    QCOMPARE(entryNames(menu).size(), 3);
}

// recent lists the links marked recently used, and downs is how many Down presses follow Alt+P,
// whose menu opens with its first entry highlighted. FJ is first in the short menu of the first
// row but third once expanded.
void BarMenusTest::highlightSurvivesTheExpansion_data()
{
    QTest::addColumn<QList<int>>("recent");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("highlighted");

    // The links are KP (0), distance (1) and field joint (2); the full menu shows all three.
    QTest::newRow("first entry, moving down two places") << QList<int>{2} << 0 << "PredictFJNumber";
    QTest::newRow("first entry, keeping its place") << QList<int>{1} << 0 << "PredictDistance";
    // KP and FJ are shown, and one Down moves the highlight from KP to FJ, which is also the last
    // entry of the full menu.
    QTest::newRow("second entry after Down") << QList<int>{0, 2} << 1 << "PredictFJNumber";
}

// Alt+P, Down...: the short menu expands itself after the rest while an entry is
// highlighted; the entry stays highlighted and Return chooses it.
void BarMenusTest::highlightSurvivesTheExpansion()
{
    QFETCH(QList<int>, recent);
    QFETCH(int, downs);
    QFETCH(QString, highlighted);

    BarFixture f;
    // The 300 ms delay leaves time to check the highlight in the short menu before the menu
    // expands.
    f.manager->setFullMenuDelay(300);
    BarLinkList *links = f.predictionMenu->links();
    for (int i = 0; i < links->count(); ++i)
        links->setRecentlyUsed(i, recent.contains(i));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QAction *expected = highlighted == QStringLiteral("PredictFJNumber") ? f.fj : f.distance;
    QSignalSpy chosen(expected, &QAction::triggered);

    QTest::keyClick(&f.window, Qt::Key_P, Qt::AltModifier);
    auto *menu = qobject_cast<PersonalisedMenu *>(f.manager->menu(f.predictionMenu));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->isShort());
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->objectName(), highlighted);

    QTRY_VERIFY(!menu->isShort());
    QVERIFY(menu->isVisible());
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->objectName(), highlighted);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(chosen.count(), 1);
}

// The list names the toolbars by object name with their captions as text, and each entry is
// checked while its bar is visible. Clicking an entry toggles the bar and its QToolBar.
void BarMenusTest::toolbarListFollowsAndTogglesVisibility()
{
    BarFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QMenu *list = f.manager->menu(f.toolbarList);
    const auto open = [&] {
        list->popup(f.window.mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(list->isVisible());
    };

    open();
    // The main menu bar may not be closed, so it is not listed.
    QCOMPARE(entryNames(list), QStringList({QStringLiteral("PredictBar"), QStringLiteral("ReportBar")}));
    QCOMPARE(entry(list, QStringLiteral("ReportBar"))->text(), QStringLiteral("Report"));
    QVERIFY(entry(list, QStringLiteral("PredictBar"))->isChecked());
    QVERIFY(entry(list, QStringLiteral("ReportBar"))->isChecked());

    clickEntry(list, entry(list, QStringLiteral("ReportBar")));
    QTRY_VERIFY(!list->isVisible());
    QVERIFY(!f.reportBar->isVisible());
    QVERIFY(f.manager->toolBar(f.reportBar)->isHidden());

    // Predict is hidden in code while the list is closed. The list opened next shows it unchecked,
    // so the checks follow the bars each time it opens.
    f.manager->setBarVisible(f.predictBar, false);
    open();
    QVERIFY(!entry(list, QStringLiteral("PredictBar"))->isChecked());
    QVERIFY(!entry(list, QStringLiteral("ReportBar"))->isChecked());
    clickEntry(list, entry(list, QStringLiteral("ReportBar")));
    QTRY_VERIFY(!list->isVisible());
    QVERIFY(f.reportBar->isVisible());
    QVERIFY(!f.manager->toolBar(f.reportBar)->isHidden());
}

void BarMenusTest::updateHandlerRunsWhenAMenuOpens_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("submenu") << QStringLiteral("PredictionMenu");
    QTest::newRow("toolbar list") << QStringLiteral("ViewToolbars");
}

// The idle timer is stopped, so only the opening of a menu can emit updateRequested. The handler
// checks PredictDistance, and its state must already show when the menu appears.
void BarMenusTest::updateHandlerRunsWhenAMenuOpens()
{
    QFETCH(QString, menu);

    BarFixture f;
    f.manager->idleTimer()->stop();
    int runs = 0;
    QObject::connect(f.manager, &BarManager::updateRequested, [&] {
        ++runs;
        f.distance->setChecked(true);
    });
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QCOMPARE(runs, 0);

    QMenu *opened = f.manager->menu(f.manager->item(menu));
    opened->popup(f.window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(opened->isVisible());
    QCOMPARE(runs, 1);
    // The entries show the state the rules set before the menu appeared.
    if (QAction *distance = entry(opened, QStringLiteral("PredictDistance")))
        QVERIFY(distance->isChecked());
    QVERIFY(entry(f.manager->toolBar(f.predictBar), QStringLiteral("PredictDistance"))->isChecked());
}

// The idle updates wait until the window is shown. Once all three bars are hidden they stop: the
// count holds for 300 ms after pending events are processed.
void BarMenusTest::updateHandlerRunsWhenIdle()
{
    BarFixture f;
    int runs = 0;
    QObject::connect(f.manager, &BarManager::updateRequested, [&] { ++runs; });
    QTest::qWait(300);
    QCOMPARE(runs, 0); // no bar is on screen yet

    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QTRY_VERIFY(runs > 0);
    f.manager->setBarVisible(f.mainMenu, false);
    f.manager->setBarVisible(f.predictBar, false);
    f.manager->setBarVisible(f.reportBar, false);
    QApplication::processEvents();
    const int before = runs;
    QTest::qWait(300);
    QCOMPARE(runs, before);
}

void BarMenusTest::failingUpdateHandlerReportsTheError()
{
    BarFixture f;
    // The handler throws a kestrun::Error; its message must reach the fixture's error list, and
    // the Report menu must still open with its two entries.
    QObject::connect(f.manager, &BarManager::updateRequested, [] { throw kestrun::Error("Update failed"); });
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QMenu *menu = f.manager->menu(f.reportMenu);
    menu->popup(f.window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!f.errors.isEmpty());
    QCOMPARE(f.errors.front(), QStringLiteral("Update failed"));
    // The menu still shows its entries.
    QCOMPARE(entryNames(menu), QStringList({QStringLiteral("ReportAdd"), QStringLiteral("ReportSave")}));
}

QTEST_MAIN(BarMenusTest)
#include "tst_barmanagermenus.moc"
