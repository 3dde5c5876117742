// SPDX-License-Identifier: MIT
// The time-distance chart: where the prediction lands in a rendered picture, and the
// exported files.

#include "core/engine.h"
#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "ui/chart/chartmapping.h"
#include "ui/chart/chartview.h"
#include "ui/main/chartwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using kestrun::PredictTarget;

namespace {

constexpr QColor kMark(0, 0, 255); // the palette's Highlight: only the three points use it
const QRectF kPicture(0, 0, 800, 500);

kestrun::DateTime at(int day, unsigned hour, unsigned minute)
{
    return kestrun::encodeDate(2006, 1, unsigned(day)) + kestrun::encodeTime(hour, minute, 0);
}

QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, kMark);
    palette.setColor(QPalette::Link, Qt::darkGreen);
    return palette;
}

// The centre of the marker pixels within 12 pixels of near, in image coordinates.
std::optional<QPointF> markAround(const QImage &image, QPointF near)
{
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = int(near.y()) - 12; y <= int(near.y()) + 12; ++y)
        for (int x = int(near.x()) - 12; x <= int(near.x()) + 12; ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == kMark) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
    if (count == 0)
        return std::nullopt;
    return QPointF(sumX / count, sumY / count);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestChartWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pointsLandWhereTheyBelong_data();
    void pointsLandWhereTheyBelong();
    void noLayingLineWithoutProductionHours();
    void earlierPredictionsAreKeptAndCleared();
    void readoutShowsMomentKpAndFieldJoint();
    void fieldJointAxisFollowsTheLayingDirection_data();
    void fieldJointAxisFollowsTheLayingDirection();
    void svgExportHoldsTheLines();
    void pdfExportHoldsTheReport();
    void pageCarriesTheWorkingTime();
    void exportFormatFollowsTheName_data();
    void exportFormatFollowsTheName();
    void exportFailureIsReportedAndWritesNothing();
    void titleIsExactlyKestrunChart();
    void printShowsThePageInAPreview();

private:
    void predict(kestrun::JobParameters p)
    {
        kestrun::computePrediction(p);
        window->setParameters(p);
    }
    QImage render() const
    {
        QImage image(kPicture.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        window->view()->paint(painter, kPicture, testPalette());
        return image;
    }

    QTemporaryDir dir;
    QStringList errors;
    QString saveAs;
    kestrun::DateTime now = at(1, 8, 30);
    std::unique_ptr<ChartWindow> window;
};

void TestChartWindow::init()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrun"));
    errors.clear();
    window = std::make_unique<ChartWindow>(ChartEnvironment{
        [this](const QString &message) { errors << message; },
        kestrun::RegionalSettings::englishUnitedStates(),
        [this] { return now; },
        [this](QWidget *, const QString &) { return saveAs; },
    });
    predict(kestrun::jobParameterDefaults());
}

void TestChartWindow::cleanup()
{
    window.reset();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestChartWindow::pointsLandWhereTheyBelong_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("baselineKp");
    QTest::addColumn<double>("targetKp");
    QTest::addColumn<QPointF>("layingEnd"); // (moment, KP)
    QTest::addColumn<QPointF>("predicted");
    // 80 joints of 5 minutes: 6 h 40 min of laying, then 12 hours of delay.
    QTest::newRow("KP target, defaults") << int(PredictTarget::ptKP) << 0.0 << 1.0 << QPointF(at(1, 15, 40), 1.0)
                                         << QPointF(at(2, 3, 40), 1.0);
    // 1 day 12 hours to 2 January 21:00, less 12 hours of delay: 24 hours of laying, 288 joints.
    QTest::newRow("date and time target, defaults") << int(PredictTarget::ptDateTime) << 0.0 << 1.0
                                                    << QPointF(at(2, 9, 0), 3.6) << QPointF(at(2, 21, 0), 3.6);
    QTest::newRow("KP decreasing from 10 to 9") << int(PredictTarget::ptKP) << 10.0 << 9.0
                                                << QPointF(at(1, 15, 40), 9.0) << QPointF(at(2, 3, 40), 9.0);
}

void TestChartWindow::pointsLandWhereTheyBelong()
{
    QFETCH(int, target);
    QFETCH(double, baselineKp);
    QFETCH(double, targetKp);
    QFETCH(QPointF, layingEnd);
    QFETCH(QPointF, predicted);
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.Target = PredictTarget(target);
    p.BaselineKp = baselineKp;
    p.TargetKp = targetKp;
    predict(p);

    const QImage image = render();
    const ChartMapping map = window->view()->mapping(kPicture);
    const QPointF expected[] = {map.map(at(1, 9, 0), baselineKp), map.map(layingEnd.x(), layingEnd.y()),
                                map.map(predicted.x(), predicted.y())};
    for (const QPointF &point : expected) {
        QVERIFY2(map.plot().contains(point), "fitted into the plot");
        const std::optional<QPointF> found = markAround(image, point);
        QVERIFY2(found, qPrintable(QStringLiteral("a point near %1,%2").arg(point.x()).arg(point.y())));
        QVERIFY2(QLineF(*found, point).length() <= 1.0,
                 qPrintable(QStringLiteral("found %1,%2 expected %3,%4")
                                .arg(found->x()).arg(found->y()).arg(point.x()).arg(point.y())));
    }
    // A decreasing KP draws downward.
    QCOMPARE(expected[1].y() > expected[0].y(), targetKp < baselineKp);
}

void TestChartWindow::noLayingLineWithoutProductionHours()
{
    // Delays of 1 day 12 hours fill the whole window: no laying, no end-of-laying mark.
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.Target = PredictTarget::ptDaysHours;
    p.DelayDays = 1;
    predict(p);
    QVERIFY(!window->picture().earlier().size());
    const QImage image = render();
    const ChartMapping map = window->view()->mapping(kPicture);
    // Halfway along where a laying line would run there is nothing drawn in black.
    const QPointF middle = map.map(at(1, 9, 0) + 0.75, 0.0);
    QVERIFY(image.pixelColor(middle.toPoint() + QPoint(0, -6)) == QColor(Qt::white));
    QVERIFY(markAround(image, map.map(at(1, 9, 0), 0.0)));
    QVERIFY(markAround(image, map.map(at(2, 21, 0), 0.0)));
}

void TestChartWindow::earlierPredictionsAreKeptAndCleared()
{
    window->addEarlier();
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.TargetKp = 2;
    predict(p);
    window->addEarlier();
    QCOMPARE(window->picture().earlier().size(), std::size_t(2));
    QCOMPARE(window->picture().earlier()[0].predictKp, 1.0);
    QCOMPARE(window->picture().earlier()[1].predictKp, 2.0);
    // Fitted to take them all in: the first prediction's point is inside the plot.
    const ChartMapping map = window->view()->mapping(kPicture);
    QVERIFY(map.plot().contains(map.map(at(2, 3, 40), 1.0)));
    window->clearEarlier();
    QVERIFY(window->picture().earlier().empty());
}

void TestChartWindow::readoutShowsMomentKpAndFieldJoint()
{
    window->resize(800, 500);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ChartView *view = window->view();
    const ChartMapping map = view->mapping(QRectF(view->rect()));
    // KP 0.5 is field joint 40 (12.5 m joints from joint 0).
    const QPoint point = map.map(at(1, 12, 0), 0.5).toPoint();
    QTest::mouseMove(view, point);
    const QString readout = window->findChild<QLabel *>(QStringLiteral("ChartReadout"))->text();
    QVERIFY2(readout.startsWith(QStringLiteral("1/1/2006 ")), qPrintable(readout));
    QVERIFY2(readout.contains(QRegularExpression(QStringLiteral("KP 0\\.(49|50|51)\\d   FJ (39|40|41)$"))),
             qPrintable(readout));
}

// Field joints are numbered up from the baseline in the direction of laying, down behind
// it: a KP on the far side of the baseline never shows the number of one ahead of it.
void TestChartWindow::fieldJointAxisFollowsTheLayingDirection_data()
{
    QTest::addColumn<double>("targetKp");
    QTest::addColumn<double>("kp");
    QTest::addColumn<QString>("joint");
    // 12.5 m joints from joint 0 at KP 0: 80 joints to the kilometre.
    QTest::newRow("laying up, ahead") << 1.0 << 0.5 << "40";
    QTest::newRow("laying up, behind") << 1.0 << -0.5 << "-40";
    QTest::newRow("laying down, ahead") << -1.0 << -0.5 << "40";
    QTest::newRow("laying down, behind") << -1.0 << 0.5 << "-40";
    QTest::newRow("not moving: counted up") << 0.0 << -0.5 << "-40";
}

void TestChartWindow::fieldJointAxisFollowsTheLayingDirection()
{
    QFETCH(double, targetKp);
    QFETCH(double, kp);
    QFETCH(QString, joint);
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.TargetKp = targetKp;
    predict(p);
    QCOMPARE(window->picture().secondaryLabel(kp), joint);
}

void TestChartWindow::svgExportHoldsTheLines()
{
    const QString path = dir.filePath(QStringLiteral("chart.svg"));
    QCOMPARE(window->exportTo(path), path);
    const QString svg = QString::fromUtf8(readAll(path));
    QVERIFY(svg.startsWith(QStringLiteral("<?xml")));
    // The laying line runs from the baseline to the end of laying, as a two-point polyline.
    const ChartMapping map = window->view()->mapping(QRectF(0, 0, 800, 500));
    const QPointF from = map.map(at(1, 9, 0), 0.0), to = map.map(at(1, 15, 40), 1.0);
    bool found = false;
    const QRegularExpression polyline(QStringLiteral("points=\"([-\\d.]+),([-\\d.]+) ([-\\d.]+),([-\\d.]+) ?\""));
    for (auto it = polyline.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        found = found || (QLineF(a, from).length() < 1 && QLineF(b, to).length() < 1);
    }
    QVERIFY2(found, "the laying line");
    QVERIFY(svg.contains(QStringLiteral("02 Jan 2006 03:40  KP 1.000")));
}

void TestChartWindow::pdfExportHoldsTheReport()
{
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    window->exportTo(path);
    const QByteArray pdf = readAll(path);
    QVERIFY(pdf.startsWith("%PDF"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the text back");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const char *line : {"Kestrun || 01 Jan 2006 08:30", "Linepipe Length : 12.5 m", "Target to       : KP",
                             "Reason          : Contingency", "Time            : 03:40:00", "No. of FJs      : 80"})
        QVERIFY2(text.contains(QLatin1String(line)), line);
}

// The exported and printed page carries the report block as Report > Add writes it: with
// the calendar on, its "Working time" section, so the page explains its own dates.
void TestChartWindow::pageCarriesTheWorkingTime()
{
    kestrun::WorkCalendar calendar{.enabled = true, .dayStartMinutes = 6 * 60, .dayEndMinutes = 18 * 60,
                                   .workDays = {true, true, true, true, true, true, false}, .holidays = {}};
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    kestrun::computePrediction(p, calendar);
    window->setCalendar(calendar);
    window->setParameters(p);
    const QString page = window->reportLines().join(u'\n');
    QVERIFY2(page.contains(QLatin1String("Working time")), qPrintable(page));
    QVERIFY2(page.contains(QLatin1String("Shift           : 06:00-18:00")), qPrintable(page));
    QVERIFY2(page.contains(QLatin1String("Work days       : Mon Tue Wed Thu Fri Sat")), qPrintable(page));

    window->setCalendar(kestrun::WorkCalendar{});
    predict(kestrun::jobParameterDefaults());
    QVERIFY(!window->reportLines().join(u'\n').contains(QLatin1String("Working time")));
}

void TestChartWindow::exportFormatFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("svg") << "a.svg" << "a.svg" << QByteArray("<?xml");
    QTest::newRow("png in capitals") << "b.PNG" << "b.PNG" << QByteArray("\x89PNG");
    QTest::newRow("pdf") << "c.pdf" << "c.pdf" << QByteArray("%PDF");
    QTest::newRow("no extension gets .pdf") << "d" << "d.pdf" << QByteArray("%PDF");
    QTest::newRow("another extension gets .pdf") << "e.txt" << "e.txt.pdf" << QByteArray("%PDF");
}

void TestChartWindow::exportFormatFollowsTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    saveAs = dir.filePath(name);
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(errors, QStringList());
    QVERIFY(readAll(dir.filePath(written)).startsWith(start));
    if (name != written)
        QVERIFY(!QFile::exists(dir.filePath(name)));
}

void TestChartWindow::exportFailureIsReportedAndWritesNothing()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QString folder = dir.filePath(QStringLiteral("missing"));
    saveAs = folder + QStringLiteral("/chart.svg");
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(saveAs)),
             qPrintable(errors.first()));
    QVERIFY(!QFile::exists(folder));
}

void TestChartWindow::titleIsExactlyKestrunChart()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Kestrun Chart"));
    QCOMPARE(window->windowHandle()->title(), QStringLiteral("Kestrun Chart"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Kestrun"));
}

void TestChartWindow::printShowsThePageInAPreview()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    int pages = -1;
    bool previewShown = false;
    QTimer::singleShot(0, this, [&] {
        auto *preview = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        previewShown = preview && preview->objectName() == QLatin1String("ChartPrintPreview");
        if (auto *widget = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr)
            pages = widget->pageCount();
        if (preview)
            preview->reject();
    });
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(previewShown);
    QCOMPARE(pages, 1);
    QCOMPARE(errors, QStringList());
}

QTEST_MAIN(TestChartWindow)
#include "tst_chartwindow.moc"
