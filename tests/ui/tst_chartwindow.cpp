// SPDX-License-Identifier: MIT
// The time-distance chart: where the prediction lands in a rendered picture, and the
// exported files.

#include "core/engine.h"
#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "ui/chart/chartdocuments.h"
#include "ui/chart/chartmapping.h"
#include "ui/chart/chartview.h"
#include "ui/chart/contrast.h"
#include "ui/main/chartwindow.h"

#include "tests/chart/svgpoints.h"
#include "ui/main/predictionchart.h"
#include "core/error.h"
#include "support/systemregionalsettings.h"
#include "tests/widgets/visualorder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QSvgGenerator>
#include <QBuffer>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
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
    void fieldJointsAreCountedAsTheEngineCountsThem_data();
    void fieldJointsAreCountedAsTheEngineCountsThem();
    void failedPredictionShowsTheBaselineAndTheError();
    void earlierPredictionsAreMarkedAndRead();
    void earlierMarksStandOut_data();
    void earlierMarksStandOut();
    void predictedLabelTakesTheRegionalForms_data();
    void predictedLabelTakesTheRegionalForms();
    void rightToLeftRegionReadsItsMoments_data();
    void rightToLeftRegionReadsItsMoments();
    void svgExportHoldsTheLines();
    void pdfExportHoldsTheReport();
    void pageCarriesTheWorkingTime();
    void exportFormatFollowsTheName_data();
    void exportFormatFollowsTheName();
    void exportNamesTheChosenType_data();
    void exportNamesTheChosenType();
    void exportsUseTheLightPalette();
    void pageGivesTheChartMostOfIt();
    void svgKeepsEveryLineInsideThePlot();
    void svgKeepsTheHatchingInsideItsBand();
    void exportFailureIsReportedAndWritesNothing();
    void titleIsExactlyKestrunChart();
    void printShowsThePageInAPreview();

private:
    void predict(kestrun::JobParameters p)
    {
        kestrun::computePrediction(p);
        window->setParameters(p);
    }
    // The picture alone (no axes) as an SVG file, drawn with the view's mapping.
    QString layerSvg() const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(kPicture.size().toSize());
        generator.setViewBox(kPicture);
        {
            QPainter painter(&generator);
            window->picture().paint(painter, window->view()->mapping(kPicture), testPalette());
        }
        return QString::fromUtf8(buffer.data());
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
    QString saveFilter;       // the type chosen in the export dialog
    QStringList askedReplace; // the names the replace question was asked for
    bool replace = true;      // its answer
    kestrun::DateTime now = at(1, 8, 30);
    std::unique_ptr<ChartWindow> window;
};

void TestChartWindow::init()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrun"));
    errors.clear();
    now = at(1, 8, 30);
    saveFilter.clear();
    askedReplace.clear();
    replace = true;
    window = std::make_unique<ChartWindow>(ChartEnvironment{
        [this](const QString &message) { errors << message; },
        kestrun::RegionalSettings::englishUnitedStates(),
        [this] { return now; },
        [this](QWidget *, const QString &) { return ExportChoice(saveAs, saveFilter); },
        [this](QWidget *, const QString &path) {
            askedReplace << QFileInfo(path).fileName();
            return replace;
        },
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

// The right-hand axis and the read-out count the field joints the engine's way: by their
// own sign, not by the KP's. From KP 10 at field joint 500, the joints may count down
// while the KP rises.
void TestChartWindow::fieldJointsAreCountedAsTheEngineCountsThem_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("targetValue");
    QTest::addColumn<double>("predictedKp");
    QTest::addColumn<QString>("predictedJoint");
    QTest::newRow("field joint 400: KP up, joints down") << int(PredictTarget::ptFJ) << 400.0 << 11.25 << "400";
    QTest::newRow("number of joints -100") << int(PredictTarget::ptNumFJ) << -100.0 << 11.25 << "400";
    // 6 hours less 12 hours of delay: 72 joints down.
    QTest::newRow("0 days 6 hours, 12 hours of delay") << int(PredictTarget::ptDaysHours) << 6.0 << 10.9 << "428";
    QTest::newRow("KP 9: KP down, joints up") << int(PredictTarget::ptKP) << 9.0 << 9.0 << "580";
    QTest::newRow("field joint 600: both up") << int(PredictTarget::ptFJ) << 600.0 << 11.25 << "600";
}

void TestChartWindow::fieldJointsAreCountedAsTheEngineCountsThem()
{
    QFETCH(int, target);
    QFETCH(double, targetValue);
    QFETCH(double, predictedKp);
    QFETCH(QString, predictedJoint);
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.BaselineKp = 10;
    p.BaselineFj = 500;
    p.Target = PredictTarget(target);
    p.TargetFj = p.TargetFjInterval = p.TargetKp = targetValue;
    p.TargetDays = 0;
    p.TargetHours = targetValue;
    predict(p);
    const kestrun::JobParameters &predicted = window->picture().parameters();
    QCOMPARE(QString::number(predicted.PredictKp, 'f', 3), QString::number(predictedKp, 'f', 3));
    QCOMPARE(QString::number(predicted.PredictFj, 'f', 0), predictedJoint);
    QCOMPARE(window->picture().secondaryLabel(predicted.PredictKp), predictedJoint);
    QCOMPARE(window->picture().secondaryLabel(10.0), QStringLiteral("500"));

    // The read-out over the predicted point: within a pixel of the engine's joint.
    window->resize(800, 500);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ChartView *view = window->view();
    const ChartMapping map = view->mapping(QRectF(view->rect()));
    QTest::mouseMove(view, QPoint(1, 1)); // from elsewhere: a move the view hears
    QTest::mouseMove(view, map.map(predicted.PredictDateTime, predicted.PredictKp).toPoint());
    const QString readout = window->findChild<QLabel *>(QStringLiteral("ChartReadout"))->text();
    const QRegularExpression joint(QStringLiteral("FJ (-?\\d+)$"));
    const auto m = joint.match(readout);
    QVERIFY2(m.hasMatch(), qPrintable(readout));
    QVERIFY2(std::abs(m.captured(1).toInt() - predictedJoint.toInt()) <= 1, qPrintable(readout));
}

// A linepipe length of 0 from a hand-edited file stops the KP prediction: no lines from
// results that were never computed, only the baseline and the error.
void TestChartWindow::failedPredictionShowsTheBaselineAndTheError()
{
    now = at(9, 0, 0); // no line of the current moment in the picture
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.PipeLength = 0;
    p.BaselineKp = 5;
    QVERIFY_THROWS_EXCEPTION(kestrun::FloatingPointError, kestrun::computePrediction(p));
    window->setParameters(p);
    QCOMPARE(window->picture().failure(), std::optional<QString>(QStringLiteral("Floating point division by zero")));
    // Fitted to the baseline: hours, not the 106 years back to 30 December 1899.
    QVERIFY2(window->view()->timeTo() - window->view()->timeFrom() < 1, "fitted to the baseline");
    QCOMPARE(window->picture().secondaryLabel(5.5), QString());

    const QImage image = render();
    const ChartMapping map = window->view()->mapping(kPicture);
    QVERIFY(markAround(image, map.map(at(1, 9, 0), 5)));
    const QString svg = layerSvg();
    QVERIFY2(svg.contains(QStringLiteral("No prediction: Floating point division by zero")), qPrintable(svg));
    QVERIFY2(!svg.contains(QStringLiteral("<polyline")), "no lines");

    // A change of kind keeps the failure; a prediction that runs draws again.
    window->setTargetKind(PredictTarget::ptFJ);
    QVERIFY(window->picture().failure());
    window->addEarlier();
    QVERIFY(window->picture().earlier().empty());
    predict(kestrun::jobParameterDefaults());
    QVERIFY(!window->picture().failure());
    QVERIFY(layerSvg().contains(QStringLiteral("<polyline")));
}

// Each kept prediction has a mark at its predicted point, apart from the current one's
// disc; the mouse over it reads its date and KP. Both predictions here arrive on the
// target line (KP 1), one 12 hours after the other.
void TestChartWindow::earlierPredictionsAreMarkedAndRead()
{
    window->addEarlier(); // 2 January 03:40 at KP 1
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.DelayHours = 0;
    predict(p); // 1 January 15:40
    const QImage image = render();
    const ChartMapping map = window->view()->mapping(kPicture);
    const QPointF earlier = map.map(at(2, 3, 40), 1.0);
    QVERIFY2(!markAround(image, earlier), "not the current prediction's colour");

    window->resize(800, 500);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ChartView *view = window->view();
    const ChartMapping screen = view->mapping(QRectF(view->rect()));
    auto *readout = window->findChild<QLabel *>(QStringLiteral("ChartReadout"));
    QTest::mouseMove(view, screen.map(at(2, 3, 40), 1.0).toPoint() + QPoint(2, -1));
    QCOMPARE(readout->text(), QStringLiteral("Earlier prediction: 1/2/2006 3:40 AM   KP 1.000"));
    QTest::mouseMove(view, screen.map(at(1, 15, 40), 1.0).toPoint());
    QVERIFY2(readout->text().startsWith(QStringLiteral("1/1/2006 3:4")), qPrintable(readout->text()));
}

void TestChartWindow::earlierMarksStandOut_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<double>("earlierDelay"); // hours; the current prediction has 12

    // With 6 hours of delay the earlier prediction ends inside the current one's hatched
    // band, with 18 hours past it: either way on the target line.
    for (const char *palette : {"light", "dark", "purple highlight"}) {
        QTest::addRow("%s, inside the delay band", palette) << QString::fromLatin1(palette) << 6.0;
        QTest::addRow("%s, on the target line", palette) << QString::fromLatin1(palette) << 18.0;
    }
}

// An earlier prediction's mark can be seen: a diamond of its own colour at least 9 pixels
// across, drawn over the target line and the hatching, with a graphical object's contrast
// with the background and a hue apart from the current points'; the same in an SVG file.
void TestChartWindow::earlierMarksStandOut()
{
    QFETCH(QString, palette);
    QFETCH(double, earlierDelay);
    QPalette colours = testPalette();
    if (palette == QLatin1String("dark")) {
        colours.setColor(QPalette::Base, QColor(30, 30, 30));
        colours.setColor(QPalette::Text, QColor(240, 240, 240));
        colours.setColor(QPalette::Highlight, QColor(42, 130, 218));
    } else if (palette == QLatin1String("purple highlight")) {
        colours.setColor(QPalette::Highlight, QColor(150, 60, 170));
    }
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.DelayHours = earlierDelay;
    predict(p);
    window->addEarlier();
    predict(kestrun::jobParameterDefaults()); // laid by 1 January 15:40, delayed to 2 January 03:40

    QImage image(kPicture.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        window->view()->paint(painter, kPicture, colours);
    }
    const QColor base = colours.color(QPalette::Base);
    const QColor mark = PredictionChart::earlierColour(base, colours.color(QPalette::Highlight));
    QVERIFY2(contrastRatio(mark, base) >= 3, qPrintable(mark.name()));
    const int hueApart = std::abs(mark.hslHue() - colours.color(QPalette::Highlight).hslHue()) % 360;
    QVERIFY2(std::min(hueApart, 360 - hueApart) >= 60, qPrintable(mark.name()));

    const ChartMapping map = window->view()->mapping(kPicture);
    const QPoint centre = map.map(at(1, 15, 40) + earlierDelay / 24, 1.0).toPoint();
    for (const QPoint offset : {QPoint(0, 0), QPoint(-4, 0), QPoint(4, 0), QPoint(0, -4), QPoint(0, 4)})
        QVERIFY2(image.pixelColor(centre + offset).rgb() == mark.rgb(),
                 qPrintable(QStringLiteral("(%1, %2): %3, not %4")
                                .arg(offset.x())
                                .arg(offset.y())
                                .arg(image.pixelColor(centre + offset).name(), mark.name())));

    const QString svg = layerSvg();
    QVERIFY(svg.contains(QStringLiteral("fill=\"%1\"").arg(PredictionChart::earlierColour(Qt::white, kMark).name())));
}

void TestChartWindow::predictedLabelTakesTheRegionalForms_data()
{
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("label");
    QTest::newRow("English (United States)") << "M/d/yyyy" << "h:mm:ss AP" << "." << "1/2/2006 3:40 AM  KP 1.000";
    QTest::newRow("German") << "dd.MM.yyyy" << "HH:mm:ss" << "," << "02.01.2006 03:40  KP 1,000";
    QTest::newRow("ISO with milliseconds") << "yyyy-MM-dd" << "HH:mm:ss.zzz" << "." << "2006-01-02 03:40  KP 1.000";
}

void TestChartWindow::predictedLabelTakesTheRegionalForms()
{
    QFETCH(QString, dateFormat);
    QFETCH(QString, timeFormat);
    QFETCH(QString, decimal);
    QFETCH(QString, label);
    kestrun::RegionalSettings settings;
    settings.shortDateFormat = dateFormat.toStdString();
    settings.longTimeFormat = timeFormat.toStdString();
    settings.decimalSeparator = decimal.toStdString();
    PredictionChart chart(settings, {});
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    kestrun::computePrediction(p);
    chart.setParameters(p);
    QCOMPARE(chart.predictedLabel(), label);
}

void TestChartWindow::rightToLeftRegionReadsItsMoments_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("label");   // the ASCII characters seen, left to right
    QTest::addColumn<QString>("earlier"); // the read-out over the earlier prediction
    QTest::addColumn<QString>("moment");  // the read-out's moment elsewhere

    // The defaults' prediction: 2 January 2006 03:40 at KP 1. Arabic reads the moment from
    // the right (2/1/2006, then 3:40, then the designator); the English line around it keeps
    // its order. The Arabic decimal separator is no ASCII character: "KP 1,000" shows "KP1000".
    QTest::newRow("Arabic") << "ar_EG" << "3:402006/1/2KP1000" << "Earlierprediction:3:402006/1/2KP1000"
                            << "2006/1/1";
    QTest::newRow("Hebrew") << "he_IL" << "3:402.1.2006KP1.000" << "Earlierprediction:3:402.1.2006KP1.000"
                            << "1.1.2006";
    QTest::newRow("English") << "en_US" << "1/2/063:40AMKP1.000" << "Earlierprediction:1/2/063:40AMKP1.000"
                             << "1/1/06";
}

void TestChartWindow::rightToLeftRegionReadsItsMoments()
{
    QFETCH(QString, locale);
    QFETCH(QString, label);
    QFETCH(QString, earlier);
    QFETCH(QString, moment);
    window = std::make_unique<ChartWindow>(ChartEnvironment{
        [this](const QString &message) { errors << message; }, regionalSettingsFromLocale(QLocale(locale)),
        [this] { return now; }, {}, {}});
    predict(kestrun::jobParameterDefaults());
    // The predicted point's label is drawn in a left-to-right line.
    QCOMPARE(visualorder::visualOrder(window->picture().predictedLabel()), label);

    window->addEarlier();
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.DelayHours = 0;
    predict(p);
    window->resize(800, 500);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ChartView *view = window->view();
    const ChartMapping screen = view->mapping(QRectF(view->rect()));
    auto *readout = window->findChild<QLabel *>(QStringLiteral("ChartReadout"));
    // The read-out can be selected: a text document lays it out, in the direction of its
    // first strong character.
    QVERIFY(readout->textInteractionFlags() & Qt::TextSelectableByMouse);
    const auto seenInReadout = [&] {
        return visualorder::visualOrder(readout->text(), visualorder::documentDirection(readout->text()));
    };
    QTest::mouseMove(view, screen.map(at(2, 3, 40), 1.0).toPoint());
    QCOMPARE(seenInReadout(), earlier);
    QTest::mouseMove(view, screen.map(at(1, 12, 0), 0.5).toPoint());
    const QString seen = seenInReadout();
    const qsizetype date = seen.indexOf(moment), kp = seen.indexOf(QStringLiteral("KP")), fj = seen.indexOf(QStringLiteral("FJ"));
    QVERIFY2(date >= 0 && date < kp && kp < fj, qPrintable(seen));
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
    QVERIFY(svg.contains(QStringLiteral("1/2/2006 3:40 AM  KP 1.000")));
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

// The chosen type decides the extension of a name without one of the types', and the
// replace question is asked for the name written.
void TestChartWindow::exportNamesTheChosenType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("existing"); // a file there before
    QTest::addColumn<bool>("answer");      // to the replace question
    QTest::addColumn<QString>("written");  // empty: nothing written
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("asked");    // the name the question was about; empty: none
    const QString pdf = QStringLiteral("PDF Document (*.pdf)"), svg = QStringLiteral("SVG Picture (*.svg)"),
                  png = QStringLiteral("PNG Picture (*.png)");
    QTest::newRow("SVG chosen, no extension") << "x" << svg << "" << true << "x.svg" << QByteArray("<?xml") << "";
    QTest::newRow("PNG chosen, no extension") << "x" << png << "" << true << "x.png" << QByteArray("\x89PNG") << "";
    QTest::newRow("PDF chosen over x.pdf: asked, replaced")
        << "x" << pdf << "x.pdf" << true << "x.pdf" << QByteArray("%PDF") << "x.pdf";
    QTest::newRow("PDF chosen over x.pdf: asked, kept") << "x" << pdf << "x.pdf" << false << "" << QByteArray() << "x.pdf";
    QTest::newRow("SVG chosen, x present: not asked") << "x" << svg << "x" << true << "x.svg" << QByteArray("<?xml") << "";
    QTest::newRow("typed extension wins over the type") << "x.svg" << pdf << "" << true << "x.svg" << QByteArray("<?xml")
                                                       << "";
    QTest::newRow("extension in capitals") << "x.PNG" << svg << "" << true << "x.PNG" << QByteArray("\x89PNG") << "";
    QTest::newRow("another extension gets the type's") << "x.txt" << png << "" << true << "x.txt.png"
                                                        << QByteArray("\x89PNG") << "";
    QTest::newRow("no type chosen: PDF") << "x" << "" << "" << true << "x.pdf" << QByteArray("%PDF") << "";
}

void TestChartWindow::exportNamesTheChosenType()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, existing);
    QFETCH(bool, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QFETCH(QString, asked);
    QTemporaryDir folder;
    if (!existing.isEmpty()) {
        QFile old(folder.filePath(existing));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    saveAs = folder.filePath(typed);
    saveFilter = filter;
    replace = answer;
    window->exportChart();
    QCOMPARE(errors, QStringList());
    QCOMPARE(askedReplace, asked.isEmpty() ? QStringList() : QStringList{asked});
    if (!written.isEmpty())
        QVERIFY(readAll(folder.filePath(written)).startsWith(start));
    if (!existing.isEmpty() && existing != written)
        QCOMPARE(readAll(folder.filePath(existing)), QByteArray("old"));
    // Nothing else is written.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(),
             qsizetype(!existing.isEmpty()) + qsizetype(!written.isEmpty() && written != existing));
}

// Files go to paper and to other people's screens: drawn in the light palette whatever
// the screen's is.
void TestChartWindow::exportsUseTheLightPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    window->view()->setPalette(dark);
    const QString png = dir.filePath(QStringLiteral("dark.png"));
    window->exportTo(png);
    QImage image;
    QVERIFY(image.load(png));
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    const QString svg = QString::fromUtf8(readAll(window->exportTo(dir.filePath(QStringLiteral("dark.svg")))));
    QVERIFY(!svg.contains(QStringLiteral("#191919")));
    QVERIFY(svg.contains(QStringLiteral("#ffffff")));
}

// On the A4 page the chart takes most of the room; the report block stands beside it in
// 9-point type, clear of it and on the page.
void TestChartWindow::pageGivesTheChartMostOfIt()
{
    const QStringList lines = window->reportLines();
    const QFont font = chartPageFont();
    QCOMPARE(font.pixelSize(), 12); // 9 points at 96 dots per inch
    const QFontMetricsF metrics(font);
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // A4 landscape less 12 mm margins, in pixels of 96 dots per inch.
    const QRectF page(0, 0, 273 / 25.4 * 96, 186 / 25.4 * 96);
    const ChartPageLayout layout =
        chartPageLayout(page, QSizeF(width, lines.size() * metrics.lineSpacing()), metrics.averageCharWidth());
    const double share = layout.chart.width() * layout.chart.height() / (page.width() * page.height());
    QVERIFY2(share > 0.6, qPrintable(QString::number(share)));
    QVERIFY(page.contains(layout.chart));
    QVERIFY(page.contains(layout.text));
    QVERIFY(!layout.chart.intersects(layout.text));
    QVERIFY(layout.text.width() >= width);
    QVERIFY(layout.text.height() >= lines.size() * metrics.lineSpacing());
}

// Qt's SVG generator writes no clip path: after a zoom, every line of the picture must
// already be cut to the plot, or the file shows it across the axes.
void TestChartWindow::svgKeepsEveryLineInsideThePlot()
{
    now = at(1, 16, 0);
    window->addEarlier();
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.TargetKp = 2;
    predict(p);
    // Hours around the laying lines, a band of KPs through them: every line crosses an edge.
    window->view()->setVisibleRange(at(1, 12, 0), at(1, 20, 0), 0.3, 1.4);
    const QRectF plot = window->view()->mapping(kPicture).plot();
    const QList<SvgPoint> points = svgPoints(layerSvg());
    QVERIFY(points.size() > 4);
    for (const SvgPoint &point : points)
        QVERIFY2(plot.adjusted(-0.01, -0.01, 0.01, 0.01).contains(point.point),
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(point.element).arg(point.point.x()).arg(point.point.y())));
}

// The delay's hatching stays inside its band, zoomed in or not.
void TestChartWindow::svgKeepsTheHatchingInsideItsBand()
{
    now = at(9, 0, 0); // the line of the current moment out of the way
    for (const bool zoomed : {false, true}) {
        if (zoomed) // the band cut by the right edge of the plot
            window->view()->setVisibleRange(at(1, 14, 0), at(1, 20, 0), 0.5, 1.5);
        const ChartMapping map = window->view()->mapping(kPicture);
        const QRectF band = QRectF(QPointF(map.x(at(1, 15, 40)), map.y(1.0) - 5),
                                   QPointF(std::min(map.x(at(2, 3, 40)), map.plot().right()), map.y(1.0) + 5))
                                .adjusted(-0.01, -0.01, 0.01, 0.01);
        int strokes = 0;
        for (const SvgPoint &point : svgPoints(layerSvg())) {
            if (std::abs(point.strokeOpacity - 150 / 255.0) > 0.01)
                continue;
            ++strokes;
            QVERIFY2(band.contains(point.point), qPrintable(QStringLiteral("%1: %2,%3 outside %4,%5 to %6,%7")
                                                                .arg(zoomed ? "zoomed" : "unzoomed")
                                                                .arg(point.point.x()).arg(point.point.y())
                                                                .arg(band.left()).arg(band.top())
                                                                .arg(band.right()).arg(band.bottom())));
        }
        QVERIFY2(strokes > 10, "the band is hatched");
    }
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
