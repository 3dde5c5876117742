// SPDX-License-Identifier: MIT
// The main window's grids as a user drives them: edits reaching the job parameters and the
// prediction, refusals and conversion errors, the target rows and the status bar.

#include "mainformfixture.h"

#include "core/regionalformat.h"
#include "support/systemregionalsettings.h"
#include "ui/grid/calculatorpopup.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/hotzonesplitter.h"

#include <QDate>
#include <QLocale>
#include <QLabel>
#include <QAbstractButton>
#include <QToolButton>

using kestrun::PredictTarget;

// Each case begins with the window already started under the fixture's default settings. Cases
// that need other regional settings replace the fixture and start the new one.
class TestMainFormGrids : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultPrediction();
    void typedValueRecomputesAtCommit();
    void refusedAndAcceptedEntries_data();
    void refusedAndAcceptedEntries();
    void refusalKeepsTheEditorUntilEscape();
    void negativeTargetDistanceAccepted();
    void emptiedRows_data();
    void emptiedRows();
    void lettersAreDropped();
    void calculatorDropDown_data();
    void calculatorDropDown();
    void spinStepOnBaselineTimeRecomputes();
    void reasonRowDoesNotRecalculate();
    void targetRowsAndStatusText_data();
    void targetRowsAndStatusText();
    void changingTheKindDoesNotRecalculate();
    void predictionGridTakesNoFocus();
    void captionHints_data();
    void captionHints();
    void twoDigitYearTakesTheNearestCentury();
    void baselineDateDropsATypedTime_data();
    void baselineDateDropsATypedTime();
    void dateRowsWithATypedTime_data();
    void dateRowsWithATypedTime();
    void typedTimeFillsTheMask();
    void splitter();

private:
    // Reads the first status bar panel, which names the chosen target kind.
    QString statusText() const
    {
        return f->form->findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text();
    }

    std::unique_ptr<MainFormFixture> f;
};

void TestMainFormGrids::init()
{
    // init starts the window, so every case begins from the default job parameters and the
    // prediction that defaultPrediction checks.
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
}

void TestMainFormGrids::cleanup()
{
    // A calculator popup left open by a failed case is closed first, so it cannot reach the next
    // case.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

void TestMainFormGrids::defaultPrediction()
{
    // Worked example: 80 joints of 5 minutes take 400 minutes, 6 h 40, shown as 6.7 hrs. From
    // 09:00 on 1/1/2006, adding that and 12 delay hours gives 27:40, which is 03:40 on 1/2/2006.
    // The 18 h 40 in all is 0.8 days.
    QCOMPARE(f->shown("EditorRowPredictDate"), QStringLiteral("1/2/2006"));
    QCOMPARE(f->shown("EditorRowPredictTime"), QStringLiteral("03:40:00"));
    QCOMPARE(f->shown("EditorRowPredictDays"), QStringLiteral("0.8 days"));
    QCOMPARE(f->shown("EditorRowPredictProductHrs"), QStringLiteral("6.7 hrs"));
    QCOMPARE(f->shown("EditorRowPredictKP"), QStringLiteral("1.000"));
    // 80 joints of 12.5 m make 1000 m, the 1.000 km distance, and the predicted KP equals it.
    QCOMPARE(f->shown("EditorRowPredictDistance"), QStringLiteral("1.000 km"));
    QCOMPARE(f->shown("EditorRowPredictFJ"), QStringLiteral("80.0"));
    QCOMPARE(f->shown("EditorRowPredictNumFJ"), QStringLiteral("80.0"));
    QCOMPARE(f->shown("EditorRowPipeLength"), QStringLiteral("12.500 m"));
    QCOMPARE(f->shown("EditorRowBaselineDate"), QStringLiteral("1/1/2006"));
    QCOMPARE(f->shown("EditorRowBaselineTime"), QStringLiteral("09:00:00"));
    // Day 38718 is 1 January 2006, four days before 5 January (day 38722, below). 0.375 is 9/24,
    // the 09:00 baseline time.
    QCOMPARE(f->form->jobParameters().BaselineDateTime, 38718.375);
    QCOMPARE(statusText(), QStringLiteral("KP Number"));
    QCOMPARE(f->form->windowTitle(), QStringLiteral("Kestrun"));
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormGrids::typedValueRecomputesAtCommit()
{
    f->focusRow("EditorRowBeadingTime");
    MainFormFixture::type(QStringLiteral("7"));
    // Typing opens the editor but commits nothing: the job parameters and the prediction keep
    // their old values until Return.
    QVERIFY(f->input()->isEditing());
    QCOMPARE(f->form->jobParameters().BeadingTime, 5.0);
    QCOMPARE(f->shown("EditorRowPredictTime"), QStringLiteral("03:40:00"));

    MainFormFixture::press(Qt::Key_Return);
    QVERIFY(!f->input()->isEditing());
    QCOMPARE(f->form->jobParameters().BeadingTime, 7.0);
    QCOMPARE(f->shown("EditorRowBeadingTime"), QStringLiteral("7.0 min"));
    // 80 joints of 7 minutes and the 12 delay hours after 09:00.
    QCOMPARE(f->shown("EditorRowPredictTime"), QStringLiteral("06:20:00"));
    // 80 × 7 = 560 minutes, 9 h 20, shown as 9.3 hrs. 09:00 plus 9:20 plus 12:00 gives 30:20,
    // which is 06:20.
    QCOMPARE(f->shown("EditorRowPredictProductHrs"), QStringLiteral("9.3 hrs"));
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormGrids::refusedAndAcceptedEntries_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

    // Pipe length, beading time and baseline field joint must be above zero. Delay hours and
    // forward flop may be zero but not negative. Rows with an empty error must be accepted.
    QTest::newRow("zero linepipe length") << QByteArray("EditorRowPipeLength") << "0" << "Value must be positive.";
    QTest::newRow("zero beading time") << QByteArray("EditorRowBeadingTime") << "0" << "Value must be positive.";
    QTest::newRow("zero baseline field joint") << QByteArray("EditorRowBaselineFj") << "0" << "Value must be positive.";
    QTest::newRow("negative delay hours")
        << QByteArray("EditorRowDelayHours") << "-1" << "Value must be positive or zero.";
    QTest::newRow("negative forward flop")
        << QByteArray("EditorRowForwardFlop") << "-0.5" << "Value must be positive or zero.";
    QTest::newRow("zero delay hours accepted") << QByteArray("EditorRowDelayHours") << "0" << QString();
    QTest::newRow("zero delay days accepted") << QByteArray("EditorRowDelayDays") << "0" << QString();
}

void TestMainFormGrids::refusedAndAcceptedEntries()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    // Copied before the edit so that a refused entry can be shown to change nothing.
    const kestrun::JobParameters before = f->form->jobParameters();
    const QString predicted = f->shown("EditorRowPredictTime");

    f->retype(row.constData(), typed);
    MainFormFixture::press(Qt::Key_Return);

    if (error.isEmpty()) {
        QVERIFY(f->errors.isEmpty());
        QVERIFY(!f->input()->isEditing());
        // An accepted entry is stored as the number typed, here 0.
        QCOMPARE(f->row(row.constData())->value().toDouble(), typed.toDouble());
        return;
    }
    QCOMPARE(f->errors, QStringList{error});
    // A refusal keeps the editor open on the same row with the refused text selected, so new
    // typing replaces it.
    QVERIFY(f->input()->isEditing());
    QCOMPARE(f->input()->editingRow(), f->row(row.constData()));
    QCOMPARE(f->editorLine()->selectedText(), typed);
    // The stored fields of the rows under test and the shown prediction are all unchanged.
    QCOMPARE(f->form->jobParameters().PipeLength, before.PipeLength);
    QCOMPARE(f->form->jobParameters().BeadingTime, before.BeadingTime);
    QCOMPARE(f->form->jobParameters().DelayHours, before.DelayHours);
    QCOMPARE(f->shown("EditorRowPredictTime"), predicted);
}

void TestMainFormGrids::refusalKeepsTheEditorUntilEscape()
{
    f->retype("EditorRowPipeLength", QStringLiteral("0"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->errors, QStringList{QStringLiteral("Value must be positive.")});

    // Moving on does not leave the refused text behind.
    MainFormFixture::press(Qt::Key_Down);
    // After Down, the editor is still on the pipe length row and 12.5 is still stored.
    QCOMPARE(f->input()->editingRow(), f->row("EditorRowPipeLength"));
    QCOMPARE(f->form->jobParameters().PipeLength, 12.5);

    // Escape is the way out: it drops the refused text and shows the stored 12.500 m again.
    MainFormFixture::press(Qt::Key_Escape);
    QVERIFY(!f->input()->isEditing());
    QCOMPARE(f->shown("EditorRowPipeLength"), QStringLiteral("12.500 m"));
    QCOMPARE(f->form->jobParameters().PipeLength, 12.5);
}

void TestMainFormGrids::negativeTargetDistanceAccepted()
{
    // The distance kind shows the row where the interval is typed.
    f->setTarget(PredictTarget::ptDistance);
    f->retype("EditorRowTargetKpInterval", QStringLiteral("-2"));
    MainFormFixture::press(Qt::Key_Return);
    QVERIFY(f->errors.isEmpty());
    // This row has no positive rule, so a negative interval passes.
    QCOMPARE(f->shown("EditorRowTargetKpInterval"), QStringLiteral("-2.000 km"));
    QCOMPARE(f->shown("EditorRowPredictDistance"), QStringLiteral("-2.000 km"));
    QCOMPARE(f->shown("EditorRowPredictKP"), QStringLiteral("-2.000"));
    // 2 km in 12.5 m joints is 160 joints. The count is given without the sign, while the distance
    // and KP become -2, just as the default 1 km matched KP 1.000.
    QCOMPARE(f->shown("EditorRowPredictNumFJ"), QStringLiteral("160.0"));
}

void TestMainFormGrids::emptiedRows_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("error");

    // The message depends on the row. A row without a rule reports the empty text itself; a row
    // with a rule reports the failed conversion of an empty string.
    QTest::newRow("row without a rule") << QByteArray("EditorRowBaselineKp")
                                        << "'' is not a valid floating point value.";
    QTest::newRow("row with a rule") << QByteArray("EditorRowPipeLength")
                                     << "Could not convert variant of type (String) into type (Double)";
}

void TestMainFormGrids::emptiedRows()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, error);
    const kestrun::JobParameters before = f->form->jobParameters();

    f->retype(row.constData(), QString());
    MainFormFixture::press(Qt::Key_Return);

    QCOMPARE(f->errors, QStringList{error});
    // As with a refusal, the error keeps the editor open and stores nothing. Escape then ends the
    // edit.
    QVERIFY(f->input()->isEditing());
    QCOMPARE(f->form->jobParameters().BaselineKp, before.BaselineKp);
    QCOMPARE(f->form->jobParameters().PipeLength, before.PipeLength);
    QCOMPARE(f->shown("EditorRowPredictKP"), QStringLiteral("1.000"));
    MainFormFixture::press(Qt::Key_Escape);
    QVERIFY(!f->input()->isEditing());
}

void TestMainFormGrids::lettersAreDropped()
{
    // The "x" is dropped and the comma shows as the decimal point, giving 13.5 before the commit.
    f->retype("EditorRowPipeLength", QStringLiteral("1x3,5"));
    QCOMPARE(f->editorLine()->text(), QStringLiteral("13.5"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->form->jobParameters().PipeLength, 13.5);
}

void TestMainFormGrids::calculatorDropDown_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("recomputedAtClose");

    // When the calculator closes, the beading time row passes its value on at once and the
    // prediction changes. The target field joint row only changes it at Return.
    QTest::newRow("beading time posts at once") << QByteArray("EditorRowBeadingTime") << true;
    QTest::newRow("target field joint waits for the commit") << QByteArray("EditorRowTargetFj") << false;
}

void TestMainFormGrids::calculatorDropDown()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, recomputedAtClose);
    // The field joint kind makes the target field joint row visible, so it can be focused.
    f->setTarget(PredictTarget::ptFJ);
    const QString before = f->shown("EditorRowPredictTime");

    f->focusRow(row.constData());
    // F2 opens the row's editor, which holds the drop-down button.
    MainFormFixture::press(Qt::Key_F2);
    auto *dropDown = f->input()->activeEditor()->findChild<QToolButton *>(QStringLiteral("dropDownButton"));
    QVERIFY(dropDown);
    QTest::mouseClick(dropDown, Qt::LeftButton);
    auto *popup = f->input()->activeEditor()->findChild<CalculatorPopup *>();
    QVERIFY(popup && popup->isVisible());
    // clear, 4, ×, 2, = gives 8. The equals button also closes the popup and leaves 8 in the
    // editor.
    for (const char *button : {"clear", "digit4", "multiply", "digit2", "equals"})
        QTest::mouseClick(popup->findChild<QAbstractButton *>(QLatin1String(button)), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QCOMPARE(f->input()->activeEditorText(), std::optional<QString>(QStringLiteral("8")));

    // Whether the prediction changed before Return depends on the row, as the data column says.
    QCOMPARE(f->shown("EditorRowPredictTime") != before, recomputedAtClose);
    MainFormFixture::press(Qt::Key_Return);
    // After Return, both rows have recomputed.
    QVERIFY(f->shown("EditorRowPredictTime") != before);
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormGrids::spinStepOnBaselineTimeRecomputes()
{
    f->focusRow("EditorRowBaselineTime");
    // F2 opens the time editor, and each Up then steps the time while the editor stays open.
    MainFormFixture::press(Qt::Key_F2);
    const QString before = f->shown("EditorRowPredictTime");
    MainFormFixture::press(Qt::Key_Up);
    const QString afterOne = f->shown("EditorRowPredictTime");
    // Each step recomputes at once, without a commit. The first step moves the time away from
    // 0.375 (09:00), and the second changes the prediction again.
    QVERIFY(afterOne != before);
    QVERIFY(f->form->jobParameters().BaselineTime != 0.375);
    MainFormFixture::press(Qt::Key_Up);
    QVERIFY(f->shown("EditorRowPredictTime") != afterOne);
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormGrids::reasonRowDoesNotRecalculate()
{
    // A result no recalculation would leave standing shows whether one ran.
    f->form->jobParameters().PredictKp = 123;
    f->retype("EditorRowDelayReason", QStringLiteral("Rain"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->form->jobParameters().DelayReason, std::string("Rain"));
    // Still 123: storing the reason text ran no recalculation.
    QCOMPARE(f->form->jobParameters().PredictKp, 123.0);
    QCOMPARE(f->shown("EditorRowDelayReason"), QStringLiteral("Rain"));

    // Any other row recalculates.
    f->retype("EditorRowForwardFlop", QStringLiteral("2"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->form->jobParameters().ForwardFlop, 2.0);
    // 1.0 is the default prediction's KP, so the planted 123 was replaced by a recalculation.
    QCOMPARE(f->form->jobParameters().PredictKp, 1.0);
}

void TestMainFormGrids::targetRowsAndStatusText_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("status");

    // The int column is cast to PredictTarget, with 0 to 5 naming the kinds. 9 names none: it
    // shows no target rows and an empty status, yet the menu tag still becomes 9.
    QTest::newRow("KP") << 0 << QStringList{"EditorRowTargetKp"} << "KP Number";
    QTest::newRow("distance") << 1 << QStringList{"EditorRowTargetKpInterval"} << "Distance";
    QTest::newRow("field joint") << 2 << QStringList{"EditorRowTargetFj"} << "Field Joint Number";
    QTest::newRow("number of joints") << 3 << QStringList{"EditorRowTargetFjInterval"} << "Number of Field Joints";
    QTest::newRow("date and time") << 4 << QStringList{"EditorRowTargetDate", "EditorRowTargetTime"}
                                   << "Date and Time";
    QTest::newRow("days and hours") << 5 << QStringList{"EditorRowTargetDays", "EditorRowTargetHours"}
                                    << "Days and Hours";
    QTest::newRow("unknown kind") << 9 << QStringList{} << QString();
}

void TestMainFormGrids::targetRowsAndStatusText()
{
    QFETCH(int, target);
    QFETCH(QStringList, rows);
    QFETCH(QString, status);

    f->setTarget(static_cast<PredictTarget>(target));

    // The rows between the Target heading and Forward Flop, in their places.
    QStringList visible;
    bool inTarget = false;
    // Rows are walked in grid order, so the comparison checks the order of the visible rows as
    // well as which ones are shown.
    for (const GridRow *row : f->input()->rows()) {
        if (row->objectName() == QLatin1String("CategoryTarget"))
            inTarget = true;
        else if (row->objectName() == QLatin1String("EditorRowForwardFlop"))
            break;
        else if (inTarget && row->isVisible())
            visible << row->objectName();
    }
    QCOMPARE(visible, rows);
    // Forward Flop, the row after the target rows, stays visible for every kind.
    QVERIFY(f->row("EditorRowForwardFlop")->isVisible());
    QCOMPARE(statusText(), status);
    QCOMPARE(f->form->predictionMenuTag(), target);
}

void TestMainFormGrids::changingTheKindDoesNotRecalculate()
{
    f->setTarget(PredictTarget::ptDateTime);
    // Choosing a kind leaves the prediction as it was; only a committed edit recomputes it.
    QCOMPARE(f->shown("EditorRowPredictKP"), QStringLiteral("1.000"));
    QCOMPARE(f->shown("EditorRowPredictTime"), QStringLiteral("03:40:00"));

    f->retype("EditorRowForwardFlop", QStringLiteral("1"));
    MainFormFixture::press(Qt::Key_Return);
    // Recomputed for the date-time kind: 288 joints of 12.5 m make 3600 m, KP 3.600.
    QCOMPARE(f->shown("EditorRowPredictKP"), QStringLiteral("3.600"));
    QCOMPARE(f->shown("EditorRowPredictNumFJ"), QStringLiteral("288.0"));
    QCOMPARE(f->shown("EditorRowPredictTime"), QStringLiteral("21:00:00"));
}

void TestMainFormGrids::predictionGridTakesNoFocus()
{
    VerticalGrid *out = f->output();
    // A click on a value cell of the prediction grid neither opens an editor nor takes focus.
    QTest::mouseClick(out->viewport(), Qt::LeftButton, {},
                      out->valueRect(f->row("EditorRowPredictKP")).center());
    QVERIFY(!out->isEditing());
    QVERIFY(!out->hasFocus());
    QCOMPARE(out->focusedRow(), nullptr);
    QCOMPARE(out->focusPolicy(), Qt::NoFocus);
}

void TestMainFormGrids::splitter()
{
    auto *splitter = f->form->findChild<HotZoneSplitter *>(QStringLiteral("Splitter"));
    QVERIFY(splitter);
    // The splitter controls the prediction grid, which is 177 high at start.
    QCOMPARE(splitter->control(), f->output());
    QCOMPARE(f->output()->height(), 177);
    QCOMPARE(splitter->minSize(), 30);
    // A click in the hot zone collapses the grid to 0; a second click restores the 177 it had.
    QTest::mouseClick(splitter, Qt::LeftButton, {}, splitter->hotZoneRect().center());
    QCOMPARE(f->output()->height(), 0);
    QTest::mouseClick(splitter, Qt::LeftButton, {}, splitter->hotZoneRect().center());
    QCOMPARE(f->output()->height(), 177);
}

void TestMainFormGrids::captionHints_data()
{
    QTest::addColumn<bool>("prediction");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("hint");

    QTest::newRow("linepipe length") << false << QByteArray("EditorRowPipeLength")
                                     << "Length of a linepipe section in metres";
    QTest::newRow("baseline heading") << false << QByteArray("CategoryBaseline")
                                      << "Baseline parameters - use your current time and position";
    QTest::newRow("predicted time") << true << QByteArray("EditorRowPredictTime") << "the predicted time";
    // No hint, and the caption fits its column: nothing.
    QTest::newRow("production hours") << true << QByteArray("EditorRowPredictProductHrs") << QString();
}

void TestMainFormGrids::captionHints()
{
    QFETCH(bool, prediction);
    QFETCH(QByteArray, row);
    QFETCH(QString, hint);
    // Prediction rows are looked up in the output grid, all others in the input grid.
    VerticalGrid *grid = prediction ? f->output() : f->input();
    const QRect caption = grid->captionRect(grid->row(QString::fromLatin1(row)));
    QVERIFY(caption.isValid());
    // The tooltip is read at the caption's centre, so it is the caption's hint, not the value's.
    QCOMPARE(grid->toolTipAt(caption.center()), hint);
}

void TestMainFormGrids::twoDigitYearTakesTheNearestCentury()
{
    // Within 50 years of the current year, whichever century that is.
    const int year = QDate::currentDate().year();
    // Example: in 2025 this types "35" and expects 2035, ten years ahead and so within the 50-year
    // window. The same holds in any century.
    const int twoDigits = (year + 10) % 100;
    f->retype("EditorRowBaselineDate", QStringLiteral("3/4/%1").arg(twoDigits, 2, 10, QLatin1Char('0')));
    MainFormFixture::press(Qt::Key_Return);
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->form->jobParameters().BaselineDate, kestrun::encodeDate(year + 10, 3, 4));
}

void TestMainFormGrids::baselineDateDropsATypedTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("date");

    // 5 January 2006 is day 38722, 7 January day 38724.
    QTest::newRow("C locale, month name and hh:mm") << "C" << "5 Jan 2006 10:30" << 38722.0;
    QTest::newRow("German, long time") << "de_DE" << "07.01.2006 10:30:00" << 38724.0;
}

void TestMainFormGrids::baselineDateDropsATypedTime()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, date);
    // Assigning a new fixture discards the one init started, so this one can start under the row's
    // regional settings.
    f = std::make_unique<MainFormFixture>();
    f->settings = regionalSettingsFromLocale(QLocale(locale));
    QVERIFY(f->start());

    f->retype("EditorRowBaselineDate", typed);
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->errors, QStringList());
    QVERIFY(!f->input()->isEditing());
    QCOMPARE(f->form->jobParameters().BaselineDate, date);
    QCOMPARE(f->row("EditorRowBaselineDate")->value().value<DateTimeValue>().days, date);
    // The shown text must equal what formatShortDate gives under the same settings, so no single
    // date format is assumed.
    QCOMPARE(f->shown("EditorRowBaselineDate"),
             QString::fromStdString(kestrun::formatShortDate(date, f->settings)));
}

// Both date rows over the same typed texts: the baseline date drops a time typed with the
// date, the target date keeps it (in the value, the job parameters and the shown text).
void TestMainFormGrids::dateRowsWithATypedTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("rowName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shownText");

    // 3 January 2006 is day 38720; 10:30 is 0.4375 of a day, 06:15:45 0.2609375.
    QTest::newRow("baseline, C locale, month name and hh:mm")
        << "C" << QByteArray("EditorRowBaselineDate") << "3 Jan 2006 10:30" << 38720.0 << "3 Jan 2006";
    QTest::newRow("baseline, English, date alone")
        << "en_US" << QByteArray("EditorRowBaselineDate") << "1/3/2006" << 38720.0 << "1/3/06";
    QTest::newRow("baseline, German, long time")
        << "de_DE" << QByteArray("EditorRowBaselineDate") << "03.01.06 06:15:45" << 38720.0 << "03.01.06";
    QTest::newRow("target, C locale, month name and hh:mm")
        << "C" << QByteArray("EditorRowTargetDate") << "3 Jan 2006 10:30" << 38720.4375
        << "3 Jan 2006 10:30:00";
    // 06:15:45 is 22545 of the 86400 seconds in a day, which gives 0.2609375.
    QTest::newRow("target, English, numeric date and hh:mm:ss")
        << "en_US" << QByteArray("EditorRowTargetDate") << "1/3/2006 06:15:45" << 38720.2609375
        << "1/3/06 6:15:45 AM";
    QTest::newRow("target, English, date alone shows no time")
        << "en_US" << QByteArray("EditorRowTargetDate") << "1/3/2006" << 38720.0 << "1/3/06";
    QTest::newRow("target, German, hh:mm")
        << "de_DE" << QByteArray("EditorRowTargetDate") << "03.01.2006 10:30" << 38720.4375
        << "03.01.06 10:30:00";
    QTest::newRow("target, German, long time")
        << "de_DE" << QByteArray("EditorRowTargetDate") << "03.01.06 06:15:45" << 38720.2609375
        << "03.01.06 06:15:45";
    // A typed time of midnight is left out of the shown text, just as when only a date is typed.
    QTest::newRow("target, German, midnight shows no time")
        << "de_DE" << QByteArray("EditorRowTargetDate") << "03.01.2006 00:00:00" << 38720.0 << "03.01.06";
}

void TestMainFormGrids::dateRowsWithATypedTime()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, rowName);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, shownText);
    f = std::make_unique<MainFormFixture>();
    f->settings = regionalSettingsFromLocale(QLocale(locale));
    QVERIFY(f->start());
    const bool target = rowName == "EditorRowTargetDate";
    // The target date row is only shown for the date-time kind.
    if (target)
        f->setTarget(PredictTarget::ptDateTime);

    f->retype(rowName.constData(), typed);
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->errors, QStringList());
    QVERIFY(!f->input()->isEditing());
    const kestrun::JobParameters &p = f->form->jobParameters();
    // The job parameter compared is the one the edited row writes to.
    QCOMPARE(target ? p.TargetDate : p.BaselineDate, value);
    QCOMPARE(f->row(rowName.constData())->value().value<DateTimeValue>().days, value);
    QCOMPARE(f->shown(rowName.constData()), shownText);
}

// The time row's editor is a mask: 1430 typed over the opened editor is 14:30:00.
void TestMainFormGrids::typedTimeFillsTheMask()
{
    f->focusRow("EditorRowBaselineTime");
    MainFormFixture::press(Qt::Key_F2);
    MainFormFixture::type(QStringLiteral("1430"));
    QCOMPARE(f->editorLine()->text(), QStringLiteral("14:30:00"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(f->errors, QStringList());
    // 14 h 30 is 870 of the 1440 minutes in a day, about 0.6042.
    QCOMPARE(f->form->jobParameters().BaselineTime, (14 * 60 + 30) / 1440.0);
    QCOMPARE(f->shown("EditorRowBaselineTime"), QStringLiteral("14:30:00"));
}

QTEST_MAIN(TestMainFormGrids)
#include "tst_mainformgrids.moc"
