// SPDX-License-Identifier: MIT
// The main menu bar in a window too narrow for one line: every entry stays on show, on as
// many lines as it takes, and works from the mouse and the keyboard.
#include "ui/widgets/wrappingmenubar.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

// A main window whose menu widget is a WrappingMenuBar holding five menus, each with one entry.
// The bar's own action list holds the five menu actions in the order added, and its lines are what
// shows them.
struct MenuWindow {
    MenuWindow()
    {
        bar = new WrappingMenuBar(&window);
        // Set as the menu widget, so the window sizes the bar and places the central widget below
        // it, as the last check of everyEntryStaysOnShow expects.
        window.setMenuWidget(bar);
        window.setCentralWidget(new QTextEdit(&window));
        // The "&" marks each title's access key, so Alt+H must open Help, the last menu.
        for (const char *title : {"&File", "&Predict", "&Report", "&View", "&Help"}) {
            QMenu *menu = new QMenu(QString::fromLatin1(title), &window);
            menu->addAction(QStringLiteral("Entry of ") + menu->title());
            menus << menu;
            bar->addAction(menu->menuAction());
        }
    }
    // Joins the actions of every line in line order. Comparing the result with bar->actions()
    // checks both that each entry sits on some line and that the order is kept.
    QList<QAction *> shownEntries() const
    {
        QList<QAction *> entries;
        for (int i = 0; i < bar->lineCount(); ++i)
            entries += bar->line(i)->actions();
        return entries;
    }
    QMainWindow window;
    WrappingMenuBar *bar;
    QList<QMenu *> menus;
};

} // namespace

class TestWrappingMenuBar : public QObject {
    Q_OBJECT

private slots:
    void everyEntryStaysOnShow_data();
    void everyEntryStaysOnShow();
    void entriesOnALowerLineWork_data();
    void entriesOnALowerLineWork();
    void entriesAddedAndRemoved();
};

// At 800 the five entries fit on one line and at 150 they do not. At 30 no entry fits, so each
// entry gets a line of its own: five lines.
void TestWrappingMenuBar::everyEntryStaysOnShow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("wide window, one line") << 800 << true;
    QTest::newRow("narrow window, more lines") << 150 << false;
    QTest::newRow("narrower than any entry, one entry a line") << 30 << false;
}

void TestWrappingMenuBar::everyEntryStaysOnShow()
{
    QFETCH(int, width);
    QFETCH(bool, oneLine);
    MenuWindow w;
    w.window.resize(width, 300);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    // The oneLine column only says whether there is exactly one line; the exact count is checked
    // only in the 30-wide row.
    QCOMPARE(w.bar->lineCount() == 1, oneLine);
    if (width < 50)
        QCOMPARE(w.bar->lineCount(), 5);
    // Every entry, in order, on a line, inside the line: no extension button hides any.
    QCOMPARE(w.shownEntries(), w.bar->actions());
    for (int i = 0; i < w.bar->lineCount(); ++i) {
        QMenuBar *line = w.bar->line(i);
        QVERIFY(line->isVisible());
        for (QAction *entry : line->actions())
            QVERIFY2(line->rect().contains(line->actionGeometry(entry)), qPrintable(entry->text()));
        // QMenuBar's extension button for entries that do not fit. It may not exist at all, so
        // either no button or a hidden one passes.
        auto *extension = line->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(!extension || !extension->isVisible());
    }
    // The window gives the bar the height of its lines; the client area starts below it.
    QCOMPARE(w.bar->height(), w.bar->lineCount() * w.bar->line(0)->height());
    // QRect::bottom() is top + height - 1, so ">=" lets the client area touch the bar.
    QVERIFY(w.window.centralWidget()->geometry().top() >= w.bar->geometry().bottom());
}

void TestWrappingMenuBar::entriesOnALowerLineWork_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("click") << false;
    QTest::newRow("access key Alt+H") << true;
}

void TestWrappingMenuBar::entriesOnALowerLineWork()
{
    QFETCH(bool, byKeyboard);
    MenuWindow w;
    w.window.resize(120, 300);
    w.window.show();
    // The window must be active for the Alt+H shortcut. The key goes to the text edit, so it has
    // to reach the menu bar as a shortcut.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QMenu *help = w.menus.last();
    QMenuBar *line = w.bar->line(w.bar->lineCount() - 1);
    QVERIFY(w.bar->lineCount() > 1);
    QVERIFY(line->actions().contains(help->menuAction()));

    if (byKeyboard)
        QTest::keyClick(w.window.centralWidget(), Qt::Key_H, Qt::AltModifier);
    else
        QTest::mouseClick(line, Qt::LeftButton, {}, line->actionGeometry(help->menuAction()).center());
    // Polled, since the popup may open after the click returns. The Help menu being the active
    // popup shows that the entry on the lower line opened its own menu.
    QTRY_COMPARE(QApplication::activePopupWidget(), help);
    help->close();
}

// A rebuild of the entries (as the menu manager does) leaves no line behind.
void TestWrappingMenuBar::entriesAddedAndRemoved()
{
    MenuWindow w;
    w.window.resize(120, 300);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Kept to check that a rebuild at the same width gives the same number of lines.
    const int lines = w.bar->lineCount();
    QVERIFY(lines > 1);
    for (QAction *entry : w.bar->actions())
        w.bar->removeAction(entry);
    // With no entries one empty line remains, not zero, so line(0) stays valid.
    QCOMPARE(w.bar->lineCount(), 1);
    QVERIFY(w.shownEntries().isEmpty());
    for (QMenu *menu : w.menus)
        w.bar->addAction(menu->menuAction());
    QCOMPARE(w.bar->lineCount(), lines);
    QCOMPARE(w.shownEntries(), w.bar->actions());
}

QTEST_MAIN(TestWrappingMenuBar)
#include "tst_wrappingmenubar.moc"
