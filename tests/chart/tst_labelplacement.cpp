// SPDX-License-Identifier: MIT
// Where a point's label stands: inside the plot, clear of the lines drawn there when it
// can.
#include "ui/chart/labelplacement.h"

#include <QtTest>

class TestLabelPlacement : public QObject {
    Q_OBJECT

private slots:
    void polylineCrosses_data();
    void polylineCrosses();
    void labelBox_data();
    void labelBox();
};

namespace {

const QRectF kPlot(0, 0, 400, 300);
const QSizeF kSize(100, 20);
constexpr double kGap = 5;

} // namespace

void TestLabelPlacement::polylineCrosses_data()
{
    QTest::addColumn<QPolygonF>("line");
    QTest::addColumn<bool>("crosses");

    // The rectangle is (100, 100) to (200, 150).
    QTest::newRow("through it, both ends outside") << QPolygonF{{50, 50}, {250, 200}} << true;
    QTest::newRow("one end inside") << QPolygonF{{0, 0}, {150, 120}} << true;
    QTest::newRow("along its top edge") << QPolygonF{{0, 100}, {300, 100}} << true;
    QTest::newRow("a later segment through it") << QPolygonF{{0, 0}, {0, 125}, {300, 125}} << true;
    QTest::newRow("past a corner") << QPolygonF{{150, 0}, {250, 120}} << false;
    QTest::newRow("above it") << QPolygonF{{0, 90}, {300, 90}} << false;
    QTest::newRow("a single point") << QPolygonF{{150, 125}} << false;
}

void TestLabelPlacement::polylineCrosses()
{
    QFETCH(QPolygonF, line);
    QFETCH(bool, crosses);
    QCOMPARE(::polylineCrosses(line, QRectF(100, 100, 100, 50)), crosses);
}

void TestLabelPlacement::labelBox_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPolygonF>("line"); // the laying line; the label keeps off it
    QTest::addColumn<QPointF>("topLeft");

    const QPolygonF none;
    QTest::newRow("above right when free") << QPointF(200, 150) << none << QPointF(205, 125);
    QTest::newRow("above left at the right edge") << QPointF(380, 150) << none << QPointF(275, 125);
    QTest::newRow("below right at the top edge") << QPointF(200, 10) << none << QPointF(205, 15);
    // A line going on up to the right: the label goes above left.
    QTest::newRow("line up to the right: above left")
        << QPointF(200, 150) << QPolygonF{{200, 150}, {400, 0}} << QPointF(95, 125);
    // A line through both upper corners: below right.
    QTest::newRow("line across the upper corners: below right")
        << QPointF(200, 150) << QPolygonF{{0, 135}, {400, 135}} << QPointF(205, 155);
    // A prediction fitted into the top right corner, its laying line coming in from the
    // lower left: no corner inside the plot is clear, so the first inside is taken.
    QTest::newRow("top right corner, line from the lower left")
        << QPointF(380, 10) << QPolygonF{{0, 300}, {380, 10}} << QPointF(275, 15);
}

void TestLabelPlacement::labelBox()
{
    QFETCH(QPointF, point);
    QFETCH(QPolygonF, line);
    QFETCH(QPointF, topLeft);
    const QRectF box =
        ::labelBox(point, kGap, kSize, kPlot, [&](const QRectF &r) { return !::polylineCrosses(line, r); });
    QCOMPARE(box.topLeft(), topLeft);
    QCOMPARE(box.size(), kSize);
}

QTEST_MAIN(TestLabelPlacement)
#include "tst_labelplacement.moc"
