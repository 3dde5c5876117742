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

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
