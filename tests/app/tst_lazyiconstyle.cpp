// SPDX-License-Identifier: MIT
// The application style makes the bars' extension icon when it is drawn: building menu
// bars and toolbars loads no image-format plugin, and the icon drawn is the base style's.
#include "app/lazyiconstyle.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>

namespace {

// Whether an image-format plugin is mapped into this process (Linux: /proc/self/maps).
bool imageFormatPluginLoaded()
{
    // Every shared library mapped into the process appears in this file with its full path, and Qt
    // keeps its image-format plugins under an "imageformats" directory; when the file cannot be
    // opened the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Converts to one pixel format so that two icons compare pixel by pixel whatever format each
// pixmap was made in; the size is logical and the ratio scales the device pixels.
QImage drawn(const QIcon &icon, QSize size, qreal dpr)
{
    return icon.pixmap(size, dpr).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestLazyIconStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void barsLoadNoImagePlugin();
    void drawsTheBaseStylesIcon_data();
    void drawsTheBaseStylesIcon();
};

void TestLazyIconStyle::initTestCase()
{
    // Set before any slot runs, so every widget the tests build uses this style.
    QApplication::setStyle(new LazyIconStyle);
}

// Run first, before anything in this process reads an image file.
void TestLazyIconStyle::barsLoadNoImagePlugin()
{
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        QSKIP("needs /proc/self/maps");
    // The baseline: had a plugin already been mapped, the check after the bars are shown would
    // prove nothing.
    QVERIFY(!imageFormatPluginLoaded());
    QMainWindow window;
    auto *menus = new QMenuBar(&window);
    menus->addMenu(QStringLiteral("&File"));
    window.setMenuBar(menus);
    window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Add"));
    window.show();
    // Waiting until the window is exposed makes the bars lay out and paint, extension button
    // included, so any icon loading has happened before the second check.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!imageFormatPluginLoaded());
}

void TestLazyIconStyle::drawsTheBaseStylesIcon_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("horizontal, left to right") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight << 1.0;
    QTest::newRow("horizontal, right to left") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::RightToLeft << 1.0;
    QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton << Qt::LeftToRight << 1.0;
    QTest::newRow("horizontal, double density") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight
                                                << 2.0;
}

void TestLazyIconStyle::drawsTheBaseStylesIcon()
{
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(qreal, dpr);
    // The style is expected to be a QProxyStyle; otherwise the cast gives null and QVERIFY ends
    // the row.
    const auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    QStyleOption option;
    // The direction reaches both styles, so the right-to-left row compares against the base
    // style's icon for that direction.
    option.direction = direction;
    const QIcon lazy = style->standardIcon(which, &option);
    const QIcon base = style->baseStyle()->standardIcon(which, &option);
    QVERIFY(!lazy.isNull());
    QVERIFY(!base.isNull());
    // An icon may hold a different pixmap for each size, so several sizes are compared, each at
    // the row's device pixel ratio.
    for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(24, 24)}) {
        const QImage expected = drawn(base, size, dpr);
        QVERIFY(!expected.isNull());
        QCOMPARE(drawn(lazy, size, dpr), expected);
    }
}

QTEST_MAIN(TestLazyIconStyle)
#include "tst_lazyiconstyle.moc"
