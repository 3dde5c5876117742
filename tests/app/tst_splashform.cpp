// SPDX-License-Identifier: MIT
#include "app/splashform.h"

#include <QApplication>

#include <cstdlib>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>

class TestSplashForm : public QObject {
    Q_OBJECT

private slots:
    void design();
    void closesAndFreesItselfAfterThreeSeconds();
    void theMainWindowTakesInputMeanwhile();
};

void TestSplashForm::design()
{
    SplashForm splash;
    // A fixed size; the check at 207 relies on it.
    QCOMPARE(splash.size(), QSize(256, 253));
    const Qt::WindowFlags flags = splash.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!splash.isModal());
    QVERIFY(splash.testAttribute(Qt::WA_DeleteOnClose));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offCentre = splash.geometry().center() - screen.center();
    // One pixel of slack absorbs the rounding in QRect::center() for even widths and heights.
    QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1, "centred on the screen");
    QVERIFY(splash.x() >= screen.left() && splash.y() >= screen.top());

    // The picture fills the window; it is not the plain window colour.
    splash.show();
    const QImage shot = splash.grab().toImage();
    // The point (128, 60) lies inside the 256×253 window; the window colour there would mean the
    // picture was not drawn.
    QVERIFY(shot.pixelColor(128, 60) != splash.palette().color(QPalette::Window));
}

void TestSplashForm::closesAndFreesItselfAfterThreeSeconds()
{
    QPointer<SplashForm> splash = new SplashForm;
    splash->show();
    // Half a second before the display time runs out the splash must still be up; then within two
    // more seconds it must close and, being WA_DeleteOnClose, be deleted, which nulls the
    // QPointer.
    QTest::qWait(SplashForm::kDisplayMilliseconds - 500);
    QVERIFY(splash && splash->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 2000);
}

void TestSplashForm::theMainWindowTakesInputMeanwhile()
{
    QPointer<SplashForm> splash = new SplashForm;
    splash->show();
    QMainWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // No active modal widget: the splash does not hold input away from the main window.
    QVERIFY(!QApplication::activeModalWidget());
    delete splash;
}

QTEST_MAIN(TestSplashForm)
#include "tst_splashform.moc"
