// SPDX-License-Identifier: MIT
// Production rates as the user meets them: the Production Rate dialog driven with keys and
// clicks (fields following each other, OK, Cancel, refusals, the required rate), and in the
// main window the command, the commit through the beading time row and the status panel.

#include "mainformfixture.h"

#include "ui/bars/baritem.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"
#include "ui/dialogs/productionratedialog.h"

#include "../core/testregionalsettings.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <functional>

using kestrun::PredictTarget;

namespace {

// Five seconds is long enough for any action to finish. After that, a modal still open counts as
// left open.
constexpr int kNoModalLeftMs = 5000;

// 06:00 to 18:00, Monday to Saturday: a working day of 12 hours.
const kestrun::WorkCalendar kDayShift{.enabled = true,
                                      .dayStartMinutes = 6 * 60,
                                      .dayEndMinutes = 18 * 60,
                                      .workDays = {true, true, true, true, true, true, false},
                                      .holidays = {}};
const QString kMiddleDot = QStringLiteral("\u00B7");

// Runs `action` on the Production Rate dialog once it is the active modal window, while
// `open` waits in the dialog's modal loop. A dialog the action leaves open is closed by a
// fallback, so a test fails instead of hanging.
struct DialogRun {
    // Set only when the zero-delay timer found a ProductionRateDialog as the active modal widget
    // and it became active.
    bool sawDialog = false;
    // Set when the fallback had to close a modal window.
    bool forcedClose = false;

    // Both timers fire only once `open` enters the dialog's event loop. Because they use `scope`
    // as context, a timer still pending when run returns is dropped together with `scope`, so the
    // fallback never fires in a later test.
    void run(const std::function<void()> &open, const std::function<void(ProductionRateDialog *)> &action)
    {
        QObject scope;
        QTimer::singleShot(0, &scope, [this, action] {
            // If the first modal is not a ProductionRateDialog, the action is skipped, sawDialog
            // stays false, and the fallback eventually closes that window.
            auto *dialog = qobject_cast<ProductionRateDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The action still runs if activation times out. The caller then reports the failure
            // through sawDialog.
            sawDialog = QTest::qWaitForWindowActive(dialog);
            action(dialog);
        });
        QTimer::singleShot(kNoModalLeftMs, &scope, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                forcedClose = true;
                modal->close();
            }
        });
        open();
    }
};

// Finds an edit by object name, for example "JointsPerDayEdit".
QLineEdit *field(ProductionRateDialog *dialog, const QString &name)
{
    return dialog->findChild<QLineEdit *>(name);
}

// Types over a field's whole text as a user does: click, select all, type.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Clicking first gives the edit focus, so the keys below reach it.
    QTest::mouseClick(edit, Qt::LeftButton);
    // Select all, so the typed text replaces the old text instead of being inserted into it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // keyClicks with an empty string sends nothing and would leave the old text selected, so
    // Delete is what empties the field.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Uses the dialog's first QDialogButtonBox. A click, unlike a direct call to accept(), goes
// through the same path a user's click takes.
void clickButton(ProductionRateDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

// The fields are always read in this fixed order: beading time, joints per hour, joints per day,
// km per day. The data rows list their expected texts in the same order.
QStringList fieldTexts(ProductionRateDialog *dialog)
{
    QStringList texts;
    for (const char *name : {"BeadingTimeEdit", "JointsPerHourEdit", "JointsPerDayEdit", "KmPerDayEdit"})
        texts << field(dialog, QLatin1String(name))->text();
    return texts;
}

QString requiredText(ProductionRateDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("RequiredRateText"))->text();
}

QPushButton *useRequiredButton(ProductionRateDialog *dialog)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("UseRequiredRateButton"));
}

} // namespace

// The dialog tests drive editProductionRate directly with a built request. The main-window tests
// start a MainFormFixture and reach the dialog through the Predict menu command.
class TestProductionRate : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The dialog alone, through editProductionRate.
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

    // In the main window.
    void commandFollowsWorkingTimeInThePredictMenu();
    void oldLayoutGetsTheCommand();
    void okCommitsThroughTheBeadingTimeRow();
    void nothingCommitted_data();
    void nothingCommitted();
    void statusPanelFollowsEdits_data();
    void statusPanelFollowsEdits();
    void statusPanelCountsAWorkingDay();

private:
    // The error callback appends to `errors`. Because this method is const, `errors` is mutable.
    // Tests that expect no message finish by checking that the list is empty.
    ProductionRateRequest request(PredictTarget target = PredictTarget::ptKP) const
    {
        kestrun::JobParameters p = kestrun::jobParameterDefaults();
        p.Target = target;
        return {p, kestrun::WorkCalendar{}, settings,
                [this](const QString &message) { errors << message; }};
    }
    // qFail records the failure but does not leave this helper. The result is still returned, and
    // the caller goes on with it.
    std::optional<double> runDialog(const ProductionRateRequest &request,
                                    const std::function<void(ProductionRateDialog *)> &action)
    {
        std::optional<double> result;
        DialogRun run;
        // The dialog is opened without a parent, so it is the application's active modal widget
        // for as long as it runs.
        run.run([&] { result = editProductionRate(nullptr, request); }, action);
        if (!run.sawDialog)
            QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
        if (run.forcedClose)
            QTest::qFail("the dialog was left open", __FILE__, __LINE__);
        return result;
    }
    // QVERIFY leaves only this helper. Callers then check the form's state, which would also show
    // that nothing was committed.
    void runCommand(const std::function<void(ProductionRateDialog *)> &action)
    {
        DialogRun run;
        run.run([this] { f->form->action("PredictRateAction")->trigger(); }, action);
        QVERIFY(run.sawDialog);
        QVERIFY(!run.forcedClose);
    }
    QString ratePanel() const { return f->form->findChild<QLabel *>(QStringLiteral("StatusPanelRate"))->text(); }

    // Reset in init, because the decimal-comma row swaps in German settings.
    kestrun::RegionalSettings settings = kestrun::RegionalSettings::englishUnitedStates();
    mutable QStringList errors;
    // Created only by the main-window tests, each of which starts its own fixture. cleanup
    // releases it.
    std::unique_ptr<MainFormFixture> f;
};

void TestProductionRate::init()
{
    settings = kestrun::RegionalSettings::englishUnitedStates();
    errors.clear();
}

void TestProductionRate::cleanup()
{
    // Checked before the fixture goes, so a dialog left open fails the test that left it rather
    // than the next one.
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

void TestProductionRate::fieldsFollowEachOther_data()
{
    // "clock" uses the US settings and a 1440-minute day. "decimal comma" uses German settings.
    // "working time" uses the 12-hour calendar.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("expected");

    // Defaults: 5 minutes a joint, 12.5 m pipe, a calendar day of 1440 minutes.
    const QStringList defaults{"5", "12", "288", "3.6"};
    // 7.5 minutes a joint gives 60/7.5 = 8 per hour, 1440/7.5 = 192 per day, and 192 × 12.5 m =
    // 2.4 km.
    QTest::newRow("beading time") << "clock" << "BeadingTimeEdit" << "7.5" << defaults
                                  << QStringList{"7.5", "8", "192", "2.4"};
    // 4 joints an hour gives 15 minutes a joint, 96 a day, and 1.2 km.
    QTest::newRow("joints per hour") << "clock" << "JointsPerHourEdit" << "4" << defaults
                                     << QStringList{"15", "4", "96", "1.2"};
    // 1440/111 = 12.973 minutes, 111/24 = 4.625 an hour, and 111 × 12.5 m = 1387.5 m, shown as
    // 1.388. Fields show at most three decimals, and trailing zeros are dropped.
    QTest::newRow("a crew's 111 joints a day") << "clock" << "JointsPerDayEdit" << "111" << defaults
                                               << QStringList{"12.973", "4.625", "111", "1.388"};
    // 1609.344 m / 12.5 m = 128.748 joints, 1440/128.748 = 11.185 minutes, and 128.748/24 = 5.364
    // an hour. The typed field keeps its text exactly as typed.
    QTest::newRow("a mile a day") << "clock" << "KmPerDayEdit" << "1.609344" << defaults
                                  << QStringList{"11.185", "5.364", "128.748", "1.609344"};
    // 1440/111.5 = 12.915, 111.5/24 = 4.646, and 111.5 × 12.5 m = 1393.75 m, shown as 1,394, all
    // written with the German comma.
    QTest::newRow("decimal comma") << "decimal comma" << "JointsPerDayEdit" << "111,5"
                                   << QStringList{"5", "12", "288", "3,6"}
                                   << QStringList{"12,915", "4,646", "111,5", "1,394"};
    // A 12-hour shift: the daily rates count a working day of 720 minutes.
    QTest::newRow("working day") << "working time" << "JointsPerDayEdit" << "111" << QStringList{"5", "12", "144", "1.8"}
                                 << QStringList{"6.486", "9.25", "111", "1.388"};
    // A zero rate gives no beading time, so the three derived fields are emptied rather than left
    // stale.
    QTest::newRow("no rate: the others empty") << "clock" << "JointsPerDayEdit" << "0" << defaults
                                               << QStringList{"", "", "0", ""};
    QTest::newRow("unreadable: the others empty") << "clock" << "KmPerDayEdit" << "-" << defaults
                                                  << QStringList{"", "", "", "-"};
}

void TestProductionRate::fieldsFollowEachOther()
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
    // The dialog is always cancelled. Only what it shows while typing is checked.
    runDialog(asked, [&](ProductionRateDialog *dialog) {
        openedWith = fieldTexts(dialog);
        typeInto(::field(dialog, field), typed);
        shown = fieldTexts(dialog);
        // The caption is read through the form layout, so it is the label tied to the
        // joints-per-day field.
        auto *label = qobject_cast<QLabel *>(
            dialog->findChild<QFormLayout *>()->labelForField(::field(dialog, QStringLiteral("JointsPerDayEdit"))));
        dayCaption = label ? label->text() : QString();
        clickButton(dialog, QDialogButtonBox::Cancel);
    });

    QCOMPARE(openedWith, opened);
    QCOMPARE(shown, expected);
    // The caption itself names the working day when the calendar is on.
    QCOMPARE(dayCaption, setting == QLatin1String("working time") ? QStringLiteral("Joints per working &day:")
                                                                    : QStringLiteral("Joints per &day:"));
}

void TestProductionRate::closingTheDialog_data()
{
    QTest::addColumn<QString>("typedJointsPerDay");
    // The column mixes two enums. Ok and Cancel differ from Key_Return and Key_Escape, which is
    // how the test function tells a click from a key press.
    QTest::addColumn<int>("close"); // a standard button clicked, or a key pressed
    QTest::addColumn<std::optional<double>>("result");

    // The beading time comes out exactly as the typed rate gives it, not as the field shows it.
    QTest::newRow("OK") << "111" << int(QDialogButtonBox::Ok) << std::optional<double>(1440.0 / 111);
    QTest::newRow("Enter") << "111" << int(Qt::Key_Return) << std::optional<double>(1440.0 / 111);
    // With nothing typed, OK returns the request's own beading time of 5.
    QTest::newRow("OK, nothing typed") << "" << int(QDialogButtonBox::Ok) << std::optional<double>(5.0);
    QTest::newRow("Cancel") << "111" << int(QDialogButtonBox::Cancel) << std::optional<double>();
    QTest::newRow("Escape") << "111" << int(Qt::Key_Escape) << std::optional<double>();
}

void TestProductionRate::closingTheDialog()
{
    QFETCH(QString, typedJointsPerDay);
    QFETCH(int, close);
    QFETCH(std::optional<double>, result);

    const std::optional<double> chosen = runDialog(request(), [&](ProductionRateDialog *dialog) {
        if (!typedJointsPerDay.isEmpty())
            typeInto(field(dialog, QStringLiteral("JointsPerDayEdit")), typedJointsPerDay);
        // The key goes to whichever widget holds focus, as a real key press would: the edited
        // field, or the dialog's initial focus when nothing was typed.
        if (close == Qt::Key_Return || close == Qt::Key_Escape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(close));
        else
            clickButton(dialog, QDialogButtonBox::StandardButton(close));
    });

    QCOMPARE(chosen, result);
    QVERIFY(errors.isEmpty());
}

void TestProductionRate::refusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");

    // Each of these entries, zero, negative, empty, unreadable or a lone minus, must be refused
    // with the same message.
    QTest::newRow("zero beading time") << "BeadingTimeEdit" << "0";
    QTest::newRow("negative joints per day") << "JointsPerDayEdit" << "-5";
    QTest::newRow("emptied km per day") << "KmPerDayEdit" << "";
    QTest::newRow("unreadable joints per hour") << "JointsPerHourEdit" << "4x";
    QTest::newRow("lone minus") << "BeadingTimeEdit" << "-";
}

void TestProductionRate::refusals()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);

    bool stayedOpen = false;
    QString selected;
    const std::optional<double> chosen = runDialog(request(), [&](ProductionRateDialog *dialog) {
        QLineEdit *edit = ::field(dialog, field);
        typeInto(edit, typed);
        clickButton(dialog, QDialogButtonBox::Ok);
        // After the refused OK, the dialog must stay open with focus back on the offending field.
        stayedOpen = dialog->isVisible() && QApplication::focusWidget() == edit;
        // The refused text is left selected, so typing replaces it.
        selected = edit->selectedText();
        // Corrected, the same OK goes through.
        typeInto(edit, QStringLiteral("4"));
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    // Exactly one message, so a refusal reports once, and the corrected OK adds none.
    QCOMPARE(errors, QStringList{"Value must be positive"});
    QVERIFY(stayedOpen);
    QCOMPARE(selected, typed);
    QVERIFY(chosen.has_value());
}

void TestProductionRate::requiredRate_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("delayDays");
    QTest::addColumn<double>("targetKp");
    // A day number with a fractional time of day. requiredRate splits it into TargetDate and
    // TargetTime.
    QTest::addColumn<double>("deadline"); // the target date and time rows' sum
    QTest::addColumn<int>("deadlineKey"); // pressed on the deadline's month, 0 for none
    QTest::addColumn<QString>("text");
    // Otherwise it holds the beading time the field shows after "use required rate" is clicked.
    QTest::addColumn<QString>("beadingTimeAfterUse"); // empty: the button is disabled
    QTest::addColumn<bool>("workingTime");            // 06:00 to 18:00, Monday to Saturday

    // Defaults: baseline 1/1/2006 09:00, deadline 1/2/2006 21:00, 80 joints, 12 hours of
    // delay: 24 hours of laying, 18 minutes a joint.
    const QString kp18 = QStringLiteral("18 min per joint\n80 joints/day %1 1.000 km/day").arg(kMiddleDot);
    const double january2At21 = 38719.875;
    const double february1At3 = 38749.125;
    // 24 hours for 80 joints gives 1440/80 = 18 minutes, 80 a day, and 80 × 12.5 m = 1.000 km.
    QTest::newRow("KP") << int(PredictTarget::ptKP) << 0.0 << 1.0 << january2At21 << 0 << kp18 << "18" << false;
    QTest::newRow("number of joints") << int(PredictTarget::ptNumFJ) << 0.0 << 1.0 << january2At21 << 0 << kp18 << "18" << false;
    // A month later: 31 × 24 more hours, 768 hours for 80 joints.
    QTest::newRow("deadline stepped a month later")
        << int(PredictTarget::ptKP) << 0.0 << 1.0 << january2At21 << int(Qt::Key_Up)
        << QStringLiteral("576 min per joint\n2.5 joints/day %1 0.031 km/day").arg(kMiddleDot) << "576" << false;
    // Starting from a later deadline, stepping the month down puts it before the baseline.
    QTest::newRow("deadline stepped back before the baseline")
        << int(PredictTarget::ptKP) << 0.0 << 1.0 << february1At3 << int(Qt::Key_Down)
        << "The deadline is at or before the baseline: no rate reaches the target by then." << "" << false;
    // The deadline equals the baseline exactly, which is the "at" case of the message.
    QTest::newRow("deadline at the baseline")
        << int(PredictTarget::ptFJ) << 0.0 << 1.0 << 38718.375 << 0
        << "The deadline is at or before the baseline: no rate reaches the target by then." << "" << false;
    // Two delay days alone are longer than the 36 hours up to the deadline.
    QTest::newRow("delays use up the time")
        << int(PredictTarget::ptDistance) << 2.0 << 1.0 << january2At21 << 0
        << "The delays alone use up the time until the deadline: no rate reaches the target by then." << "" << false;
    // A target KP of 0 is where the spread already stands, so there is nothing to lay.
    QTest::newRow("target at the baseline")
        << int(PredictTarget::ptKP) << 0.0 << 0.0 << january2At21 << 0
        << "The target is where the spread stands at the baseline: there are no joints to lay." << "" << false;
    // With the calendar (baseline Sunday 09:00, off shift): Monday's 12 hours and Tuesday's
    // 6:40 less the 12 delay hours leave 400 minutes; daily rates per 12-hour working day.
    QTest::newRow("working time")
        << int(PredictTarget::ptKP) << 0.0 << 1.0 << 38720 + 12 / 24.0 + 40 / 1440.0 << 0
        << QStringLiteral("5 min per joint\n144 joints/day %1 1.800 km/day").arg(kMiddleDot) << "5" << true;
    // The deadline falls the same evening, off shift and before any working day, so there is no
    // working time to lay in.
    QTest::newRow("no working time before the deadline")
        << int(PredictTarget::ptKP) << 0.0 << 1.0 << 38718 + 20 / 24.0 << 0
        << "The working-time calendar has no working time between the baseline and the deadline." << "" << true;
}

void TestProductionRate::requiredRate()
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
    asked.parameters.TargetDate = std::floor(deadline);
    asked.parameters.TargetTime = deadline - std::floor(deadline);
    QString shownText;
    bool canUse = false;
    QString afterUse;
    const std::optional<double> chosen = runDialog(asked, [&](ProductionRateDialog *dialog) {
        QVERIFY(dialog->findChild<QGroupBox *>(QStringLiteral("RequiredRateGroup"))->isVisible());
        if (deadlineKey) {
            // The first section of the US date is the month.
            auto *edit = dialog->findChild<QDateTimeEdit *>(QStringLiteral("DeadlineEdit"));
            // A click near the left edge puts the cursor in the first section of the date, so the
            // key then steps that section.
            QTest::mouseClick(edit->findChild<QLineEdit *>(), Qt::LeftButton, {}, QPoint(4, 4));
            QTest::keyClick(edit, Qt::Key(deadlineKey));
        }
        shownText = requiredText(dialog);
        canUse = useRequiredButton(dialog)->isEnabled();
        if (canUse)
            QTest::mouseClick(useRequiredButton(dialog), Qt::LeftButton);
        afterUse = field(dialog, QStringLiteral("BeadingTimeEdit"))->text();
        // OK is always clicked, so the returned value shows whether the required rate was taken
        // over.
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    QCOMPARE(shownText, text);
    QCOMPARE(canUse, !beadingTimeAfterUse.isEmpty());
    if (canUse) {
        QCOMPARE(afterUse, beadingTimeAfterUse);
        // Exact up to the deadline's own last bit (a microsecond).
        QVERIFY(chosen.has_value());
        // A tolerance instead of equality, because the result comes from the exact deadline while
        // the expected value is the field's rounded text.
        QVERIFY(std::fabs(*chosen - beadingTimeAfterUse.toDouble()) < 1e-9);
    } else {
        // With the button disabled, the field and the result keep the default 5.
        QCOMPARE(afterUse, QStringLiteral("5"));
        QCOMPARE(chosen, std::optional<double>(5.0));
    }
    QVERIFY(errors.isEmpty());
}

void TestProductionRate::timeKindsShowTheRateOnly_data()
{
    QTest::addColumn<int>("target");
    QTest::newRow("date and time") << int(PredictTarget::ptDateTime);
    QTest::newRow("days and hours") << int(PredictTarget::ptDaysHours);
}

// Date-and-time and days-and-hours targets have no required rate, so the group is hidden and the
// fields show the default rate.
void TestProductionRate::timeKindsShowTheRateOnly()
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

// The command opens a dialog, so it is not a checkable action. Its menu link must come last, right
// after Working Time.
void TestProductionRate::commandFollowsWorkingTimeInThePredictMenu()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    QAction *action = f->form->action("PredictRateAction");
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Production &Rate..."));
    QVERIFY(!action->isCheckable());

    BarLinkList *links = f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links();
    const int last = links->count() - 1;
    // After the working-time command, in the group of commands that follow the kinds.
    QCOMPARE(links->at(last).item->name(), QStringLiteral("PredictRate"));
    // Working Time begins the group, and the rate command joins that group rather than starting
    // another.
    QVERIFY(!links->at(last).beginGroup);
    QCOMPARE(links->at(last - 1).item->name(), QStringLiteral("PredictWorkingTime"));
    QVERIFY(links->at(last - 1).beginGroup);
}

// A toolbar layout written before the command existed still shows it after Working Time.
void TestProductionRate::oldLayoutGetsTheCommand()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    BarLinkList *links = f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links();
    // Removing the link and closing writes a layout without it, the same as a layout saved before
    // the command existed.
    links->remove(links->count() - 1);
    f->close();
    QVERIFY(!fileBytes(f->settingsPath()).contains("ItemName=PredictRate"));

    // The restart has to add the link back in its place, and report no error doing so.
    QVERIFY(f->start());
    links = f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links();
    const int last = links->count() - 1;
    QCOMPARE(links->at(last).item->name(), QStringLiteral("PredictRate"));
    QCOMPARE(links->at(last - 1).item->name(), QStringLiteral("PredictWorkingTime"));
    QVERIFY(f->errors.isEmpty());
}

void TestProductionRate::okCommitsThroughTheBeadingTimeRow()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    // Exactly one recalculation is expected from a committed OK.
    QSignalSpy recalculations(f->form.get(), &MainForm::recalculated);

    runCommand([](ProductionRateDialog *dialog) {
        typeInto(field(dialog, QStringLiteral("JointsPerDayEdit")), QStringLiteral("111"));
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    // The row's edit form of 1440 / 111, read back as a typed text would be.
    QCOMPARE(f->form->jobParameters().BeadingTime, 12.972972972973);
    // The row keeps 12 decimals, the same value that typing "12.972972972973" would give, not the
    // dialog's exact quotient.
    QCOMPARE(f->row("EditorRowBeadingTime")->value().toDouble(), 12.972972972973);
    QCOMPARE(f->shown("EditorRowBeadingTime"), QStringLiteral("13.0 min"));
    QCOMPARE(recalculations.count(), 1);
    // 80 joints of 1440/111 minutes (17:17:50) and the 12 delay hours after 09:00.
    QCOMPARE(f->shown("EditorRowPredictTime"), QStringLiteral("14:17:50"));
    QCOMPARE(ratePanel(), QStringLiteral("111 joints/day %1 1.388 km/day").arg(kMiddleDot));
    // The commit leaves no row editor open behind it.
    QVERIFY(!f->input()->isEditing());
    QVERIFY(f->errors.isEmpty());
}

void TestProductionRate::nothingCommitted_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("button");

    // 288 a day is the 5 minutes the row holds: the commit finds the value unchanged.
    QTest::newRow("the rate already held, OK") << "JointsPerDayEdit" << "288" << int(QDialogButtonBox::Ok);
    // Cancel discards the typed 9 minutes.
    QTest::newRow("a new rate, Cancel") << "BeadingTimeEdit" << "9" << int(QDialogButtonBox::Cancel);
}

void TestProductionRate::nothingCommitted()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, button);

    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    QSignalSpy recalculations(f->form.get(), &MainForm::recalculated);

    runCommand([&](ProductionRateDialog *dialog) {
        typeInto(::field(dialog, field), typed);
        clickButton(dialog, QDialogButtonBox::StandardButton(button));
    });

    QCOMPARE(f->form->jobParameters().BeadingTime, 5.0);
    QCOMPARE(f->shown("EditorRowBeadingTime"), QStringLiteral("5.0 min"));
    QCOMPARE(recalculations.count(), 0);
    QCOMPARE(ratePanel(), QStringLiteral("288 joints/day %1 3.600 km/day").arg(kMiddleDot));
    QVERIFY(f->errors.isEmpty());
}

void TestProductionRate::statusPanelFollowsEdits_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("panel");

    // 7.5 minutes gives 192 a day and 192 × 12.5 m = 2.4 km.
    QTest::newRow("beading time") << QByteArray("EditorRowBeadingTime") << "7.5" << false
                                  << QStringLiteral("192 joints/day %1 2.400 km/day").arg(kMiddleDot);
    // 288 × 25 m = 7.2 km.
    QTest::newRow("linepipe length") << QByteArray("EditorRowPipeLength") << "25" << false
                                     << QStringLiteral("288 joints/day %1 7.200 km/day").arg(kMiddleDot);
    // 288 × 12.2 m = 3513.6 m, shown as 3,514.
    QTest::newRow("decimal comma") << QByteArray("EditorRowPipeLength") << "12,2" << true
                                   << QStringLiteral("288 joints/day %1 3,514 km/day").arg(kMiddleDot);
    QTest::newRow("another row leaves it") << QByteArray("EditorRowDelayHours") << "3" << false
                                           << QStringLiteral("288 joints/day %1 3.600 km/day").arg(kMiddleDot);
    // A refused 0 leaves the editor open. It is escaped, and the panel keeps the old rate.
    QTest::newRow("refused entry leaves it") << QByteArray("EditorRowBeadingTime") << "0" << false
                                             << QStringLiteral("288 joints/day %1 3.600 km/day").arg(kMiddleDot);
}

void TestProductionRate::statusPanelFollowsEdits()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, typed);
    QFETCH(bool, german);
    QFETCH(QString, panel);

    f = std::make_unique<MainFormFixture>();
    if (german)
        f->settings = testsettings::germanGermany();
    QVERIFY(f->start());
    const QString km = german ? QStringLiteral("3,600") : QStringLiteral("3.600");
    QCOMPARE(ratePanel(), QStringLiteral("288 joints/day %1 %2 km/day").arg(kMiddleDot, km));

    f->retype(row.constData(), typed);
    MainFormFixture::press(Qt::Key_Return);
    // Only a refused entry stays editing. Escape abandons it so the panel is read with nothing
    // pending.
    if (f->input()->isEditing())
        MainFormFixture::press(Qt::Key_Escape);

    QCOMPARE(ratePanel(), panel);
}

void TestProductionRate::statusPanelCountsAWorkingDay()
{
    f = std::make_unique<MainFormFixture>();
    // The calendar is written into the settings file before start, so the panel counts a 12-hour
    // working day from the start: 720/5 = 144 joints and 1.8 km.
    QVERIFY(writeFileBytes(f->settingsPath(), "[WorkingTime]\r\nEnabled=1\r\nDayStart=06:00\r\nDayEnd=18:00\r\n"
                                              "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\nHolidays=\r\n"));
    QVERIFY(f->start());
    auto *panel = f->form->findChild<QLabel *>(QStringLiteral("StatusPanelRate"));
    QCOMPARE(panel->text(), QStringLiteral("144 joints/day %1 1.800 km/day").arg(kMiddleDot));
    QCOMPARE(panel->toolTip(), QStringLiteral("Production rate per working day"));

    // 720/6 = 120 joints a working day, and 120 × 12.5 m = 1.5 km.
    f->retype("EditorRowBeadingTime", QStringLiteral("6"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(panel->text(), QStringLiteral("120 joints/day %1 1.500 km/day").arg(kMiddleDot));
    QVERIFY(f->errors.isEmpty());
}

QTEST_MAIN(TestProductionRate)
#include "tst_productionrate.moc"
