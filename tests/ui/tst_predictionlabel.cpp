// SPDX-License-Identifier: MIT
// Where the predicted point's label stands: inside the plot, clear of the lines when it can.
#include "ui/main/predictionchart.h"

#include <QtTest>

class TestPredictionLabel : public QObject {
    Q_OBJECT

private slots:
    void labelBox_data();
    void labelBox();
};

namespace {

const QRectF kPlot(0, 0, 400, 300);
const QSizeF kSize(100, 20);
constexpr double kGap = 5;

} // namespace

void TestPredictionLabel::labelBox_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRectF>("blocked"); // what the lines cover; the label must keep off it
    QTest::addColumn<QPointF>("topLeft");

    const QRectF nothing;
    QTest::newRow("above right when free") << QPointF(200, 150) << nothing << QPointF(205, 125);
    QTest::newRow("above left at the right edge") << QPointF(380, 150) << nothing << QPointF(275, 125);
    QTest::newRow("below right at the top edge") << QPointF(200, 10) << nothing << QPointF(205, 15);
    // A prediction fitted into the top right corner, its laying line coming in from the
    // lower left: the label cannot stand clear, so it takes the first corner inside.
    QTest::newRow("top right corner, line from the lower left")
        << QPointF(380, 10) << QRectF(200, 10, 180, 200) << QPointF(275, 15);
    // A line coming in from the lower left leaves the upper left free.
    QTest::newRow("line from the lower left: above left")
        << QPointF(380, 150) << QRectF(200, 150, 180, 150) << QPointF(275, 125);
    // A line across the whole upper half: the label goes below.
    QTest::newRow("line across the upper half: below right")
        << QPointF(200, 150) << QRectF(0, 0, 400, 150) << QPointF(205, 155);
}

void TestPredictionLabel::labelBox()
{
    QFETCH(QPointF, point);
    QFETCH(QRectF, blocked);
    QFETCH(QPointF, topLeft);
    const QRectF box =
        ::labelBox(point, kGap, kSize, kPlot, [&](const QRectF &r) { return blocked.isNull() || !r.intersects(blocked); });
    QCOMPARE(box.topLeft(), topLeft);
    QCOMPARE(box.size(), kSize);
}

QTEST_APPLESS_MAIN(TestPredictionLabel)
#include "tst_predictionlabel.moc"
