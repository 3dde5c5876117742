// SPDX-License-Identifier: MIT
// The Production Rate dialog driven with keys and clicks: fields following each other, OK,
// Cancel, refusals and the required rate.

#include "productionratedriver.h"

#include "core/engine.h"
#include "support/systemregionalsettings.h"
#include "ui/widgets/datetimevalue.h"

#include "../core/testregionalsettings.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLocale>
#include <QFormLayout>
#include <QGroupBox>

#include <cmath>
#include <optional>

using kestrun::PredictTarget;
using namespace ratedialog;

namespace {

// 06:00 to 18:00, Monday to Saturday: a working day of 12 hours.
const kestrun::WorkCalendar kDayShift{.enabled = true,
                                      .dayStartMinutes = 6 * 60,
                                      .dayEndMinutes = 18 * 60,
                                      .workDays = {true, true, true, true, true, true, false},
                                      .holidays = {}};

} // namespace

class TestProductionRateDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsFollowEachOther_data();
    void fieldsFollowEachOther();
    void closingTheDialog_data();
    void closingTheDialog();
    void refusals_data();
    void refusals();
    void requiredRate_data();
    void requiredRate();
    void timeKindsShowTheRateOnly_data();
    void timeKindsShowTheRateOnly();
    void deadlineStartsFromTheCurrentPrediction_data();
    void deadlineStartsFromTheCurrentPrediction();
    void withoutPipeLength_data();
    void withoutPipeLength();
    void deadlineFollowsTheRegionsDirection_data();
    void deadlineFollowsTheRegionsDirection();

private:
    ProductionRateRequest request(PredictTarget target = PredictTarget::ptKP) const
    {
        kestrun::JobParameters p = kestrun::jobParameterDefaults();
        p.Target = target;
        return {p, kestrun::WorkCalendar{}, settings,
                [this](const QString &message) { errors << message; }};
    }
    std::optional<double> runDialog(const ProductionRateRequest &request,
                                    const std::function<void(ProductionRateDialog *)> &action)
    {
        std::optional<double> result;
        ProductionRateDriver run;
        run.run([&] { result = editProductionRate(nullptr, request); }, action);
        if (!run.sawDialog)
            QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
        if (run.forcedClose)
            QTest::qFail("the dialog was left open", __FILE__, __LINE__);
        return result;
    }

    kestrun::RegionalSettings settings = kestrun::RegionalSettings::englishUnitedStates();
    mutable QStringList errors;
};

void TestProductionRateDialog::init()
{
    settings = kestrun::RegionalSettings::englishUnitedStates();
    errors.clear();
}

void TestProductionRateDialog::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestProductionRateDialog::fieldsFollowEachOther_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("expected");

    // Defaults: 5 minutes a joint, 12.5 m pipe, a calendar day of 1440 minutes.
    const QStringList defaults{"5", "12", "288", "3.6"};
    QTest::newRow("beading time") << "clock" << "BeadingTimeEdit" << "7.5" << defaults
                                  << QStringList{"7.5", "8", "192", "2.4"};
    QTest::newRow("joints per hour") << "clock" << "JointsPerHourEdit" << "4" << defaults
                                     << QStringList{"15", "4", "96", "1.2"};
    QTest::newRow("a crew's 111 joints a day") << "clock" << "JointsPerDayEdit" << "111" << defaults
                                               << QStringList{"12.973", "4.625", "111", "1.388"};
    QTest::newRow("a mile a day") << "clock" << "KmPerDayEdit" << "1.609344" << defaults
                                  << QStringList{"11.185", "5.364", "128.748", "1.609344"};
    QTest::newRow("decimal comma") << "decimal comma" << "JointsPerDayEdit" << "111,5"
                                   << QStringList{"5", "12", "288", "3,6"}
                                   << QStringList{"12,915", "4,646", "111,5", "1,394"};
    // As in the grid: a typed full stop is the decimal separator, a letter is dropped.
    QTest::newRow("full stop where the comma is the separator")
        << "decimal comma" << "JointsPerDayEdit" << "111.5" << QStringList{"5", "12", "288", "3,6"}
        << QStringList{"12,915", "4,646", "111,5", "1,394"};
    QTest::newRow("letters dropped") << "clock" << "JointsPerDayEdit" << "1x1a1" << defaults
                                     << QStringList{"12.973", "4.625", "111", "1.388"};
    // A 12-hour shift: the daily rates count a working day of 720 minutes.
    QTest::newRow("working day") << "working time" << "JointsPerDayEdit" << "111" << QStringList{"5", "12", "144", "1.8"}
                                 << QStringList{"6.486", "9.25", "111", "1.388"};
    QTest::newRow("no rate: the others empty") << "clock" << "JointsPerDayEdit" << "0" << defaults
                                               << QStringList{"", "", "0", ""};
    QTest::newRow("unreadable: the others empty") << "clock" << "KmPerDayEdit" << "-" << defaults
                                                  << QStringList{"", "", "", "-"};
}

void TestProductionRateDialog::fieldsFollowEachOther()
{
    QFETCH(QString, setting);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, expected);
    if (setting == QLatin1String("decimal comma"))
        settings = testsettings::germanGermany();
    ProductionRateRequest asked = request();
    if (setting == QLatin1String("working time"))
        asked.calendar = kDayShift;

    QStringList openedWith;
    QStringList shown;
    QString dayCaption;
    runDialog(asked, [&](ProductionRateDialog *dialog) {
        openedWith = fieldTexts(dialog);
        typeInto(::field(dialog, field), typed);
        shown = fieldTexts(dialog);
        auto *label = qobject_cast<QLabel *>(
            dialog->findChild<QFormLayout *>()->labelForField(::field(dialog, QStringLiteral("JointsPerDayEdit"))));
        dayCaption = label ? label->text() : QString();
        clickButton(dialog, QDialogButtonBox::Cancel);
    });

    QCOMPARE(openedWith, opened);
    QCOMPARE(shown, expected);
    QCOMPARE(dayCaption, setting == QLatin1String("working time") ? QStringLiteral("Joints per working &day:")
                                                                    : QStringLiteral("Joints per &day:"));
}

void TestProductionRateDialog::closingTheDialog_data()
{
    QTest::addColumn<QString>("typedJointsPerDay");
    QTest::addColumn<int>("close"); // a standard button clicked, or a key pressed
    QTest::addColumn<std::optional<double>>("result");

    // The beading time comes out exactly as the typed rate gives it, not as the field shows it.
    QTest::newRow("OK") << "111" << int(QDialogButtonBox::Ok) << std::optional<double>(1440.0 / 111);
    QTest::newRow("Enter") << "111" << int(Qt::Key_Return) << std::optional<double>(1440.0 / 111);
    QTest::newRow("OK, nothing typed") << "" << int(QDialogButtonBox::Ok) << std::optional<double>(5.0);
    QTest::newRow("Cancel") << "111" << int(QDialogButtonBox::Cancel) << std::optional<double>();
    QTest::newRow("Escape") << "111" << int(Qt::Key_Escape) << std::optional<double>();
}

void TestProductionRateDialog::closingTheDialog()
{
    QFETCH(QString, typedJointsPerDay);
    QFETCH(int, close);
    QFETCH(std::optional<double>, result);

    const std::optional<double> chosen = runDialog(request(), [&](ProductionRateDialog *dialog) {
        if (!typedJointsPerDay.isEmpty())
            typeInto(field(dialog, QStringLiteral("JointsPerDayEdit")), typedJointsPerDay);
        if (close == Qt::Key_Return || close == Qt::Key_Escape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(close));
        else
            clickButton(dialog, QDialogButtonBox::StandardButton(close));
    });

    QCOMPARE(chosen, result);
    QVERIFY(errors.isEmpty());
}

void TestProductionRateDialog::refusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");

    QTest::newRow("zero beading time") << "BeadingTimeEdit" << "0";
    QTest::newRow("negative joints per day") << "JointsPerDayEdit" << "-5";
    QTest::newRow("emptied km per day") << "KmPerDayEdit" << "";
    QTest::newRow("unfinished exponent") << "JointsPerHourEdit" << "4e";
    QTest::newRow("lone minus") << "BeadingTimeEdit" << "-";
}

void TestProductionRateDialog::refusals()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);

    bool stayedOpen = false;
    QString selected;
    const std::optional<double> chosen = runDialog(request(), [&](ProductionRateDialog *dialog) {
        QLineEdit *edit = ::field(dialog, field);
        typeInto(edit, typed);
        clickButton(dialog, QDialogButtonBox::Ok);
        stayedOpen = dialog->isVisible() && QApplication::focusWidget() == edit;
        selected = edit->selectedText();
        // Corrected, the same OK goes through.
        typeInto(edit, QStringLiteral("4"));
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    QCOMPARE(errors, QStringList{"Value must be positive"});
    QVERIFY(stayedOpen);
    QCOMPARE(selected, typed);
    QVERIFY(chosen.has_value());
}

void TestProductionRateDialog::requiredRate_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("delayDays");
    QTest::addColumn<double>("targetKp");
    QTest::addColumn<double>("deadline"); // set in the dialog
    QTest::addColumn<int>("deadlineKey"); // pressed on the deadline's month, 0 for none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("beadingTimeAfterUse"); // empty: the button is disabled
    QTest::addColumn<bool>("workingTime");            // 06:00 to 18:00, Monday to Saturday

    // Defaults: baseline 1/1/2006 09:00, deadline 1/2/2006 21:00, 80 joints, 12 hours of
    // delay: 24 hours of laying, 18 minutes a joint.
    const QString kp18 = QStringLiteral("18 min per joint\n80 joints/day\n1.000 km/day");
    const double january2At21 = 38719.875;
    const double february1At3 = 38749.125;
    QTest::newRow("KP") << int(PredictTarget::ptKP) << 0.0 << 1.0 << january2At21 << 0 << kp18 << "18" << false;
    QTest::newRow("number of joints") << int(PredictTarget::ptNumFJ) << 0.0 << 1.0 << january2At21 << 0 << kp18 << "18" << false;
    // A month later: 31 × 24 more hours, 768 hours for 80 joints.
    QTest::newRow("deadline stepped a month later")
        << int(PredictTarget::ptKP) << 0.0 << 1.0 << january2At21 << int(Qt::Key_Up)
        << QStringLiteral("576 min per joint\n2.5 joints/day\n0.031 km/day") << "576" << false;
    QTest::newRow("deadline stepped back before the baseline")
        << int(PredictTarget::ptKP) << 0.0 << 1.0 << february1At3 << int(Qt::Key_Down)
        << "The deadline is at or before the baseline: no rate reaches the target by then." << "" << false;
    QTest::newRow("deadline at the baseline")
        << int(PredictTarget::ptFJ) << 0.0 << 1.0 << 38718.375 << 0
        << "The deadline is at or before the baseline: no rate reaches the target by then." << "" << false;
    QTest::newRow("delays use up the time")
        << int(PredictTarget::ptDistance) << 2.0 << 1.0 << january2At21 << 0
        << "The delays alone use up the time until the deadline: no rate reaches the target by then." << "" << false;
    QTest::newRow("target at the baseline")
        << int(PredictTarget::ptKP) << 0.0 << 0.0 << january2At21 << 0
        << "The target is where the spread stands at the baseline: there are no joints to lay." << "" << false;
    // With the calendar (baseline Sunday 09:00, off shift): Monday's 12 hours and Tuesday's
    // 6:40 less the 12 delay hours leave 400 minutes; daily rates per 12-hour working day.
    QTest::newRow("working time")
        << int(PredictTarget::ptKP) << 0.0 << 1.0 << 38720 + 12 / 24.0 + 40 / 1440.0 << 0
        << QStringLiteral("5 min per joint\n144 joints/working day\n1.800 km/working day") << "5"
        << true;
    QTest::newRow("no working time before the deadline")
        << int(PredictTarget::ptKP) << 0.0 << 1.0 << 38718 + 20 / 24.0 << 0
        << "The working-time calendar has no working time between the baseline and the deadline." << "" << true;
}

void TestProductionRateDialog::requiredRate()
{
    QFETCH(int, target);
    QFETCH(double, delayDays);
    QFETCH(double, targetKp);
    QFETCH(double, deadline);
    QFETCH(int, deadlineKey);
    QFETCH(QString, text);
    QFETCH(QString, beadingTimeAfterUse);
    QFETCH(bool, workingTime);

    ProductionRateRequest asked = request(PredictTarget(target));
    if (workingTime)
        asked.calendar = kDayShift;
    asked.parameters.DelayDays = delayDays;
    asked.parameters.TargetKp = targetKp;
    QString shownText;
    bool canUse = false;
    QString afterUse;
    const std::optional<double> chosen = runDialog(asked, [&](ProductionRateDialog *dialog) {
        QVERIFY(dialog->findChild<QGroupBox *>(QStringLiteral("RequiredRateGroup"))->isVisible());
        auto *edit = dialog->findChild<QDateTimeEdit *>(QStringLiteral("DeadlineEdit"));
        edit->setDateTime(qDateTimeOf(deadline));
        if (deadlineKey) {
            // The first section of the US date is the month.
            QTest::mouseClick(edit->findChild<QLineEdit *>(), Qt::LeftButton, {}, QPoint(4, 4));
            QTest::keyClick(edit, Qt::Key(deadlineKey));
        }
        shownText = requiredText(dialog);
        canUse = useRequiredButton(dialog)->isEnabled();
        if (canUse)
            QTest::mouseClick(useRequiredButton(dialog), Qt::LeftButton);
        afterUse = field(dialog, QStringLiteral("BeadingTimeEdit"))->text();
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    QCOMPARE(shownText, text);
    QCOMPARE(canUse, !beadingTimeAfterUse.isEmpty());
    if (canUse) {
        QCOMPARE(afterUse, beadingTimeAfterUse);
        // Exact up to the deadline's own last bit (a microsecond).
        QVERIFY(chosen.has_value());
        QVERIFY(std::fabs(*chosen - beadingTimeAfterUse.toDouble()) < 1e-9);
    } else {
        QCOMPARE(afterUse, QStringLiteral("5"));
        QCOMPARE(chosen, std::optional<double>(5.0));
    }
    QVERIFY(errors.isEmpty());
}

void TestProductionRateDialog::timeKindsShowTheRateOnly_data()
{
    QTest::addColumn<int>("target");
    QTest::newRow("date and time") << int(PredictTarget::ptDateTime);
    QTest::newRow("days and hours") << int(PredictTarget::ptDaysHours);
}

void TestProductionRateDialog::timeKindsShowTheRateOnly()
{
    QFETCH(int, target);
    bool groupShown = true;
    QStringList rate;
    runDialog(request(PredictTarget(target)), [&](ProductionRateDialog *dialog) {
        groupShown = dialog->findChild<QGroupBox *>(QStringLiteral("RequiredRateGroup"))->isVisible();
        rate = fieldTexts(dialog);
        clickButton(dialog, QDialogButtonBox::Cancel);
    });
    QVERIFY(!groupShown);
    QCOMPARE(rate, (QStringList{"5", "12", "288", "3.6"}));
}

void TestProductionRateDialog::deadlineStartsFromTheCurrentPrediction_data()
{
    QTest::addColumn<double>("beadingTime");
    QTest::addColumn<bool>("workingTime"); // 06:00 to 18:00, Monday to Saturday
    QTest::addColumn<QString>("deadline");
    QTest::addColumn<QString>("text");

    // Baseline 1/1/2006 09:00, 80 joints, 12 hours of delay; the target date rows hold
    // 1/1/2005, a year before the baseline, and play no part.
    // 80 × 5 minutes and the delay: 18:40 hours, a day. The day leaves 12 hours for 80 joints.
    QTest::newRow("the defaults: a day")
        << 5.0 << false << "1/2/2006 09:00"
        << QStringLiteral("9 min per joint\n160 joints/day\n2.000 km/day");
    // 80 × 9 minutes and the delay are exactly 24 hours: one day, not two.
    QTest::newRow("exactly a day") << 9.0 << false << "1/2/2006 09:00"
                                   << QStringLiteral("9 min per joint\n160 joints/day\n2.000 km/day");
    // 80 × 30 minutes and the delay: 52 hours, three days.
    QTest::newRow("days rounded up") << 30.0 << false << "1/4/2006 09:00"
                                     << QStringLiteral("45 min per joint\n32 joints/day\n0.400 km/day");
    // The worked calendar example predicts 1/3/2006 12:40: three days. Monday to
    // Wednesday 09:00 holds 12 + 12 + 3 working hours less the 12 of the delay, 15 hours
    // for 80 joints.
    QTest::newRow("working time") << 5.0 << true << "1/4/2006 09:00"
                                  << QStringLiteral("11.25 min per joint\n64 joints/working day\n0.800 km/working day");
}

void TestProductionRateDialog::deadlineStartsFromTheCurrentPrediction()
{
    QFETCH(double, beadingTime);
    QFETCH(bool, workingTime);
    ProductionRateRequest asked = request();
    asked.parameters.BeadingTime = beadingTime;
    asked.parameters.TargetDate = 38353; // 1/1/2005
    if (workingTime)
        asked.calendar = kDayShift;
    QString deadline;
    QString text;
    runDialog(asked, [&](ProductionRateDialog *dialog) {
        deadline = dialog->findChild<QDateTimeEdit *>(QStringLiteral("DeadlineEdit"))->text();
        text = requiredText(dialog);
        clickButton(dialog, QDialogButtonBox::Cancel);
    });
    QTEST(deadline, "deadline");
    QTEST(text, "text");
    QVERIFY(errors.isEmpty());
}

void TestProductionRateDialog::withoutPipeLength_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("required"); // the required rate's text at the proposed deadline

    // Defaults with a linepipe length of 0, as a hand-edited file can hold: the rates in
    // joints still work; a KP or a distance is reached in joints of the linepipe length.
    const QString noLength = QStringLiteral("The linepipe length must be more than 0 to work out a rate.");
    QTest::newRow("KP") << int(PredictTarget::ptKP) << noLength;
    QTest::newRow("distance") << int(PredictTarget::ptDistance) << noLength;
    // 80 joints in the day to 2 January 09:00 less 12 hours of delay: 9 minutes a joint.
    QTest::newRow("number of field joints") << int(PredictTarget::ptNumFJ) << "9 min per joint";
}

// The dialog opens without an error box, says what is missing in words, and still sets the
// beading time through a rate in joints.
void TestProductionRateDialog::withoutPipeLength()
{
    QFETCH(int, target);
    QFETCH(QString, required);
    ProductionRateRequest asked = request(PredictTarget(target));
    asked.parameters.PipeLength = 0;
    QStringList opened;
    bool kmEnabled = true;
    QString note;
    QString requiredShown;
    bool canUse = true;
    const std::optional<double> chosen = runDialog(asked, [&](ProductionRateDialog *dialog) {
        opened = fieldTexts(dialog);
        kmEnabled = field(dialog, QStringLiteral("KmPerDayEdit"))->isEnabled();
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("RateNoteLabel"));
        note = label && label->isVisible() ? label->text() : QString();
        requiredShown = requiredText(dialog);
        canUse = useRequiredButton(dialog)->isEnabled();
        typeInto(field(dialog, QStringLiteral("JointsPerHourEdit")), QStringLiteral("4"));
        clickButton(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(errors, QStringList());
    QCOMPARE(opened, (QStringList{"5", "12", "288", ""}));
    QVERIFY(!kmEnabled);
    QCOMPARE(note, QStringLiteral("The linepipe length must be more than 0 to work out a rate in km."));
    QCOMPARE(requiredShown, required);
    QCOMPARE(canUse, target == int(PredictTarget::ptNumFJ));
    QCOMPARE(chosen, std::optional<double>(15.0));
}

void TestProductionRateDialog::deadlineFollowsTheRegionsDirection_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("Arabic") << "ar_EG" << true;
    QTest::newRow("English") << "en_US" << false;
}

// The deadline reads in the region's direction, whatever its first character, and its
// calendar's week runs as the grid's and the Working Time dialog's do; its button stays at
// the right end, where the dialog's direction puts it.
void TestProductionRateDialog::deadlineFollowsTheRegionsDirection()
{
    QFETCH(QString, locale);
    QFETCH(bool, mirrored);
    settings = regionalSettingsFromLocale(QLocale(locale));
    ProductionRateDialog dialog(request(), nullptr);
    auto *deadline = dialog.findChild<QDateTimeEdit *>(QStringLiteral("DeadlineEdit"));
    const Qt::LayoutDirection region = mirrored ? Qt::RightToLeft : Qt::LeftToRight;
    QCOMPARE(deadline->findChild<QLineEdit *>()->layoutDirection(), region);
    QCOMPARE(deadline->calendarWidget()->layoutDirection(), region);
    QCOMPARE(deadline->layoutDirection(), Qt::LeftToRight);
}

QTEST_MAIN(TestProductionRateDialog)
#include "tst_productionratedialog.moc"
