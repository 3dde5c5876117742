// SPDX-License-Identifier: MIT
// The settings file through the main window's life: written at close, read at start-up.

#include "mainformfixture.h"

#include "support/systemregionalsettings.h"
#include "ui/bars/barmanager.h"
#include "ui/widgets/datetimevalue.h"

#include <QDir>
#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QStatusBar>

using kestrun::PredictTarget;


// Tests a MainForm across its settings file: start-up reads the file, close writes it. Each test
// gets a fresh fixture from init. It either drives the started form through editor rows, actions
// and bars, then closes and starts again or reads the written bytes, or it writes hand-edited
// bytes before the first start. Messages the form reports collect in f->errors, which most tests
// expect to stay empty. Cleanup requires that no modal window is still open before the fixture is
// dropped.
class TestMainFormSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstCloseWritesTheDefaults();
    void secondStartRestoresEverything();
    void savedDatesAndTimesComeBackInTheirLocale_data();
    void savedDatesAndTimesComeBackInTheirLocale();
    void targetDateComesBackFromTheDesign();
    void kindStatusBarAndReasonSurviveARestart();
    void handEditedFiles_data();
    void handEditedFiles();
    void unknownKindFromTheFile();
    void zeroLinepipeLengthFromTheFileIsReported();
    void windowSizeIsRestored();
    void maximisedSizeOpensInsideTheScreen();
    void failedWriteIsReportedAndTheWindowCloses();
    void windowsCodePageFileIsRead();
    void handEditedBarLayout_data();
    void handEditedBarLayout();

private:
    // Close writes the settings file and start reads it back. A failed start returns from this
    // helper only, so the calling test goes on to its later checks.
    void restart()
    {
        f->close();
        QVERIFY(f->start());
    }
    // StatusPanel1 holds the prediction kind's name, such as "KP Number" or "Days and Hours", and
    // is empty for a kind the form does not know.
    QString statusText() const
    {
        return f->form->findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text();
    }

    // Replaced in init and reset in cleanup, so no test sees a settings file left by an earlier
    // one; the first test checks that no file exists.
    std::unique_ptr<MainFormFixture> f;
};

void TestMainFormSettings::init()
{
    f = std::make_unique<MainFormFixture>();
}

// A modal window left open means a message box or dialog no step answered; it is checked while the
// fixture still exists.
void TestMainFormSettings::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

void TestMainFormSettings::firstCloseWritesTheDefaults()
{
    QVERIFY(!QFile::exists(f->settingsPath()));
    QVERIFY(f->start());
    QVERIFY(f->errors.isEmpty());
    // A fixed position before close keeps the stored edges independent of where the platform first
    // put the window.
    f->form->move(40, 30);
    // The file keeps the outer size: the design client area plus the platform's frame.
    const QSize frame = f->form->frameGeometry().size() - f->form->size();
    f->close();

    const QByteArray written = fileBytes(f->settingsPath());
    QByteArray golden = fileBytes(QStringLiteral(KESTRUN_GOLDEN_DIR "/defaults-store.ini"));
    // The golden holds the client size; the form stores the outer size. With a frame adding 8 wide
    // and 31 high, Height=406 becomes Height=437 and Width=531 becomes Width=539.
    golden.replace("Height=406", "Height=" + QByteArray::number(406 + frame.height()));
    golden.replace("Width=531", "Width=" + QByteArray::number(531 + frame.width()));
    // An empty golden would make left(0) equal to it and pass without comparing anything.
    QVERIFY(!golden.isEmpty());
    // Only the first golden.size() bytes are the store sections; whatever follows is the toolbar
    // layout, checked below.
    QCOMPARE(written.left(golden.size()), golden);
    QVERIFY(f->errors.isEmpty());

    // The toolbar layout follows the store sections. The docked pixel offsets are Qt's
    // layout of the bars and are masked; everything else is compared byte for byte.
    QByteArray layout = written.mid(golden.size());
    // File lines end in \r\n, and a multiline $ matches before \n, so the \r is part of the match;
    // "DockedTop=-12\r" becomes "DockedTop=*\r".
    static const QRegularExpression offset(QStringLiteral("^(DockedLeft|DockedTop)=-?\\d+\r$"),
                                           QRegularExpression::MultilineOption);
    // Latin-1 maps each byte to one character and back, so the masked text can still be compared
    // byte for byte.
    layout = QString::fromLatin1(layout).replace(offset, QStringLiteral("\\1=*\r")).toLatin1();
    QCOMPARE(layout, fileBytes(QStringLiteral(KESTRUN_GOLDEN_DIR "/defaults-bars.ini")));
}

void TestMainFormSettings::secondStartRestoresEverything()
{
    QVERIFY(f->start());
    f->retype("EditorRowPipeLength", QStringLiteral("11.75"));
    MainFormFixture::press(Qt::Key_Return);
    f->retype("EditorRowBeadingTime", QStringLiteral("6"));
    MainFormFixture::press(Qt::Key_Return);
    f->retype("EditorRowBaselineTime", QStringLiteral("07:15:30"));
    MainFormFixture::press(Qt::Key_Return);
    f->retype("EditorRowBaselineDate", QStringLiteral("3/4/2007"));
    MainFormFixture::press(Qt::Key_Return);
    f->retype("EditorRowForwardFlop", QStringLiteral("2.5"));
    MainFormFixture::press(Qt::Key_Return);
    QVERIFY(f->errors.isEmpty());
    const kestrun::JobParameters before = f->form->jobParameters();
    // The predicted date and time are saved as text so the prediction after restart, made from the
    // restored rows, can be compared with it.
    const QString predicted = f->shown("EditorRowPredictDate") + f->shown("EditorRowPredictTime");
    restart();

    const kestrun::JobParameters &after = f->form->jobParameters();
    QCOMPARE(after.PipeLength, 11.75);
    QCOMPARE(after.BeadingTime, 6.0);
    QCOMPARE(after.BaselineTime, before.BaselineTime);
    QCOMPARE(after.BaselineDate, kestrun::encodeDate(2007, 3, 4));
    // Restored before the first report block could be made.
    QCOMPARE(after.ForwardFlop, 2.5);
    QCOMPARE(f->shown("EditorRowPredictDate") + f->shown("EditorRowPredictTime"), predicted);
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormSettings::savedDatesAndTimesComeBackInTheirLocale_data()
{
    QTest::addColumn<QString>("locale");
    // Time formats with a zone's remnants or units, date formats with a full stop after the year.
    for (const char *name : {"es_ES", "ca_ES", "fr_CA", "ja_JP", "zh_TW", "hu_HU", "hr_HR", "ko_KR", "de_DE"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A time and a date saved at close under a locale's own forms are the values at the next
// start under the same locale, not the rows' design values.
void TestMainFormSettings::savedDatesAndTimesComeBackInTheirLocale()
{
    QFETCH(QString, locale);
    // The regional settings come from the locale, so the form writes and reads dates and times in
    // that locale's own formats.
    f->settings = regionalSettingsFromLocale(QLocale(locale));
    QVERIFY(f->start());
    // 19:30:05 as a fraction of a day: 70205 / 86400, about 0.81256.
    const double time = (19 * 3600 + 30 * 60 + 5) / 86400.0;
    const double date = kestrun::encodeDate(2007, 3, 15);
    // Values are set on the rows directly rather than typed, so the test does not depend on each
    // locale's input format.
    f->row("EditorRowBaselineTime")->setValue(QVariant::fromValue(DateTimeValue{time}));
    f->row("EditorRowBaselineDate")->setValue(QVariant::fromValue(DateTimeValue{date}));
    f->row("EditorRowPipeLength")->setValue(11.75);
    restart();

    QCOMPARE(f->errors, QStringList());
    // The time goes through text, so a tolerance of 1e-8 day (under a millisecond) is allowed
    // rather than exact equality.
    QVERIFY(std::abs(f->form->jobParameters().BaselineTime - time) < 1e-8);
    QCOMPARE(f->form->jobParameters().BaselineDate, date);
    QCOMPARE(f->form->jobParameters().PipeLength, 11.75);
}

void TestMainFormSettings::targetDateComesBackFromTheDesign()
{
    QVERIFY(f->start());
    f->setTarget(PredictTarget::ptDateTime);
    f->retype("EditorRowTargetDate", QStringLiteral("5/6/2006"));
    MainFormFixture::press(Qt::Key_Return);
    f->retype("EditorRowTargetTime", QStringLiteral("10:30:00"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->form->jobParameters().TargetDate, kestrun::encodeDate(2006, 5, 6));
    restart();

    QCOMPARE(f->form->jobParameters().TargetDate, 38719.0);
    QCOMPARE(f->shown("EditorRowTargetDate"), QStringLiteral("1/2/2006"));
    QCOMPARE(f->form->jobParameters().TargetTime, kestrun::encodeTime(10, 30, 0));
}

void TestMainFormSettings::kindStatusBarAndReasonSurviveARestart()
{
    QVERIFY(f->start());
    f->setTarget(PredictTarget::ptDaysHours);
    f->form->findChild<QStatusBar *>(QStringLiteral("StatusBar"))->hide();
    f->retype("EditorRowDelayReason", QStringLiteral("Rain \"heavy\" at KP 3"));
    MainFormFixture::press(Qt::Key_Return);
    f->close();

    const QByteArray file = fileBytes(f->settingsPath());
    // Days and Hours is stored as PredictionMenu Tag=5.
    QVERIFY(file.contains(storeSection("PredictionMenu", "Tag=5\r\n")));
    QVERIFY(file.contains(storeSection("StatusBar", "Visible=\"False\"\r\n")));
    // The inner quotes are written as they are, inside one pair of outer quotes; the reader must
    // strip only the outer pair.
    QVERIFY(file.contains(storeSection("EditorRowDelayReason", "Properties.Value=\"Rain \"heavy\" at KP 3\"\r\n")));

    QVERIFY(f->start());
    QCOMPARE(f->form->jobParameters().Target, PredictTarget::ptDaysHours);
    // Restoring the kind also shows its target rows and hides the others, such as the KP row.
    QCOMPARE(statusText(), QStringLiteral("Days and Hours"));
    QVERIFY(f->row("EditorRowTargetDays")->isVisible());
    QVERIFY(!f->row("EditorRowTargetKp")->isVisible());
    QVERIFY(f->form->findChild<QStatusBar *>(QStringLiteral("StatusBar"))->isHidden());
    QCOMPARE(f->form->jobParameters().DelayReason, std::string("Rain \"heavy\" at KP 3"));
}

void TestMainFormSettings::handEditedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("pipeLength");
    QTest::addColumn<double>("beadingTime");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("statusBarVisible");

    // Rows not named in a file keep the design values: pipe length 12.5, beading time 5.0, kind 0
    // and a visible status bar.
    QTest::newRow("only some sections") << storeSection("EditorRowBeadingTime", "Properties.Value=7\r\n") << 12.5 << 7.0
                                        << 0 << true;
    // Section names match in any letter case, and the "=" line with an empty key is skipped
    // without an error.
    QTest::newRow("section names in other letter case")
        << (QByteArray("[editorrowpipelength: tcxpropertiesstorecomponent]\r\n=\r\nProperties.Value=10\r\n")
            + "[PREDICTIONMENU: TcxPropertiesStoreComponent]\r\nTag=3\r\n")
        << 10.0 << 5.0 << 3 << true;
    // Keys, unlike section names, must match in case, so both lines are ignored and the design
    // stays.
    QTest::newRow("store keys in other letter case ignored")
        << (storeSection("EditorRowPipeLength", "properties.value=10\r\n") + storeSection("PredictionMenu", "TAG=3\r\n"))
        << 12.5 << 5.0 << 0 << true;
    // Each value that does not parse leaves only its own property at the design value; the
    // readable BeadingTime section still gives 8.
    QTest::newRow("values the properties cannot take keep the design")
        << (storeSection("EditorRowPipeLength", "Properties.Value=abc\r\n") + storeSection("PredictionMenu", "Tag=abc\r\n")
            + storeSection("StatusBar", "Visible=\"Maybe\"\r\n") + storeSection("MainForm", "Height=tall\r\nWidth=\r\n")
            + storeSection("EditorRowBeadingTime", "Properties.Value=8\r\n"))
        << 12.5 << 8.0 << 0 << true;
    // Lines before the first section and comment lines are skipped, and spaces around the section
    // header, key and value are trimmed.
    QTest::newRow("comments, blanks and text before the first section")
        << (QByteArray("junk\r\n; a comment\r\n  [EditorRowBeadingTime: TcxPropertiesStoreComponent]  \r\n"
                       "  Properties.Value = 4.5 \r\n"))
        << 12.5 << 4.5 << 0 << true;
    QTest::newRow("a hidden status bar in other letter case")
        << storeSection("StatusBar", "Visible=\"false\"\r\n") << 12.5 << 5.0 << 0 << false;
}

void TestMainFormSettings::handEditedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(double, pipeLength);
    QFETCH(double, beadingTime);
    QFETCH(int, target);
    QFETCH(bool, statusBarVisible);
    QVERIFY(writeFileBytes(f->settingsPath(), file));

    QVERIFY(f->start());
    // Unreadable or ignored values are never reported as errors.
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->form->jobParameters().PipeLength, pipeLength);
    QCOMPARE(f->form->jobParameters().BeadingTime, beadingTime);
    QCOMPARE(int(f->form->jobParameters().Target), target);
    QCOMPARE(!f->form->findChild<QStatusBar *>(QStringLiteral("StatusBar"))->isHidden(), statusBarVisible);
    // No row touches TargetKp, so every case expects its design value of 1.0.
    QCOMPARE(f->form->jobParameters().TargetKp, 1.0);
}

void TestMainFormSettings::unknownKindFromTheFile()
{
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("PredictionMenu", "Tag=9\r\n")));
    QVERIFY(f->start());
    // An unknown kind is kept as the number 9 rather than replaced by a known one.
    QCOMPARE(int(f->form->jobParameters().Target), 9);
    QCOMPARE(statusText(), QString());
    for (const char *name : {"EditorRowTargetKp", "EditorRowTargetKpInterval", "EditorRowTargetFj",
                             "EditorRowTargetFjInterval", "EditorRowTargetDate", "EditorRowTargetTime",
                             "EditorRowTargetDays", "EditorRowTargetHours"})
        QVERIFY2(!f->row(name)->isVisible(), name);
    // Nothing was predicted: zero results, and the elapsed days run back from the baseline.
    QCOMPARE(f->shown("EditorRowPredictDate"), QStringLiteral("12/30/1899"));
    QCOMPARE(f->shown("EditorRowPredictKP"), QStringLiteral("0.000"));
    // With no prediction the date is day 0, so the elapsed days are 0 minus the baseline's day
    // number 38718.375.
    QCOMPARE(f->row("EditorRowPredictDays")->value().toDouble(), -38718.375);
    // No kind's command is checked; choosing one checks it alone.
    const char *const kinds[] = {"PredictKPAction",       "PredictDistanceAction", "PredictFJAction",
                                 "PredictNumFJAction",    "PredictDateTimeAction", "PredictDaysHoursAction"};
    for (const char *kind : kinds)
        QVERIFY2(!f->form->action(kind)->isChecked(), kind);
    // The kind commands act as an exclusive group: triggering one unchecks the rest.
    f->form->action("PredictFJAction")->trigger();
    for (const char *kind : kinds)
        QCOMPARE(f->form->action(kind)->isChecked(), QByteArray(kind) == "PredictFJAction");
    f->form->action("PredictKPAction")->trigger();
    f->form->action("PredictKPAction")->trigger(); // chosen again, it stays checked
    for (const char *kind : kinds)
        QCOMPARE(f->form->action(kind)->isChecked(), QByteArray(kind) == "PredictKPAction");
    // Kind 9 is put back by hand after the commands changed it, to check that close writes an
    // unknown kind unchanged.
    f->form->jobParameters().Target = kestrun::PredictTarget(9);
    f->form->ApplyPredictTarget();
    f->close();
    QVERIFY(fileBytes(f->settingsPath()).contains(storeSection("PredictionMenu", "Tag=9\r\n")));
}

void TestMainFormSettings::zeroLinepipeLengthFromTheFileIsReported()
{
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("EditorRowPipeLength", "Properties.Value=0\r\n")));
    QVERIFY(f->start());
    // A zero pipe length from the file is divided by at start-up and gives exactly one message,
    // while the kind and its panel still show normally.
    QCOMPARE(f->errors, QStringList{QStringLiteral("Floating point division by zero.")});
    QCOMPARE(statusText(), QStringLiteral("KP Number"));
    QCOMPARE(f->shown("EditorRowPredictKP"), QStringLiteral("0.000"));
}

void TestMainFormSettings::windowSizeIsRestored()
{
    // Height and Width are the outer frame size; Left and Top are ignored, even when off the
    // screen.
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("MainForm", "Height=500\r\nLeft=-3000\r\nTop=5000\r\nWidth=700\r\n")));
    QVERIFY(f->start());
    QCOMPARE(f->form->frameGeometry().size(), QSize(700, 500));
    // Opened centred, whatever the stored left and top edges say.
    const QPoint offCentre = f->form->frameGeometry().center() - f->form->screen()->availableGeometry().center();
    // Centring allows one pixel either way, since the size difference can be odd.
    QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1, "centred on the screen");
}

// A window closed maximised stored the screen's size (or a larger screen's): it opens as
// a normal window inside the available area, and that is what the next close stores.
void TestMainFormSettings::maximisedSizeOpensInsideTheScreen()
{
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("MainForm", "Height=5000\r\nLeft=0\r\nTop=0\r\nWidth=6000\r\n")));
    QVERIFY(f->start());
    const QRect area = f->form->screen()->availableGeometry();
    QVERIFY2(area.contains(f->form->frameGeometry()), "inside the available area");
    // boundedTo takes the smaller of each dimension: in an area of 1920 by 1040, the frame is 1920
    // by 1040.
    QCOMPARE(f->form->frameGeometry().size(), area.size().boundedTo(QSize(6000, 5000)));
    f->close();
    const QByteArray file = fileBytes(f->settingsPath());
    // The next close stores the clipped size, not the 6000 by 5000 that was read.
    QVERIFY(file.contains("Height=" + QByteArray::number(area.height()) + "\r\n"));
    QVERIFY(file.contains("Width=" + QByteArray::number(area.width()) + "\r\n"));
}

void TestMainFormSettings::failedWriteIsReportedAndTheWindowCloses()
{
    const QString missingFolder = f->dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(missingFolder));
    const QString path = missingFolder + QStringLiteral("/kestrun.ini");
    // The file made here stands where the settings path needs a folder, and its bytes are checked
    // unchanged after the failed write.
    QVERIFY(writeFileBytes(path, storeSection("EditorRowBeadingTime", "Properties.Value=7\r\n")));

    // The settings file stands where a folder is needed: it cannot be created.
    MainFormEnvironment environment{.errorHandler = [this](const QString &m) { f->errors << errorBoxText(m); },
                                    .regionalSettings = f->settings,
                                    .settingsFile = path + QStringLiteral("/sub/kestrun.ini"),
                                    .now = [] { return 0.0; }};
    // Built outside the fixture so the settings path can be one that cannot be created; messages
    // still reach f->errors through the handler, as error box text.
    auto form = std::make_unique<MainForm>(std::move(environment));
    form->show();
    QVERIFY(form->close());
    QCOMPARE(f->errors.size(), 1);
    // The message starts with the full path in quotes; more text may follow.
    QVERIFY2(f->errors.first().startsWith(QStringLiteral("Cannot create file \"") + path + "/sub/kestrun.ini\". "),
             qPrintable(f->errors.first()));
    QVERIFY(!form->isVisible());
    // The failed write leaves the file at this path untouched.
    QCOMPARE(fileBytes(path), storeSection("EditorRowBeadingTime", "Properties.Value=7\r\n"));
}

void TestMainFormSettings::windowsCodePageFileIsRead()
{
    // These bytes are not valid UTF-8; the reader takes them in the Windows code page, which gives
    // the é and € of the expected text.
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("EditorRowDelayReason", "Properties.Value=\"Caf\xE9 \x80 5\"\r\n")));
    QVERIFY(f->start());
    QCOMPARE(QString::fromStdString(f->form->jobParameters().DelayReason), QStringLiteral(u"Café € 5"));
}

void TestMainFormSettings::handEditedBarLayout_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("menuBarVisible");
    QTest::addColumn<bool>("reportVisible");

    // Without BarCount the stored layout is not used, so the report bar hidden before close shows
    // again.
    QTest::newRow("BarCount removed: bars as designed") << "no bar count" << true << true;
    // The other bars are still read from the file, so the report bar stays hidden too.
    QTest::newRow("bar 0 section removed: main menu hidden") << "no bar 0" << false << false;
    // Section names and keys of the bar layout are both found in any letter case.
    QTest::newRow("other letter case still found") << "lower case" << true << false;
}

void TestMainFormSettings::handEditedBarLayout()
{
    QFETCH(QString, edit);
    QFETCH(bool, menuBarVisible);
    QFETCH(bool, reportVisible);
    QVERIFY(f->start());
    // Hiding bar 2 makes the saved layout differ from the design, so each row can tell whether the
    // file's layout was used.
    f->form->barManager()->setBarVisible(f->form->barManager()->bar(2), false);
    f->close();
    QString text = QString::fromUtf8(fileBytes(f->settingsPath()));
    // Each edit changes the written file in one way before the second start reads it.
    if (edit == QLatin1String("no bar count"))
        text.remove(QStringLiteral("BarCount=3\r\n"));
    else if (edit == QLatin1String("no bar 0"))
        text.replace(QStringLiteral("[MainForm.BarManager.Bar0]"), QStringLiteral("[Removed]"));
    else
        text = text.replace(QStringLiteral("MainForm.BarManager."), QStringLiteral("mainform.barmanager."))
                   .replace(QStringLiteral("Visible=0"), QStringLiteral("VISIBLE=0"));
    QVERIFY(writeFileBytes(f->settingsPath(), text.toUtf8()));

    QVERIFY(f->start());
    BarManager *bars = f->form->barManager();
    QCOMPARE(bars->bar(0)->isVisible(), menuBarVisible);
    QCOMPARE(bars->bar(2)->isVisible(), reportVisible);
    // Bar 1 is shown in every case.
    QVERIFY(bars->bar(1)->isVisible());
}

QTEST_MAIN(TestMainFormSettings)
#include "tst_mainformsettings.moc"
