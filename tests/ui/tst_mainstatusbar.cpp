// SPDX-License-Identifier: MIT
// The main window's status bar on its own: each panel as its method sets it.

#include "ui/main/mainstatusbar.h"

#include "support/inidocument.h"

#include <QLabel>
#include <QMainWindow>
#include <QtTest>

using kestrun::PredictTarget;

namespace {

// The rate rows build their expected text and tip with this separator, so it is kept in one place
// and spelled by code point rather than as a literal in the source.
const QString kMiddleDot = QStringLiteral("\u00B7");

// Only `enabled` is set, so the shift comes from WorkCalendar's other defaults. The "a 12-hour
// working day" row depends on this: its 720-minute day halves the calendar-day rates.
kestrun::WorkCalendar dayShift()
{
    kestrun::WorkCalendar calendar;
    calendar.enabled = true; // 06:00 to 18:00, Monday to Saturday
    return calendar;
}

} // namespace

class TestMainStatusBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designPanels();
    void targetKindPanel_data();
    void targetKindPanel();
    void workingTimePanel_data();
    void workingTimePanel();
    void ratePanel_data();
    void ratePanel();

private:
    // Looks a panel up by object name among the bar's descendants. The object names are what the
    // tests pin down, not the order in which the panels were added.
    QLabel *panel(const char *name) const { return bar->findChild<QLabel *>(QLatin1String(name)); }

    std::unique_ptr<QMainWindow> window;
    MainStatusBar *bar = nullptr;
};

// Qt Test runs this before every data row, so each row gets a fresh window and bar, and no panel
// state carries over from one row to the next.
void TestMainStatusBar::init()
{
    window = std::make_unique<QMainWindow>();
    // The bar is built with the US regional settings, which give the "Loading..." text and the
    // point as decimal separator in "3.600 km/day".
    bar = new MainStatusBar(kestrun::RegionalSettings::englishUnitedStates(), window.get());
    window->setStatusBar(bar);
    // The window is shown and exposed before any check. Otherwise isVisible() stays false for
    // every panel and the geometries compared in designPanels are meaningless.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainStatusBar::cleanup()
{
    // Deleting the window also deletes the bar, because setStatusBar gave the window ownership.
    // `bar` is left dangling until init sets it again.
    window.reset();
}

// The caption panel at the left never changes; the kind's panel takes the rest; the features'
// panels stand at the right end, the working time before the rate.
void TestMainStatusBar::designPanels()
{
    QCOMPARE(bar->objectName(), QStringLiteral("StatusBar"));
    QCOMPARE(panel("StatusPanel0")->text(), QStringLiteral("Prediction"));
    QVERIFY(panel("StatusPanel0")->width() >= 50);
    QVERIFY(panel("StatusPanel0")->geometry().right() < panel("StatusPanel1")->geometry().left());
    // Both feature panels are filled first because the working-time panel is hidden while the
    // feature is off, and a hidden panel's geometry says nothing about where it stands.
    bar->showWorkingTime(
        WorkingTimeSection::read(IniDocument::parse("[WorkingTime]\r\nEnabled=1\r\nWorkDays=Mon,Tue\r\n")));
    bar->showProductionRate(5, 12.5, {});
    QVERIFY(panel("StatusPanel1")->geometry().right() < panel("StatusPanelWorkingTime")->geometry().left());
    QVERIFY(panel("StatusPanelWorkingTime")->geometry().right() < panel("StatusPanelRate")->geometry().left());
    // Checking the caption again after the feature panels are filled shows that filling them does
    // not overwrite it.
    QCOMPARE(panel("StatusPanel0")->text(), QStringLiteral("Prediction"));
}

void TestMainStatusBar::targetKindPanel_data()
{
    // -1 is not a PredictTarget. It tells the test to stop after showLoading.
    QTest::addColumn<int>("target"); // -1: loading
    QTest::addColumn<QString>("text");

    QTest::newRow("while loading") << -1 << "Loading...";
    QTest::newRow("KP") << 0 << "KP Number";
    QTest::newRow("distance") << 1 << "Distance";
    QTest::newRow("field joint") << 2 << "Field Joint Number";
    QTest::newRow("number of field joints") << 3 << "Number of Field Joints";
    QTest::newRow("date and time") << 4 << "Date and Time";
    QTest::newRow("days and hours") << 5 << "Days and Hours";
    // An out-of-range kind, cast from 9, must give empty text rather than keep "Loading...".
    QTest::newRow("a kind a hand-edited file made up") << 9 << "";
}

void TestMainStatusBar::targetKindPanel()
{
    QFETCH(int, target);
    QFETCH(QString, text);
    // Every row starts from the loading state, so a kind's text has to replace "Loading..." rather
    // than only appear on an empty panel.
    bar->showLoading();
    if (target >= 0)
        bar->showTargetKind(PredictTarget(target));
    QCOMPARE(panel("StatusPanel1")->text(), text);
    // targetKindText() must report exactly what the panel shows.
    QCOMPARE(bar->targetKindText(), text);
}

void TestMainStatusBar::workingTimePanel_data()
{
    QTest::addColumn<QByteArray>("section"); // the settings file's [WorkingTime]
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    // The check is only whether the tip names the menu command, not its full wording.
    QTest::addColumn<bool>("toolTip"); // says what to do about a part that did not read

    const QByteArray dayShift("[WorkingTime]\r\nEnabled=1\r\nDayStart=06:00\r\nDayEnd=18:00\r\n"
                              "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\n");
    // An empty byte array parses to a document with no [WorkingTime] section at all.
    QTest::newRow("no section: no panel") << QByteArray() << false << "" << false;
    QTest::newRow("off: no panel") << QByteArray("[WorkingTime]\r\nEnabled=0\r\n") << false << "" << false;
    QTest::newRow("on: days and hours") << dayShift + "Holidays=\r\n" << true
                                        << QStringLiteral("Mon\u2013Sat 06:00\u201318:00") << false;
    // One unreadable holiday, a day that does not exist, keeps the hours in the text but adds the
    // warning sign and the tip.
    QTest::newRow("a holiday that does not read")
        << dayShift + "Holidays=2006-01-06,2006-02-30\r\n" << true
        << QStringLiteral("Mon\u2013Sat 06:00\u201318:00 \u26A0") << true;
    // An hour of 25 spoils the whole section, so only the generic caption and the warning are
    // left.
    QTest::newRow("unreadable: says so, and what to do")
        << QByteArray("[WorkingTime]\r\nEnabled=1\r\nDayStart=25:00\r\n") << true << "Working time \u26A0" << true;
}

void TestMainStatusBar::workingTimePanel()
{
    QFETCH(QByteArray, section);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    QFETCH(bool, toolTip);
    // From a state that shows everything: nothing of it may stay behind.
    bar->showWorkingTime(WorkingTimeSection::read(IniDocument::parse("[WorkingTime]\r\nEnabled=1\r\nDayEnd=x\r\n")));
    bar->showWorkingTime(WorkingTimeSection::read(IniDocument::parse(section.toStdString())));
    QCOMPARE(panel("StatusPanelWorkingTime")->isVisible(), visible);
    QCOMPARE(panel("StatusPanelWorkingTime")->text(), text);
    QCOMPARE(panel("StatusPanelWorkingTime")->toolTip().contains(QLatin1String("Predict > Working Time...")), toolTip);
}

void TestMainStatusBar::ratePanel_data()
{
    QTest::addColumn<double>("beadingTime");
    QTest::addColumn<double>("pipeLength");
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    // 1440 minutes / 5 = 288 joints, and 288 × 12.5 m = 3600 m = 3.600 km per calendar day.
    QTest::newRow("design values") << 5.0 << 12.5 << false
                                   << QStringLiteral("288 joints/day %1 3.600 km/day").arg(kMiddleDot)
                                   << QStringLiteral("Production rate per calendar day: 288 joints/day %1 3.600 km/day")
                                          .arg(kMiddleDot);
    // Beside the working time: the brief form, in full in the tip.
    QTest::newRow("a 12-hour working day")
        << 5.0 << 12.5 << true << QStringLiteral("144 FJ %1 1.800 km/shift").arg(kMiddleDot)
        << QStringLiteral("Production rate per working day (one shift): 144 joints/working day %1 1.800 km/working day")
               .arg(kMiddleDot);
    // 1440 / 7.5 = 192 joints, and 192 × 25 m = 4800 m = 4.800 km.
    QTest::newRow("longer joints") << 7.5 << 25.0 << false
                                   << QStringLiteral("192 joints/day %1 4.800 km/day").arg(kMiddleDot)
                                   << QStringLiteral("Production rate per calendar day: 192 joints/day %1 4.800 km/day")
                                          .arg(kMiddleDot);
    // A pipe length of zero leaves the text empty and the tip only its caption, yet the panel
    // stays visible.
    QTest::newRow("no linepipe length") << 5.0 << 0.0 << false << "" << "Production rate per calendar day";
}

void TestMainStatusBar::ratePanel()
{
    QFETCH(double, beadingTime);
    QFETCH(double, pipeLength);
    QFETCH(bool, calendar);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    // A default WorkCalendar is disabled, which makes the rates count a 1440-minute calendar day.
    bar->showProductionRate(beadingTime, pipeLength, calendar ? dayShift() : kestrun::WorkCalendar{});
    QCOMPARE(panel("StatusPanelRate")->text(), text);
    QCOMPARE(panel("StatusPanelRate")->toolTip(), toolTip);
    QVERIFY(panel("StatusPanelRate")->isVisible());
}

QTEST_MAIN(TestMainStatusBar)
#include "tst_mainstatusbar.moc"
