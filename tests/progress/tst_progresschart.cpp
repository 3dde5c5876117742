// SPDX-License-Identifier: MIT
// The project's layer of the time-distance chart, rendered offscreen: where the as-built
// line and its markers, the plans, the milestones, the ahead-or-behind figure and the
// legend land, and that without a project the chart is the prediction's alone.

#include "progressfixture.h"

#include "core/planpath.h"
#include "ui/chart/chartlayerstack.h"
#include "ui/chart/chartmapping.h"
#include "ui/chart/chartview.h"
#include "ui/progress/progresschart.h"
#include "tests/chart/svgpoints.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

const QRectF kPicture(0, 0, 800, 500);

QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, Qt::blue);
    return palette;
}

// A line from the first moment and value to the second, standing in for the prediction.
class LineLayer : public ChartLayer {
public:
    LineLayer(QPointF from, QPointF to) : m_from(from), m_to(to) {}
    void paint(QPainter &painter, const ChartMapping &mapping, const QPalette &palette) const override
    {
        painter.setPen(QPen(palette.color(QPalette::Text), 2));
        painter.drawLine(mapping.map(m_from.x(), m_from.y()), mapping.map(m_to.x(), m_to.y()));
    }
    QRectF extent() const override { return QRectF(m_from, m_to).normalized(); }

private:
    QPointF m_from, m_to;
};

QImage render(const ChartView &view)
{
    QImage image(kPicture.size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    view.paint(painter, kPicture, testPalette());
    return image;
}

// How many pixels of the colour lie within `radius` of a point.
int pixelsAround(const QImage &image, QPointF at, const QColor &colour, int radius)
{
    int count = 0;
    for (int y = int(at.y()) - radius; y <= int(at.y()) + radius; ++y)
        for (int x = int(at.x()) - radius; x <= int(at.x()) + radius; ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour)
                ++count;
    return count;
}

// How many pixels in the rectangle have the colour, or one within `tolerance` in each
// channel (antialiased text has few pixels of its exact colour).
int pixelsIn(const QImage &image, const QRect &rect, const QColor &colour, int tolerance = 0)
{
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

constexpr int kText = 40; // the tolerance for text

} // namespace

class TestProgressChart : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pictureOfTheProject();
    void layersLandWhereTheyBelong();
    void fallingKpsLeaveTheTopFree();
    void svgKeepsEverythingInsideThePlot();
    void withoutAProjectTheChartIsUnchanged();

private:
    // Four shifts to KP 12.375 on 4 May 18:00; the plan at 30 minutes a joint from the
    // crew's start, an earlier one at 40; a crossing passed at KP 11, a river ahead at
    // KP 12.6 and the end of the section at KP 40.
    void project(kestrun::LayingDirection direction = kestrun::LayingDirection::Increasing);

    std::unique_ptr<ProgressFixture> f;
};

void TestProgressChart::init()
{
    f = std::make_unique<ProgressFixture>();
}

void TestProgressChart::cleanup()
{
    f.reset();
}

void TestProgressChart::project(kestrun::LayingDirection direction)
{
    f->session = std::make_unique<ProjectSession>();
    f->session->create(f->projectPath(), crewStart(direction));
    const double sign = direction == kestrun::LayingDirection::Increasing ? 1 : -1;
    const double joints[] = {40, 50, 60, 40};
    for (int day = 1; day <= 4; ++day) {
        kestrun::ProgressEntry entry;
        entry.date = may(day);
        entry.time = kestrun::encodeTime(18, 0, 0);
        entry.joints = joints[day - 1];
        f->session->addEntry(entry);
    }
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.BaselineDate = may(1);
    p.BaselineTime = kestrun::encodeTime(6, 0, 0);
    p.BaselineKp = 10;
    p.BaselineFj = 1000;
    p.BeadingTime = 40;
    p.DelayHours = 0;
    f->session->setParameters(p, {});
    f->session->setPlan(may(1));
    p.BeadingTime = 30;
    f->session->setParameters(p, {});
    f->session->setPlan(may(2));
    f->session->addMilestone({"Road", 10 + sign * 1, kestrun::MilestoneKind::Crossing, {}});
    f->session->addMilestone({"River", 10 + sign * 2.6, kestrun::MilestoneKind::Crossing, {}});
    f->session->addMilestone({"Section end", 10 + sign * 30, kestrun::MilestoneKind::TestSectionEnd, {}});
}

void TestProgressChart::pictureOfTheProject()
{
    project();
    const ProgressPicture picture = progressPictureOf(*f->session, may(6), f->settings);
    // The start, then the four entries.
    QCOMPARE(picture.asBuilt.size(), 5);
    QCOMPARE(picture.asBuilt.front(), QPointF(may(1, 6), 10));
    QCOMPARE(picture.asBuilt.back(), QPointF(may(4, 18), 12.375));
    // The plans as the core draws them, to 6 May.
    const auto path = kestrun::planPath(*f->session->plan(), kestrun::LayingDirection::Increasing, may(6));
    QCOMPARE(picture.plan.size(), qsizetype(path.size()));
    QCOMPARE(picture.plan.back(), QPointF(path.back().first, path.back().second));
    QCOMPARE(picture.earlierPlans.size(), 1u);
    // Plans drawn at least to the latest entry, however early the prediction ends.
    QCOMPARE(progressPictureOf(*f->session, may(2), f->settings).plan.back().x(), may(4, 18));
    QCOMPARE(picture.milestones.size(), 3u);
    QVERIFY(picture.milestones[0].passed);
    QVERIFY(!picture.milestones[1].passed);
    QVERIFY(picture.aheadBehind);
    QCOMPARE(picture.aheadBehind->at, QPointF(may(4, 18), 12.375));
    QCOMPARE(picture.aheadBehind->text, QStringLiteral("0.275 km, 22 joints, 0.5 days ahead"));
    QVERIFY(picture.aheadBehind->ahead);

    ProjectSession none;
    QVERIFY(progressPictureOf(none, may(6), f->settings).isEmpty());
}

void TestProgressChart::layersLandWhereTheyBelong()
{
    project();
    ProgressChart layer;
    layer.setPicture(progressPictureOf(*f->session, may(6), f->settings));
    ChartView view;
    view.setRegionalSettings(f->settings);
    ChartLayerStack stack({&layer});
    view.setLayer(&stack);
    // The fit takes in the as-built line and the plan to 6 May, not the end of the section.
    const QRectF extent = stack.extent();
    QCOMPARE(extent.left(), may(1, 6));
    QCOMPARE(extent.right(), may(6));
    QCOMPARE(extent.top(), 10.0);
    QCOMPARE(extent.bottom(), layer.picture().plan.back().y());
    view.setVisibleRange(may(1), may(6), 9.5, 13);
    const QImage image = render(view);
    const ChartMapping map = view.mapping(kPicture);
    const QPalette palette = testPalette();

    // A marker at each entry, none at the start.
    for (qsizetype i = 1; i < layer.picture().asBuilt.size(); ++i) {
        const QPointF p = layer.picture().asBuilt[i];
        QVERIFY2(pixelsAround(image, map.map(p.x(), p.y()), ProgressChart::asBuiltColour(palette), 2) >= 9,
                 qPrintable(QStringLiteral("entry %1").arg(i)));
    }
    // The plan along its line (dashed: every stretch of 12 pixels holds some of it), the
    // earlier plan faded (no pixel of the full colour along it past the start).
    const QColor plan = ProgressChart::planColour(palette);
    const QPolygonF line = layer.picture().plan;
    const QPointF from = map.map(line.front().x(), line.front().y()), to = map.map(line.back().x(), line.back().y());
    for (double share = 0.1; share < 0.9; share += 0.05) {
        const QPointF at = from + share * (to - from);
        QVERIFY2(pixelsAround(image, at, plan, 6) > 0, qPrintable(QStringLiteral("plan at %1").arg(share)));
    }
    const QPolygonF earlier = layer.picture().earlierPlans.front();
    const QPointF earlierEnd = map.map(earlier.back().x(), earlier.back().y());
    QCOMPARE(pixelsAround(image, earlierEnd - QPointF(20, 0), plan, 3), 0);

    // The milestones: a line across the plot at each KP, its name above the right end.
    const QColor milestone = ProgressChart::milestoneColour(palette);
    const int riverY = int(map.y(12.6));
    QVERIFY(pixelsIn(image, QRect(int(map.plot().left()), riverY - 1, int(map.plot().width()), 3), milestone) > 100);
    QVERIFY(pixelsIn(image, QRect(int(map.plot().right()) - 60, riverY - 20, 55, 18), milestone, kText) > 10);
    QCOMPARE(pixelsIn(image, QRect(int(map.plot().left()) + 200, riverY - 20, 100, 17), milestone, kText), 0);

    // The figure at the latest entry: up and to the left of it, in the as-built colour.
    const QPointF latest = map.map(may(4, 18), 12.375);
    const QColor asBuilt = ProgressChart::asBuiltColour(palette);
    QVERIFY(pixelsIn(image, QRectF(latest - QPointF(200, 30), latest - QPointF(5, 5)).toRect(), asBuilt, kText) > 20);

    // The legend in the top left corner, free of lines there: a sample of each.
    const QRectF legend = layer.legendRect(map.plot(), QFontMetricsF(view.font()));
    QVERIFY(legend.top() < map.plot().top() + 10 && legend.left() < map.plot().left() + 10);
    QVERIFY(pixelsIn(image, legend.toRect(), asBuilt) > 10);
    QVERIFY(pixelsIn(image, legend.toRect(), plan, kText) > 5);
    QVERIFY(pixelsIn(image, legend.toRect(), milestone, kText) > 5);
}

void TestProgressChart::fallingKpsLeaveTheTopFree()
{
    project(kestrun::LayingDirection::Decreasing);
    ProgressChart layer;
    layer.setPicture(progressPictureOf(*f->session, may(6), f->settings));
    QCOMPARE(layer.picture().asBuilt.back(), QPointF(may(4, 18), 7.625));
    ChartView view;
    view.setLayer(&layer);
    view.setVisibleRange(may(1), may(6), 7, 10.5);
    const QImage image = render(view);
    const ChartMapping map = view.mapping(kPicture);
    const QRectF legend = layer.legendRect(map.plot(), QFontMetricsF(view.font()));
    QVERIFY(legend.bottom() > map.plot().bottom() - 10);
    QVERIFY(pixelsIn(image, legend.toRect(), ProgressChart::asBuiltColour(testPalette())) > 10);
    // The figure below and left of the latest entry.
    const QPointF latest = map.map(may(4, 18), 7.625);
    QVERIFY(pixelsIn(image, QRectF(latest - QPointF(200, -5), latest + QPointF(-5, 30)).toRect(),
                     ProgressChart::asBuiltColour(testPalette()), kText)
            > 20);
}

// Qt's SVG generator writes no clip path: the lines are cut to the plot before they are
// drawn, so a zoomed export shows what the screen shows.
void TestProgressChart::svgKeepsEverythingInsideThePlot()
{
    project();
    ProgressChart layer;
    layer.setPicture(progressPictureOf(*f->session, may(6), f->settings));
    ChartView view;
    view.setLayer(&layer);
    // Two days and a band of KPs through the middle of the week: every line crosses edges.
    view.setVisibleRange(may(2), may(4), 10.8, 12.1);
    const ChartMapping map = view.mapping(kPicture);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kPicture.size().toSize());
    generator.setViewBox(kPicture);
    {
        QPainter painter(&generator);
        painter.setClipRect(map.plot());
        layer.paint(painter, map, testPalette());
    }
    const QList<SvgPoint> points = svgPoints(QString::fromUtf8(buffer.data()));
    QVERIFY(points.size() > 10);
    for (const SvgPoint &point : points)
        QVERIFY2(map.plot().adjusted(-0.01, -0.01, 0.01, 0.01).contains(point.point),
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(point.element).arg(point.point.x()).arg(point.point.y())));
}

void TestProgressChart::withoutAProjectTheChartIsUnchanged()
{
    const LineLayer prediction(QPointF(may(1), 10), QPointF(may(3), 11));
    ChartView alone;
    alone.setLayer(&prediction);
    alone.fitToContent();

    ProjectSession none;
    ProgressChart layer;
    layer.setPicture(progressPictureOf(none, may(3), f->settings));
    ChartLayerStack stack({&prediction, &layer});
    ChartView both;
    both.setLayer(&stack);
    both.fitToContent();
    QCOMPARE(stack.extent(), prediction.extent());
    QCOMPARE(render(both), render(alone));
}

QTEST_MAIN(TestProgressChart)
#include "tst_progresschart.moc"
