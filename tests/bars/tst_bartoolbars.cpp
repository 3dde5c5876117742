// SPDX-License-Identifier: MIT
// How bar items show and what the bars offer: toolbar buttons with their pictures and
// hints, menu entries with captions and shortcuts, large icons, the drop-down mark, the
// dock areas' context menu and the customisation dialog.
#include "tst_barmanagerfixture.h"

#include "ui/bars/bartoolbar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

// Each private slot is one Qt Test function, run in declaration order. Every function that needs
// bars builds its own BarFixture, so no bar state carries over between them. A function with a
// matching _data slot runs once per table row.
class BarToolbarsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void toolbarButtonsShowPictureAndHint_data();
    void toolbarButtonsShowPictureAndHint();
    void menuEntriesShowCaptionAndShortcut();
    void largeIcons();
    void dropDownMarkAddsAndRemovesButtons();
    void contextMenuOnTheDockArea_data();
    void contextMenuOnTheDockArea();
    void customizeOpensTheDialog();
};

// Qt Test calls this after every test function and every data row. Checking for no modal widget
// afterwards means a dialog left open by one test fails that test instead of blocking the next
// one.
void BarToolbarsTest::cleanup()
{
    closeLeftoverPopups();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Each row sets the two BarOptions flags, the tooltip text the action should carry, and whether a
// tooltip pops up. The "no hints" row expects the action to keep its plain tooltip while the popup
// itself stays hidden.
void BarToolbarsTest::toolbarButtonsShowPictureAndHint_data()
{
    // Matches showHint in BarOptions.
    QTest::addColumn<bool>("showHint");
    // Matches showShortCutInHint; the "hint with shortcut" row expects the shortcut appended in
    // parentheses, as "Show help (F1)".
    QTest::addColumn<bool>("shortCutInHint");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("tipShown");

    QTest::newRow("hint") << true << false << QStringLiteral("Show help") << true;
    QTest::newRow("hint with shortcut") << true << true << QStringLiteral("Show help (F1)") << true;
    QTest::newRow("no hints") << false << false << QStringLiteral("Show help") << false;
}

void BarToolbarsTest::toolbarButtonsShowPictureAndHint()
{
    QFETCH(bool, showHint);
    QFETCH(bool, shortCutInHint);
    QFETCH(QString, tip);
    QFETCH(bool, tipShown);

    BarFixture f;
    f.reportBar->links()->append(f.manager->item(QStringLiteral("HelpContents")), true);
    BarOptions options;
    options.showHint = showHint;
    options.showShortCutInHint = shortCutInHint;
    // Options are applied before the window is shown, so the button is created under the row's
    // settings.
    f.manager->setOptions(options);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));

    QToolBar *toolBar = f.manager->toolBar(f.reportBar);
    QAction *help = entry(toolBar, QStringLiteral("HelpContents"));
    QVERIFY(help != nullptr);
    auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(help));
    QVERIFY(button != nullptr);
    // Toolbar buttons show only the picture; the text reaches the user only through the hint
    // checked below.
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(help->toolTip(), tip);

    // Hiding any earlier tooltip first keeps QToolTip::isVisible from reporting a popup left by a
    // previous row.
    QToolTip::hideText();
    // A synthetic tooltip request at (4, 4), inside the button, stands in for hovering the mouse
    // there.
    QHelpEvent event(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &event);
    QCOMPARE(QToolTip::isVisible(), tipShown);
    if (tipShown)
        QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();

    // Choosing the button runs the command.
    QSignalSpy ran(f.contents, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(ran.count(), 1);
}

// The menu is popped up before its entries are read, and closed before F1 is pressed.
void BarToolbarsTest::menuEntriesShowCaptionAndShortcut()
{
    BarFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QMenu *menu = f.manager->menu(f.viewMenu);
    menu->popup(f.window.mapToGlobal(QPoint(20, 20)));
    // QTRY_VERIFY polls the event loop until the popup is shown, since showing can complete after
    // popup() returns.
    QTRY_VERIFY(menu->isVisible());
    QAction *help = entry(menu, QStringLiteral("HelpContents"));
    // The tab separates the caption from the shortcut text shown in the menu's right column; "&"
    // marks the mnemonic letter.
    QCOMPARE(help->text(), QStringLiteral("&Contents\tF1"));
    QVERIFY(!help->icon().isNull());
    QVERIFY(help->isIconVisibleInMenu());
    // The toolbar list opens from the "&Toolbars" entry, after a separator before "&Contents".
    QCOMPARE(menu->actions().front()->menu(), f.manager->menu(f.toolbarList));
    QCOMPARE(menu->actions().front()->text(), QStringLiteral("&Toolbars"));
    QVERIFY(menu->actions().at(1)->isSeparator());
    // The shortcut works through the command itself.
    menu->close();
    QSignalSpy ran(f.contents, &QAction::triggered);
    QTest::keyClick(&f.window, Qt::Key_F1);
    QCOMPARE(ran.count(), 1);
}

// Sizes are read without showing the window. The change to 32 x 32 shows that setOptions resizes
// toolbars that already exist, for both bars.
void BarToolbarsTest::largeIcons()
{
    BarFixture f;
    QCOMPARE(f.manager->toolBar(f.predictBar)->iconSize(), QSize(16, 16));
    BarOptions options;
    options.largeIcons = true;
    f.manager->setOptions(options);
    QCOMPARE(f.manager->toolBar(f.predictBar)->iconSize(), QSize(32, 32));
    QCOMPARE(f.manager->toolBar(f.reportBar)->iconSize(), QSize(32, 32));
}

// The mark is the widget of the toolbar's last action; its menu lists one checkable entry per
// button under "Add or Remove Buttons".
void BarToolbarsTest::dropDownMarkAddsAndRemovesButtons()
{
    BarFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    auto *toolBar = qobject_cast<BarToolBar *>(f.manager->toolBar(f.predictBar));
    QVERIFY(toolBar->dropDownMark()->isVisible());
    QCOMPARE(toolBar->widgetForAction(toolBar->actions().back()), toolBar->dropDownMark());

    toolBar->markMenu()->popup(f.window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(toolBar->markMenu()->isVisible());
    // Separators are written as "-" so the whole menu layout compares as one list.
    QStringList texts;
    for (const QAction *action : toolBar->markMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, QStringList({QStringLiteral("Add or Remove Buttons"), QStringLiteral("-"),
                                 QStringLiteral("Customize...")}));
    const QList<QAction *> buttons = toolBar->buttonsMenu()->actions();
    // Three button entries; index 1 is the Distance button, checked because it is currently shown.
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("&Distance"));
    QVERIFY(buttons.at(1)->isChecked());
    // Unchecking the entry hides link 1 of the predict bar. The next lines confirm the link is
    // marked invisible and only that button leaves the toolbar.
    buttons.at(1)->trigger();
    toolBar->markMenu()->close();

    QVERIFY(!f.predictBar->links()->at(1).visible);
    QCOMPARE(entry(toolBar, QStringLiteral("PredictDistance")), nullptr);
    QVERIFY(entry(toolBar, QStringLiteral("FavouriteAdd")) != nullptr);
    // QTRY_VERIFY waits while the toolbar is rebuilt after the change.
    QTRY_VERIFY(toolBar->dropDownMark()->isVisible());

    // A bar the user may not customise has no mark.
    Bar *fixed = f.manager->addToolBar(QStringLiteral("FixedBar"), QStringLiteral("Fixed"), 2, 0, Bar::Closable | Bar::Movable);
    fixed->links()->append(f.manager->item(QStringLiteral("ReportAdd")));
    auto *fixedBar = qobject_cast<BarToolBar *>(f.manager->toolBar(fixed));
    QCOMPARE(fixedBar->actions().size(), 1);
}

// Right-clicking the toolbar or the menu bar should open the bar list; the central widget offers
// no menu.
void BarToolbarsTest::contextMenuOnTheDockArea_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("offered");
    QTest::newRow("toolbar") << QStringLiteral("toolbar") << true;
    QTest::newRow("menu bar") << QStringLiteral("menubar") << true;
    QTest::newRow("central widget") << QStringLiteral("central") << false;
}

void BarToolbarsTest::contextMenuOnTheDockArea()
{
    QFETCH(QString, target);
    QFETCH(bool, offered);

    BarFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QWidget *widget = target == QStringLiteral("toolbar") ? f.manager->toolBar(f.reportBar)
                      : target == QStringLiteral("menubar") ? static_cast<QWidget *>(f.manager->menuBar())
                                                            : f.window.centralWidget();
    // The click point is three pixels in from the widget's right edge, half way down, in widget
    // coordinates; the event also carries its global position.
    const QPoint at(widget->width() - 3, widget->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);

    // The popup opened by the event, if any, is the application's active popup widget.
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QCOMPARE(popup != nullptr, offered);
    if (!offered)
        return;
    QStringList texts;
    for (const QAction *action : popup->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Expected layout is one entry per toolbar, a separator, then Customize.... Predict is checked
    // because its toolbar is showing.
    QCOMPARE(texts, QStringList({QStringLiteral("Predict"), QStringLiteral("Report"), QStringLiteral("-"),
                                 QStringLiteral("Customize...")}));
    QVERIFY(popup->actions().at(0)->isChecked());
}

// Triggering Customize... may block in a modal dialog. A timer firing every 20 ms, inside that
// dialog's event loop, records the title and rejects the dialog so the trigger can return.
void BarToolbarsTest::customizeOpensTheDialog()
{
    BarFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QString title;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->reject();
        }
    });
    closer.start(20);

    // The returned menu is deleted at the end of the test.
    QMenu *menu = f.manager->createContextMenu(&f.window);
    QCOMPARE(menu->actions().back()->text(), QStringLiteral("Customize..."));
    menu->actions().back()->trigger();
    // QTRY_COMPARE also covers a dialog that opens only after trigger() returns.
    QTRY_COMPARE(title, QStringLiteral("Customize"));
    delete menu;
}

QTEST_MAIN(BarToolbarsTest)
#include "tst_bartoolbars.moc"
