// SPDX-License-Identifier: MIT
// The chart view driven with the wheel, the mouse and the keyboard.

#include "support/systemregionalsettings.h"
#include "tests/widgets/visualorder.h"
#include "ui/chart/axisticks.h"
#include "ui/chart/chartlayer.h"
#include "ui/chart/chartmapping.h"
#include "ui/chart/chartview.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr double kJan1 = 38718;

// A layer that fills a known extent and names each value on the right.
class BoxLayer : public ChartLayer {
public:
    void paint(QPainter &painter, const ChartMapping &mapping, const QPalette &) const override
    {
        painter.fillRect(QRectF(mapping.map(m_extent.left(), m_extent.bottom()),
                                mapping.map(m_extent.right(), m_extent.top())),
                         Qt::red);
    }
    QRectF extent() const override { return m_extent; }
    QString secondaryLabel(double value) const override { return QString::number(value * 10); }
    QRectF m_extent{kJan1, 2, 1, 3}; // a day from 1 January, values 2 to 5
};

} // namespace

class TestChartView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void homeFitsTheExtentWithAMargin();
    void homeWorksAfterAClickOrAWheelOnThePlot_data();
    void homeWorksAfterAClickOrAWheelOnThePlot();
    void wheelZoomsTheTimeAroundTheCursor_data();
    void wheelZoomsTheTimeAroundTheCursor();
    void dragPansBothAxes();
    void mouseOverThePlotReportsMomentAndValue();
    void standingMouseIsReportedAfterHome();
    void visibleRangeIsAProperty();
    void visibleRangeReadsMomentsAsTheCoreDoes_data();
    void visibleRangeReadsMomentsAsTheCoreDoes();
    void paintsTheLayerInsideThePlot();
    void followsThePaletteCrispAtAnyPixelRatio_data();
    void followsThePaletteCrispAtAnyPixelRatio();
    void timeTicksReadAsTheRegionReadsThem_data();
    void timeTicksReadAsTheRegionReadsThem();

private:
    std::unique_ptr<ChartView> view;
    BoxLayer layer;
};

void TestChartView::init()
{
    view = std::make_unique<ChartView>();
    view->resize(800, 500);
    view->setLayer(&layer);
    view->setVisibleRange(kJan1, kJan1 + 2, 0, 10);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void TestChartView::homeFitsTheExtentWithAMargin()
{
    QSignalSpy changed(view.get(), &ChartView::visibleRangeChanged);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Home);
    QCOMPARE(changed.count(), 1);
    // Six hundredths of the extent on each side.
    QCOMPARE(view->timeFrom(), kJan1 - 0.06);
    QCOMPARE(view->timeTo(), kJan1 + 1.06);
    QCOMPARE(view->valueLow(), 2 - 0.18);
    QCOMPARE(view->valueHigh(), 5 + 0.18);
}

// The keys go elsewhere until the user touches the chart: a click or a turn of the wheel
// on the plot is enough for Home.
void TestChartView::homeWorksAfterAClickOrAWheelOnThePlot_data()
{
    QTest::addColumn<bool>("wheel");
    QTest::newRow("click") << false;
    QTest::newRow("wheel") << true;
}

void TestChartView::homeWorksAfterAClickOrAWheelOnThePlot()
{
    QFETCH(bool, wheel);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *chart = new ChartView(&window);
    layout->addWidget(other);
    layout->addWidget(chart);
    chart->setLayer(&layer);
    chart->setVisibleRange(kJan1, kJan1 + 2, 0, 10);
    window.resize(800, 560);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QCOMPARE(QApplication::focusWidget(), other);

    const QPoint middle = chart->mapping(QRectF(chart->rect())).plot().center().toPoint();
    if (wheel) {
        QWheelEvent event(middle, chart->mapToGlobal(QPointF(middle)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &event);
    } else {
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, middle);
    }
    QCOMPARE(QApplication::focusWidget(), chart);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(chart->timeFrom(), kJan1 - 0.06);
    QCOMPARE(chart->valueHigh(), 5 + 0.18);
}

void TestChartView::wheelZoomsTheTimeAroundTheCursor_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("spanFactor");
    QTest::newRow("one notch forward zooms in") << 120 << 1 / 1.25;
    QTest::newRow("two notches back zoom out") << -240 << 1.25 * 1.25;
}

void TestChartView::wheelZoomsTheTimeAroundTheCursor()
{
    QFETCH(int, delta);
    QFETCH(double, spanFactor);
    const ChartMapping before = view->mapping(QRectF(view->rect()));
    const QPointF cursor(before.plot().left() + 0.3 * before.plot().width(), before.plot().center().y());
    QWheelEvent wheel(cursor, view->mapToGlobal(cursor), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &wheel);
    const ChartMapping after = view->mapping(QRectF(view->rect()));
    QVERIFY(qAbs(after.timeAt(cursor.x()) - before.timeAt(cursor.x())) < 1e-9);
    QVERIFY(qAbs((after.timeTo() - after.timeFrom()) - 2 * spanFactor) < 1e-9);
    // Only the time axis zooms.
    QCOMPARE(after.valueLow(), 0.0);
    QCOMPARE(after.valueHigh(), 10.0);
}

void TestChartView::dragPansBothAxes()
{
    const ChartMapping before = view->mapping(QRectF(view->rect()));
    const QPoint start = before.plot().center().toPoint();
    const QPointF grabbed(before.timeAt(start.x()), before.valueAt(start.y()));
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, start);
    QSignalSpy hovered(view.get(), &ChartView::hovered);
    QTest::mouseMove(view.get(), start + QPoint(60, -30));
    QTest::mouseMove(view.get(), start + QPoint(120, 40));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(120, 40));
    // The read-out hears of each move once, and what it hears is the grabbed point.
    if (view->underMouse()) {
        QCOMPARE(hovered.count(), 2);
        QVERIFY(qAbs(hovered.last().at(0).toDouble() - grabbed.x()) < 1e-9);
    }
    // What was under the mouse is under it again.
    const ChartMapping after = view->mapping(QRectF(view->rect()));
    QVERIFY(qAbs(after.x(grabbed.x()) - (start.x() + 120)) < 1e-6);
    QVERIFY(qAbs(after.y(grabbed.y()) - (start.y() + 40)) < 1e-6);
}

void TestChartView::mouseOverThePlotReportsMomentAndValue()
{
    QSignalSpy hovered(view.get(), &ChartView::hovered);
    QSignalSpy left(view.get(), &ChartView::hoverLeft);
    const ChartMapping map = view->mapping(QRectF(view->rect()));
    QTest::mouseMove(view.get(), map.map(kJan1 + 0.5, 5).toPoint());
    QVERIFY(!hovered.isEmpty());
    QVERIFY(qAbs(hovered.last().at(0).toDouble() - (kJan1 + 0.5)) < 2 * 2.0 / map.plot().width());
    QVERIFY(qAbs(hovered.last().at(1).toDouble() - 5) < 2 * 10 / map.plot().height());
    QTest::mouseMove(view.get(), QPoint(2, 2));
    QVERIFY(!left.isEmpty());
}

// Home (or a new range) under a mouse that stands still: the read-out follows at once, not
// only at the next move.
void TestChartView::standingMouseIsReportedAfterHome()
{
    const ChartMapping before = view->mapping(QRectF(view->rect()));
    const QPoint at = before.map(kJan1 + 0.5, 5).toPoint();
    QTest::mouseMove(view.get(), at);
    if (!view->underMouse())
        QSKIP("this platform does not tell the widget that the mouse is over it");
    QSignalSpy hovered(view.get(), &ChartView::hovered);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Home);
    QVERIFY(!hovered.isEmpty());
    const ChartMapping after = view->mapping(QRectF(view->rect()));
    QCOMPARE(hovered.last().at(0).toDouble(), after.timeAt(at.x()));
    QCOMPARE(hovered.last().at(1).toDouble(), after.valueAt(at.y()));
}

void TestChartView::visibleRangeIsAProperty()
{
    QSignalSpy changed(view.get(), &ChartView::visibleRangeChanged);
    QVERIFY(view->setProperty("visibleFrom", QDateTime(QDate(2006, 1, 1), QTime(12, 0), Qt::UTC)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view->timeFrom(), kJan1 + 0.5);
    QCOMPARE(view->property("visibleTo").toDateTime(), QDateTime(QDate(2006, 1, 3), QTime(0, 0), Qt::UTC));
}

// The property's date-time of a day count is the one the axis labels show: before day 0
// the whole days count toward zero and the time of day is the fraction's size.
void TestChartView::visibleRangeReadsMomentsAsTheCoreDoes_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("a working day") << kJan1 + 0.5 << QDateTime(QDate(2006, 1, 1), QTime(12, 0), Qt::UTC);
    QTest::newRow("day 0") << 0.25 << QDateTime(QDate(1899, 12, 30), QTime(6, 0), Qt::UTC);
    QTest::newRow("the day before, morning") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC);
    QTest::newRow("the day before, evening") << -1.75 << QDateTime(QDate(1899, 12, 29), QTime(18, 0), Qt::UTC);
    QTest::newRow("a century before") << -36524.5 << QDateTime(QDate(1799, 12, 30), QTime(12, 0), Qt::UTC);
}

void TestChartView::visibleRangeReadsMomentsAsTheCoreDoes()
{
    QFETCH(double, days);
    QFETCH(QDateTime, moment);
    QCOMPARE(ChartView::toDateTime(days), moment);
    QCOMPARE(ChartView::toDays(moment), days);
    view->setVisibleRange(days - 10, days + 10, 0, 1);
    QVERIFY(view->setProperty("visibleFrom", moment));
    QCOMPARE(view->timeFrom(), days);
    QCOMPARE(view->property("visibleFrom").toDateTime(), moment);
}

void TestChartView::paintsTheLayerInsideThePlot()
{
    view->fitToContent();
    QImage image(800, 500, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view->paint(painter, QRectF(0, 0, 800, 500), view->palette());
    painter.end();
    const ChartMapping map = view->mapping(QRectF(0, 0, 800, 500));
    QCOMPARE(image.pixelColor(map.map(kJan1 + 0.5, 3.5).toPoint()), QColor(Qt::red));
    QVERIFY(image.pixelColor(map.map(kJan1 - 0.03, 3.5).toPoint()) != QColor(Qt::red));
}

void TestChartView::followsThePaletteCrispAtAnyPixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light at 1x") << qreal(1) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark at 2x") << qreal(2) << QColor(30, 30, 30) << QColor(230, 230, 230);
    QTest::newRow("dark at 1.5x") << qreal(1.5) << QColor(30, 30, 30) << QColor(230, 230, 230);
}

void TestChartView::followsThePaletteCrispAtAnyPixelRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    view->setLayer(nullptr);
    QImage image((QSizeF(800, 500) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    view->paint(painter, QRectF(0, 0, 800, 500), palette);
    painter.end();
    // The plot's left edge is one logical pixel of the text colour: at a whole ratio, whole
    // device pixels of full colour and nothing half-blended beside them.
    const ChartMapping map = view->mapping(QRectF(0, 0, 800, 500));
    const int y = int(map.plot().center().y() * ratio) + 3;
    int full = 0, blended = 0;
    for (int x = int((map.plot().left() - 3) * ratio); x <= int((map.plot().left() + 3) * ratio); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c == text)
            ++full;
        else if (c != base)
            ++blended;
    }
    // At a fractional ratio a one-pixel line cannot fill whole device pixels: one is full,
    // its neighbour blended.
    const bool whole = ratio == std::floor(ratio);
    QCOMPARE(full, int(std::floor(ratio)));
    QVERIFY2(blended <= (whole ? 0 : 2), qPrintable(QString::number(blended)));
    // Inside the plot, away from the grid: the palette's base.
    QCOMPARE(image.pixelColor(int((map.plot().left() + 3) * ratio), y), base);
}

void TestChartView::timeTicksReadAsTheRegionReadsThem_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("dateForm"); // the ASCII characters of a date seen from left to right

    // Arabic reads its day-first date from the right: the year stands at the left.
    QTest::newRow("Arabic") << "ar_EG" << "yyyy/M/d";
    QTest::newRow("Hebrew") << "he_IL" << "d.M.yyyy";
    QTest::newRow("English") << "en_US" << "M/d/yy";
}

// Day ticks, and the date under the first hour tick, as a reader of the region reads them.
void TestChartView::timeTicksReadAsTheRegionReadsThem()
{
    QFETCH(QString, locale);
    QFETCH(QString, dateForm);
    const kestrun::RegionalSettings settings = regionalSettingsFromLocale(QLocale(locale));
    const auto seen = [&](double day) { return QDate(1899, 12, 30).addDays(qint64(day)).toString(dateForm); };

    const std::vector<AxisTick> days = timeTicks(kJan1 + 8, kJan1 + 20, 800, 60, settings);
    QVERIFY(days.size() >= 3);
    for (const AxisTick &tick : days)
        QCOMPARE(visualorder::visualOrder(tick.label), seen(tick.value));

    const std::vector<AxisTick> hours = timeTicks(kJan1 + 8, kJan1 + 8.5, 800, 60, settings);
    QVERIFY(!hours.empty());
    QCOMPARE(visualorder::visualOrder(hours.front().secondLabel), seen(hours.front().value));
}

QTEST_MAIN(TestChartView)
#include "tst_chartview.moc"
