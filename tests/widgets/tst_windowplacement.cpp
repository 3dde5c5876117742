// SPDX-License-Identifier: MIT
#include "ui/widgets/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void centredTopLeftStaysInTheArea_data();
    void centredTopLeftStaysInTheArea();
    void windowWithoutOwnerIsCentredInTheAvailableArea();
    void windowOverAHiddenOwnerIsCentredOnTheScreen();
    void besideFramePrefersTheSides_data();
    void besideFramePrefersTheSides();
    void keptWithinShrinksAndMovesIntoTheArea_data();
    void keptWithinShrinksAndMovesIntoTheArea();
    void storedWindowLargerThanTheScreenIsKeptOnIt();
};

void TestWindowPlacement::centredTopLeftStaysInTheArea_data()
{
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("topLeft");

    // The area is 1000 by 700 at (100, 50).
    QTest::newRow("centred over a larger owner") << QRect(200, 100, 600, 400) << QSize(200, 100) << QPoint(400, 250);
    QTest::newRow("odd difference rounds towards the top left")
        << QRect(200, 100, 601, 401) << QSize(200, 100) << QPoint(400, 250);
    QTest::newRow("owner in the top left corner pushes right and down")
        << QRect(100, 50, 100, 80) << QSize(300, 200) << QPoint(100, 50);
    QTest::newRow("owner in the bottom right corner pulls left and up")
        << QRect(1000, 650, 100, 100) << QSize(300, 200) << QPoint(800, 550);
    QTest::newRow("frame wider than the area keeps its left edge on it")
        << QRect(100, 50, 1000, 700) << QSize(1200, 100) << QPoint(100, 350);
    QTest::newRow("frame taller than the area keeps its top edge on it")
        << QRect(100, 50, 1000, 700) << QSize(100, 900) << QPoint(550, 50);
}

void TestWindowPlacement::centredTopLeftStaysInTheArea()
{
    QFETCH(QRect, over);
    QFETCH(QSize, frame);
    QFETCH(QPoint, topLeft);
    QCOMPARE(centredTopLeft(over, frame, QRect(100, 50, 1000, 700)), topLeft);
}

void TestWindowPlacement::windowWithoutOwnerIsCentredInTheAvailableArea()
{
    QWidget window;
    window.resize(300, 200);
    centreWindow(&window);
    const QRect area = window.screen()->availableGeometry();
    QCOMPARE(window.geometry().center(), area.center());
}

void TestWindowPlacement::windowOverAHiddenOwnerIsCentredOnTheScreen()
{
    QWidget owner;
    owner.setGeometry(10, 10, 100, 100);
    QWidget window;
    window.resize(300, 200);
    centreWindow(&window, &owner);
    QCOMPARE(window.geometry().center(), window.screen()->availableGeometry().center());
}

void TestWindowPlacement::besideFramePrefersTheSides_data()
{
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("smallest");
    QTest::addColumn<QRect>("placed");

    // The area is 1000 by 700 at (100, 50).
    const QSize small(100, 100);
    QTest::newRow("right of the owner, tops level")
        << QRect(150, 100, 400, 300) << QSize(300, 200) << small << QRect(550, 100, 300, 200);
    QTest::newRow("no room on the right: on the left")
        << QRect(700, 100, 300, 300) << QSize(300, 200) << small << QRect(400, 100, 300, 200);
    QTest::newRow("beside, slid up to stay above the bottom")
        << QRect(150, 500, 400, 200) << QSize(300, 300) << small << QRect(550, 450, 300, 300);
    QTest::newRow("no room on either side: below, left edges level")
        << QRect(300, 50, 600, 300) << QSize(400, 300) << small << QRect(300, 350, 400, 300);
    QTest::newRow("no room on the sides or below: above")
        << QRect(300, 450, 600, 300) << QSize(400, 300) << small << QRect(300, 150, 400, 300);
    // A wide owner in the middle: whole, the frame fits nowhere beside it.
    QTest::newRow("made lower to fit below")
        << QRect(150, 200, 900, 350) << QSize(800, 300) << QSize(200, 150) << QRect(150, 550, 800, 200);
    QTest::newRow("not below its smallest: at that, where it covers least")
        << QRect(150, 200, 900, 350) << QSize(800, 300) << QSize(800, 250) << QRect(150, 500, 800, 250);
    QTest::newRow("room nowhere, all covered alike: at its smallest, the right")
        << QRect(100, 50, 1000, 700) << QSize(400, 300) << small << QRect(1000, 50, 100, 100);
}

void TestWindowPlacement::besideFramePrefersTheSides()
{
    QFETCH(QRect, over);
    QFETCH(QSize, frame);
    QFETCH(QSize, smallest);
    QFETCH(QRect, placed);
    QCOMPARE(besideFrame(over, frame, smallest, QRect(100, 50, 1000, 700)), placed);
}

void TestWindowPlacement::keptWithinShrinksAndMovesIntoTheArea_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QRect>("kept");

    // The area is 1000 by 700 at (100, 50); the frame 4 px at the sides, 24 on top.
    QTest::newRow("inside stays") << QRect(300, 200, 400, 300) << QRect(300, 200, 400, 300);
    QTest::newRow("past the right edge moves left") << QRect(900, 200, 400, 300) << QRect(696, 200, 400, 300);
    QTest::newRow("caption above the area moves down") << QRect(300, 40, 400, 300) << QRect(300, 74, 400, 300);
    QTest::newRow("below the bottom moves up") << QRect(300, 600, 400, 300) << QRect(300, 446, 400, 300);
    QTest::newRow("larger than the area shrinks to it")
        << QRect(545, 30, 1440, 960) << QRect(104, 74, 992, 672);
    QTest::newRow("far off the screen comes back") << QRect(99999, -5000, 400, 300) << QRect(696, 74, 400, 300);
}

void TestWindowPlacement::keptWithinShrinksAndMovesIntoTheArea()
{
    QFETCH(QRect, client);
    QFETCH(QRect, kept);
    QCOMPARE(keptWithin(client, QMargins(4, 24, 4, 4), QRect(100, 50, 1000, 700)), kept);
}

// A window stored at a place and size from a larger screen (or another scale factor)
// comes back whole on this one.
void TestWindowPlacement::storedWindowLargerThanTheScreenIsKeptOnIt()
{
    QWidget window;
    const QRect area = window.screen()->availableGeometry();
    window.setGeometry(area.right() - 100, area.top() + 30, area.width() * 2, area.height() * 2);
    keepWindowOnScreen(&window);
    QVERIFY2(area.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(window.x())
                                                              .arg(window.y())
                                                              .arg(window.width())
                                                              .arg(window.height())));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
