// SPDX-License-Identifier: MIT
// The main window's menu bar in a narrow window: View and Help wrap onto a line of their
// own instead of going behind an extension button.
#include "mainformfixture.h"

#include "ui/bars/barmanager.h"

#include <QMenu>
#include <QToolButton>

class TestMainMenuBar : public QObject {
    Q_OBJECT

private slots:
    void narrowWindowWrapsTheMenuBar();
};

void TestMainMenuBar::narrowWindowWrapsTheMenuBar()
{
    MainFormFixture f;
    QVERIFY(f.start());
    WrappingMenuBar *bar = f.form->barManager()->menuBar();
    QCOMPARE(bar->lineCount(), 1);

    f.form->resize(150, f.form->height());
    QTRY_VERIFY(bar->lineCount() > 1);
    QStringList shown;
    for (int i = 0; i < bar->lineCount(); ++i) {
        QMenuBar *line = bar->line(i);
        auto *extension = line->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(!extension || !extension->isVisible());
        for (QAction *entry : line->actions()) {
            QVERIFY(line->rect().contains(line->actionGeometry(entry)));
            shown << entry->text();
        }
    }
    QCOMPARE(shown, (QStringList{"&File", "&Predict", "&Report", "&View", "&Help"}));

    // Alt+H opens the Help menu from its lower line.
    QTest::keyClick(f.input(), Qt::Key_H, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&Help"));
    menu->close();
}

QTEST_MAIN(TestMainMenuBar)
#include "tst_mainmenubar.moc"
