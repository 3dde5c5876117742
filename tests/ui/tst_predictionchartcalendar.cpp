// SPDX-License-Identifier: MIT
// The time-distance chart with a working-time calendar: the laying line steps flat over
// non-working time, which is shaded. (Its points are the sketch's, tested in the core.)

#include "core/engine.h"
#include "ui/chart/chartmapping.h"
#include "ui/main/predictionchart.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QtTest>

#include <cmath>

using kestrun::WorkCalendar;

namespace {

constexpr double kSun1 = 38718; // 1 January 2006
constexpr double kMon2 = 38719;

constexpr double at(double day, int hour, int minute = 0)
{
    return day + hour / 24.0 + minute / 1440.0;
}

// Shift 06:00 to 18:00, Monday to Saturday.
WorkCalendar dayShift()
{
    WorkCalendar c;
    c.enabled = true;
    return c;
}

kestrun::JobParameters predicted(const WorkCalendar &calendar)
{
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    kestrun::computePrediction(p, calendar);
    return p;
}

} // namespace

class TestPredictionChartCalendar : public QObject {
    Q_OBJECT

private slots:
    // Sunday is shaded and Monday's shift is not; the line lies flat on Sunday and rises
    // in Monday's shift.
    void rendersShadeAndSteps()
    {
        PredictionChart chart(kestrun::RegionalSettings{}, [] { return 0.0; });
        chart.setCalendar(dayShift());
        chart.setParameters(predicted(dayShift()));
        QImage image(960, 400, QImage::Format_ARGB32);
        QPalette palette;
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Mid, Qt::gray);
        image.fill(Qt::white);
        const ChartMapping mapping(QRectF(0, 0, 960, 400), kSun1, kSun1 + 3, -0.2, 1.2);
        {
            QPainter painter(&image);
            chart.paint(painter, mapping, palette);
        }
        const auto pixel = [&](double time, double kp) { return image.pixelColor(mapping.map(time, kp).toPoint()); };
        const auto dark = [&](double time, double kp) { return pixel(time, kp).lightness() < 100; };

        const QColor sunday = pixel(at(kSun1, 12), 1.15);
        const QColor mondayShift = pixel(at(kMon2, 12), 1.15);
        QCOMPARE(mondayShift, QColor(Qt::white));
        QVERIFY(sunday != QColor(Qt::white));
        QCOMPARE(pixel(at(kMon2, 20), 1.15), sunday);

        QVERIFY2(dark(at(kSun1, 20), 0.0), "flat along KP 0 on Sunday evening");
        QVERIFY2(dark(at(kMon2, 9), 0.45), "rising through Monday's shift");
        QVERIFY2(!dark(at(kMon2, 9), 0.0), "no longer at KP 0 on Monday morning");
    }
};

QTEST_MAIN(TestPredictionChartCalendar)
#include "tst_predictionchartcalendar.moc"
