// SPDX-License-Identifier: MIT
#include "ui/widgets/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

namespace {

// Formats a rectangle as "x,y wxh", so a failed check prints the rectangles it compared.
QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Each placement rule is checked on its own, against a fixed area of 1000 by 700 at (100, 50),
// that is x 100 to 1099 and y 50 to 749, and then through a WindowPlacement on real shown windows.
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

    void opensCentredAtTheRestoredOuterSize_data();
    void opensCentredAtTheRestoredOuterSize();
    void outerBoundsFollowTheWindow();
    void centredOnlyAtTheFirstShow();
    void opensBesideItsOwnerThenWhereItStood();
    void opensAtAStoredPlace();
};

void TestWindowPlacement::centredTopLeftStaysInTheArea_data()
{
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("topLeft");

    // The area is 1000 by 700 at (100, 50).
    QTest::newRow("centred over a larger owner") << QRect(200, 100, 600, 400) << QSize(200, 100) << QPoint(400, 250);
    // The offset (601 - 200) / 2 = 200.5 must come out as 400, like the row above, not 401.
    QTest::newRow("odd difference rounds towards the top left")
        << QRect(200, 100, 601, 401) << QSize(200, 100) << QPoint(400, 250);
    // Centred, the frame would start at (0, -10), so it is clamped to the area's top left corner
    // (100, 50).
    QTest::newRow("owner in the top left corner pushes right and down")
        << QRect(100, 50, 100, 80) << QSize(300, 200) << QPoint(100, 50);
    // Centred, the frame would start at (900, 600) and end at (1200, 800), so it is pulled back to
    // end at (1100, 750).
    QTest::newRow("owner in the bottom right corner pulls left and up")
        << QRect(1000, 650, 100, 100) << QSize(300, 200) << QPoint(800, 550);
    // Centred, x would be 0; the left edge wins over the right, so x is 100. y is still centred:
    // 50 + (700 - 100) / 2 = 350.
    QTest::newRow("frame wider than the area keeps its left edge on it")
        << QRect(100, 50, 1000, 700) << QSize(1200, 100) << QPoint(100, 350);
    // Centred, y would be -50; the top edge wins, so y is 50. x is still centred: 100 + (1000 -
    // 100) / 2 = 550.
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
    // The frame starts where the owner ends, at x = 150 + 400 = 550, with its top at the owner's
    // top, 100.
    QTest::newRow("right of the owner, tops level")
        << QRect(150, 100, 400, 300) << QSize(300, 200) << small << QRect(550, 100, 300, 200);
    // On the right the frame would reach 1300, past 1100, so it goes on the left at 700 - 300 =
    // 400.
    QTest::newRow("no room on the right: on the left")
        << QRect(700, 100, 300, 300) << QSize(300, 200) << small << QRect(400, 100, 300, 200);
    // With its top level at 500 the frame would reach 800, so it slides up to 750 - 300 = 450 and
    // stays beside the owner.
    QTest::newRow("beside, slid up to stay above the bottom")
        << QRect(150, 500, 400, 200) << QSize(300, 300) << small << QRect(550, 450, 300, 300);
    // The right side would reach 1300 and the left side would start at -100, so the frame goes
    // below, at y = 50 + 300 = 350.
    QTest::newRow("no room on either side: below, left edges level")
        << QRect(300, 50, 600, 300) << QSize(400, 300) << small << QRect(300, 350, 400, 300);
    // Below the owner there is no room, as it already ends at 750, so the frame goes above, at 450
    // - 300 = 150.
    QTest::newRow("no room on the sides or below: above")
        << QRect(300, 450, 600, 300) << QSize(400, 300) << small << QRect(300, 150, 400, 300);
    // A wide owner in the middle: whole, the frame fits nowhere beside it.
    QTest::newRow("made lower to fit below")
        << QRect(150, 200, 900, 350) << QSize(800, 300) << QSize(200, 150) << QRect(150, 550, 800, 200);
    // Below the owner there are 200 rows and above it 150, both less than the smallest height of
    // 250. Placed at the bottom, y = 500, the frame covers 50 rows of the owner; above it would
    // cover 100, so it goes below.
    QTest::newRow("not below its smallest: at that, where it covers least")
        << QRect(150, 200, 900, 350) << QSize(800, 300) << QSize(800, 250) << QRect(150, 500, 800, 250);
    // The owner fills the whole area, so every place covers it. The frame takes its smallest size,
    // on the right: x = 1100 - 100 = 1000.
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
    // The outer right edge, 900 + 400 + 4, is past 1100, so the client moves to x = 1100 - 4 - 400
    // = 696.
    QTest::newRow("past the right edge moves left") << QRect(900, 200, 400, 300) << QRect(696, 200, 400, 300);
    // The caption would start at 40 - 24 = 16, above 50, so the client moves down to 50 + 24 = 74.
    QTest::newRow("caption above the area moves down") << QRect(300, 40, 400, 300) << QRect(300, 74, 400, 300);
    // The outer bottom, 600 + 300 + 4, is past 750, so the client moves up to 750 - 4 - 300 = 446.
    QTest::newRow("below the bottom moves up") << QRect(300, 600, 400, 300) << QRect(300, 446, 400, 300);
    // The client is cut to the area less its frame, 1000 - 8 by 700 - 28, with its top left at
    // (100 + 4, 50 + 24).
    QTest::newRow("larger than the area shrinks to it")
        << QRect(545, 30, 1440, 960) << QRect(104, 74, 992, 672);
    // Both axes are clamped on their own: the right edge gives x = 696, and the caption gives y =
    // 74.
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
    // The window starts 100 px short of the area's right edge, at twice the area's width and
    // height. After keepWindowOnScreen all of it must lie inside the area.
    window.setGeometry(area.right() - 100, area.top() + 30, area.width() * 2, area.height() * 2);
    keepWindowOnScreen(&window);
    QVERIFY2(area.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(window.x())
                                                              .arg(window.y())
                                                              .arg(window.width())
                                                              .arg(window.height())));
}

// The outer size a settings file kept comes back as the outer size, frame included, within
// the screen, and the frame stands centred in the screen's available area.
void TestWindowPlacement::opensCentredAtTheRestoredOuterSize_data()
{
    // Both columns are sizes of the outer frame, not of the client.
    QTest::addColumn<QSize>("stored");  // a side below 0: none stored
    QTest::addColumn<QSize>("outer");   // expected; a side below 0: the window's own plus its frame
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    QTest::newRow("both sides") << QSize(420, 310) << QSize(420, 310);
    QTest::newRow("height only") << QSize(-1, 310) << QSize(-1, 310);
    QTest::newRow("none") << QSize(-1, -1) << QSize(-1, -1);
    // A stored size larger than the screen is cut to the primary screen's whole available area.
    QTest::newRow("larger than the screen (closed maximised elsewhere)") << QSize(20000, 20000) << area;
}

void TestWindowPlacement::opensCentredAtTheRestoredOuterSize()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, outer);
    QWidget window;
    window.resize(300, 200);
    auto *placement = new WindowPlacement(&window, WindowPlacement::Opening::CentredOnScreen);
    // The spy lets the test wait until the first placement has been applied, instead of reading
    // the geometry at once after show().
    QSignalSpy settled(placement, &WindowPlacement::firstShowSettled);
    placement->setRestoredOuterSize(stored);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(settled.count(), 1);

    const QRect frame = window.frameGeometry();
    const QMargins margins = placement->frameMargins();
    // Where a side was not stored, the window keeps its own client side of 300 or 200, plus the
    // frame margins that the placement reports.
    const QSize expected(outer.width() >= 0 ? outer.width() : 300 + margins.left() + margins.right(),
                         outer.height() >= 0 ? outer.height() : 200 + margins.top() + margins.bottom());
    QCOMPARE(frame.size(), expected);
    const QRect area = window.screen()->availableGeometry();
    // Comparing left + right with the area's left + right checks the centre without halving; the
    // tolerance of 1 absorbs an odd difference in size.
    QVERIFY2(std::abs((frame.left() + frame.right()) - (area.left() + area.right())) <= 1
                 && std::abs((frame.top() + frame.bottom()) - (area.top() + area.bottom())) <= 1,
             qPrintable(text(frame) + QStringLiteral(" in ") + text(area)));
    // What the settings file keeps at close is what the user sees.
    QCOMPARE(placement->outerBounds(), frame);
}

void TestWindowPlacement::outerBoundsFollowTheWindow()
{
    QWidget window;
    auto *placement = new WindowPlacement(&window, WindowPlacement::Opening::CentredOnScreen);
    placement->setRestoredOuterSize(QSize(400, 300));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Moves the window by (-20, 10) and resizes it to 350 by 250. The checks poll because the
    // window system may apply the geometry later.
    window.setGeometry(QRect(window.geometry().topLeft() + QPoint(-20, 10), QSize(350, 250)));
    QTRY_COMPARE(window.size(), QSize(350, 250));
    QTRY_COMPARE(placement->outerBounds(), window.frameGeometry());
}

// A window hidden and shown again (or restored from the taskbar) stays where the user put it.
void TestWindowPlacement::centredOnlyAtTheFirstShow()
{
    QWidget window;
    window.resize(300, 200);
    auto *placement = new WindowPlacement(&window, WindowPlacement::Opening::CentredOnScreen);
    QSignalSpy settled(placement, &WindowPlacement::firstShowSettled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(settled.count(), 1);
    // The window is moved to a place that centring would not give, 30 and 40 px in from the area's
    // top left corner.
    const QRect moved(window.screen()->availableGeometry().topLeft() + QPoint(30, 40), window.size());
    window.setGeometry(moved);
    QTRY_COMPARE(window.geometry(), moved);
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Shown again, the window keeps the moved place, and the count at one shows that no second
    // first placement ran.
    QCOMPARE(window.geometry(), moved);
    QCOMPARE(settled.count(), 1);
}

// A companion window opens beside its owner the first time, and where it stood (pulled onto
// the screen) after that.
void TestWindowPlacement::opensBesideItsOwnerThenWhereItStood()
{
    QWidget owner;
    const QRect area = owner.screen()->availableGeometry();
    // The owner takes a third of the width and half of the height near the top left, which leaves
    // room on its right for a window a third wide.
    owner.setGeometry(QRect(area.topLeft() + QPoint(10, 30), QSize(area.width() / 3, area.height() / 2)));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWidget window(&owner, Qt::Window);
    window.resize(area.width() / 3, area.height() / 3);
    auto *placement = new WindowPlacement(&window, WindowPlacement::Opening::BesideOwner, &owner);
    // No place exists before the first show; showing the window beside its owner sets one.
    QVERIFY(!placement->hasPlace());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(placement->hasPlace());
    QVERIFY2(!window.frameGeometry().intersects(owner.frameGeometry()),
             qPrintable(text(window.frameGeometry()) + QStringLiteral(" over ") + text(owner.frameGeometry())));
    QVERIFY(area.contains(window.frameGeometry()));

    // Moved half off the screen while hidden: shown again, it is pulled back whole.
    window.hide();
    // While hidden, the window is moved so that half of its width hangs past the area's right
    // edge.
    window.move(area.right() - window.width() / 2, area.top() + 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY2(area.contains(window.frameGeometry()), qPrintable(text(window.frameGeometry())));
    // Only the horizontal overhang is corrected; the vertical place the window was given stays.
    QCOMPARE(window.y(), area.top() + 50);
}

void TestWindowPlacement::opensAtAStoredPlace()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWidget window(&owner, Qt::Window);
    auto *placement = new WindowPlacement(&window, WindowPlacement::Opening::BesideOwner, &owner);
    const QRect area = window.screen()->availableGeometry();
    const QRect stored(area.topLeft() + QPoint(40, 50), QSize(300, 200));
    // The stored rectangle is a client geometry, and the window opens at exactly it.
    placement->setStoredGeometry(stored);
    // An invalid place (none stored) changes nothing.
    placement->setStoredGeometry(QRect());
    // The stored place survives the invalid rectangle, so the window has a place even before its
    // first show.
    QVERIFY(placement->hasPlace());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), stored);
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
