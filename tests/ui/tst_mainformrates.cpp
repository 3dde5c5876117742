// SPDX-License-Identifier: MIT
// Production rates in the main window: the Production Rate command and its place in the
// Predict menu, OK committing through the beading time row, and the rate panel of the
// status bar.

#include "mainformfixture.h"
#include "productionratedriver.h"

#include "ui/bars/baritem.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"

#include "../core/testregionalsettings.h"
#include "support/systemregionalsettings.h"
#include "ui/widgets/datetimevalue.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

#include <cmath>

using kestrun::PredictTarget;
using namespace ratedialog;

class TestMainFormRates : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void commandFollowsWorkingTimeInThePredictMenu();
    void oldLayoutGetsTheCommand();
    void okCommitsThroughTheBeadingTimeRow();
    void nothingCommitted_data();
    void nothingCommitted();
    void pendingEditIsCommittedBeforeTheDialog();
    void pendingBeadingTimeIsNotUndone();
    void refusedPendingEditKeepsTheDialogClosed();
    void statusPanelFollowsEdits_data();
    void statusPanelFollowsEdits();
    void statusPanelCountsAWorkingDay();
    void statusPanelsShowWholeAtTheDesignSize_data();
    void statusPanelsShowWholeAtTheDesignSize();

private:
    void runCommand(const std::function<void(ProductionRateDialog *)> &action)
    {
        ProductionRateDriver run;
        run.run([this] { f->form->action("PredictRateAction")->trigger(); }, action);
        QVERIFY(run.sawDialog);
        QVERIFY(!run.forcedClose);
    }
    QString ratePanel() const { return f->form->findChild<QLabel *>(QStringLiteral("StatusPanelRate"))->text(); }

    std::unique_ptr<MainFormFixture> f;
};

void TestMainFormRates::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

void TestMainFormRates::commandFollowsWorkingTimeInThePredictMenu()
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
    QVERIFY(!links->at(last).beginGroup);
    QCOMPARE(links->at(last - 1).item->name(), QStringLiteral("PredictWorkingTime"));
    QVERIFY(links->at(last - 1).beginGroup);
}

// A toolbar layout written before the command existed still shows it after Working Time;
// one the user took it out of does not.
void TestMainFormRates::oldLayoutGetsTheCommand()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    BarLinkList *links = f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links();
    links->remove(links->count() - 1);
    f->close();
    QVERIFY(!fileBytes(f->settingsPath()).contains("ItemName=PredictRate"));
    // Taken out by the user: it stays out.
    QVERIFY(f->start());
    links = f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links();
    QCOMPARE(links->at(links->count() - 1).item->name(), QStringLiteral("PredictWorkingTime"));
    f->close();

    // A file from before the command existed: it comes back after Working Time.
    f->forgetRemovedCommands();
    QVERIFY(f->start());
    links = f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links();
    const int last = links->count() - 1;
    QCOMPARE(links->at(last).item->name(), QStringLiteral("PredictRate"));
    QCOMPARE(links->at(last - 1).item->name(), QStringLiteral("PredictWorkingTime"));
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormRates::okCommitsThroughTheBeadingTimeRow()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    QSignalSpy recalculations(f->form.get(), &MainForm::recalculated);

    runCommand([](ProductionRateDialog *dialog) {
        typeInto(field(dialog, QStringLiteral("JointsPerDayEdit")), QStringLiteral("111"));
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    // The row's edit form of 1440 / 111, read back as a typed text would be.
    QCOMPARE(f->form->jobParameters().BeadingTime, 12.972972972973);
    QCOMPARE(f->row("EditorRowBeadingTime")->value().toDouble(), 12.972972972973);
    QCOMPARE(f->shown("EditorRowBeadingTime"), QStringLiteral("13.0 min"));
    QCOMPARE(recalculations.count(), 1);
    // 80 joints of 1440/111 minutes (17:17:50) and the 12 delay hours after 09:00.
    QCOMPARE(f->shown("EditorRowPredictTime"), QStringLiteral("14:17:50"));
    QCOMPARE(ratePanel(), QStringLiteral("111 joints/day %1 1.388 km/day").arg(kMiddleDot));
    QVERIFY(!f->input()->isEditing());
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormRates::nothingCommitted_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("button");

    // 288 a day is the 5 minutes the row holds: the commit finds the value unchanged.
    QTest::newRow("the rate already held, OK") << "JointsPerDayEdit" << "288" << int(QDialogButtonBox::Ok);
    QTest::newRow("a new rate, Cancel") << "BeadingTimeEdit" << "9" << int(QDialogButtonBox::Cancel);
}

void TestMainFormRates::nothingCommitted()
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

// A linepipe length typed and not yet committed when the command starts is committed first:
// the dialog works with it, and the required rate it hands back meets the deadline.
void TestMainFormRates::pendingEditIsCommittedBeforeTheDialog()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    f->retype("EditorRowPipeLength", QStringLiteral("18"));
    QVERIFY(f->input()->isEditing());

    kestrun::DateTime deadline = 0;
    runCommand([&](ProductionRateDialog *dialog) {
        deadline = dateTimeOf(dialog->findChild<QDateTimeEdit *>(QStringLiteral("DeadlineEdit"))->dateTime());
        QTest::mouseClick(useRequiredButton(dialog), Qt::LeftButton);
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    QCOMPARE(f->form->jobParameters().PipeLength, 18.0);
    QCOMPARE(f->shown("EditorRowPipeLength"), QStringLiteral("18.000 m"));
    // To the second: the beading time goes in through its row's text.
    QVERIFY2(std::abs(f->form->jobParameters().PredictDateTime - deadline) * 86'400 < 1,
             qPrintable(QStringLiteral("predicted %1, deadline %2")
                            .arg(f->form->jobParameters().PredictDateTime, 0, 'f', 6)
                            .arg(deadline, 0, 'f', 6)));
    QVERIFY(f->errors.isEmpty());
}

// A beading time typed and pending when the dialog opens is the one it starts from: OK
// without a change keeps it, instead of putting the old one back.
void TestMainFormRates::pendingBeadingTimeIsNotUndone()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    f->retype("EditorRowBeadingTime", QStringLiteral("7"));

    QString shownInTheDialog;
    runCommand([&](ProductionRateDialog *dialog) {
        shownInTheDialog = field(dialog, QStringLiteral("BeadingTimeEdit"))->text();
        clickButton(dialog, QDialogButtonBox::Ok);
    });

    QCOMPARE(shownInTheDialog, QStringLiteral("7"));
    QCOMPARE(f->form->jobParameters().BeadingTime, 7.0);
    QCOMPARE(f->row("EditorRowBeadingTime")->value().toDouble(), 7.0);
    QCOMPARE(f->shown("EditorRowBeadingTime"), QStringLiteral("7.0 min"));
    QVERIFY(f->errors.isEmpty());
}

// A pending edit the row refuses stops the command: the refusal is shown, the editor stays
// open with the text, and no dialog opens.
void TestMainFormRates::refusedPendingEditKeepsTheDialogClosed()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(f->start());
    f->retype("EditorRowPipeLength", QStringLiteral("0"));

    ProductionRateDriver run;
    run.run([this] { f->form->action("PredictRateAction")->trigger(); }, [](ProductionRateDialog *) {});
    QVERIFY(!run.sawDialog);
    QCOMPARE(f->errors, QStringList{QStringLiteral("Value must be positive.")});
    QCOMPARE(f->input()->editingRow(), f->row("EditorRowPipeLength"));
    QCOMPARE(f->input()->activeEditorText(), std::optional<QString>(QStringLiteral("0")));
    QCOMPARE(f->form->jobParameters().PipeLength, 12.5);
    f->errors.clear();
    MainFormFixture::press(Qt::Key_Escape);
}

void TestMainFormRates::statusPanelFollowsEdits_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("panel");

    QTest::newRow("beading time") << QByteArray("EditorRowBeadingTime") << "7.5" << false
                                  << QStringLiteral("192 joints/day %1 2.400 km/day").arg(kMiddleDot);
    QTest::newRow("linepipe length") << QByteArray("EditorRowPipeLength") << "25" << false
                                     << QStringLiteral("288 joints/day %1 7.200 km/day").arg(kMiddleDot);
    QTest::newRow("decimal comma") << QByteArray("EditorRowPipeLength") << "12,2" << true
                                   << QStringLiteral("288 joints/day %1 3,514 km/day").arg(kMiddleDot);
    QTest::newRow("thousands grouped") << QByteArray("EditorRowBeadingTime") << "0.5" << false
                                       << QStringLiteral("2,880 joints/day %1 36.000 km/day").arg(kMiddleDot);
    QTest::newRow("thousands grouped in German") << QByteArray("EditorRowBeadingTime") << "0,5" << true
                                                 << QStringLiteral("2.880 joints/day %1 36,000 km/day").arg(kMiddleDot);
    QTest::newRow("another row leaves it") << QByteArray("EditorRowDelayHours") << "3" << false
                                           << QStringLiteral("288 joints/day %1 3.600 km/day").arg(kMiddleDot);
    QTest::newRow("refused entry leaves it") << QByteArray("EditorRowBeadingTime") << "0" << false
                                             << QStringLiteral("288 joints/day %1 3.600 km/day").arg(kMiddleDot);
}

void TestMainFormRates::statusPanelFollowsEdits()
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
    if (f->input()->isEditing())
        MainFormFixture::press(Qt::Key_Escape);

    QCOMPARE(ratePanel(), panel);
}

void TestMainFormRates::statusPanelCountsAWorkingDay()
{
    f = std::make_unique<MainFormFixture>();
    QVERIFY(writeFileBytes(f->settingsPath(), "[WorkingTime]\r\nEnabled=1\r\nDayStart=06:00\r\nDayEnd=18:00\r\n"
                                              "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\nHolidays=\r\n"));
    QVERIFY(f->start());
    auto *panel = f->form->findChild<QLabel *>(QStringLiteral("StatusPanelRate"));
    QCOMPARE(panel->text(), QStringLiteral("144 FJ %1 1.800 km/shift").arg(kMiddleDot));
    QCOMPARE(panel->toolTip(), QStringLiteral("Production rate per working day (one shift): 144 joints/working day %1 "
                                              "1.800 km/working day")
                                   .arg(kMiddleDot));

    f->retype("EditorRowBeadingTime", QStringLiteral("6"));
    MainFormFixture::press(Qt::Key_Return);
    QCOMPARE(panel->text(), QStringLiteral("120 FJ %1 1.500 km/shift").arg(kMiddleDot));
    QVERIFY(f->errors.isEmpty());
}

void TestMainFormRates::statusPanelsShowWholeAtTheDesignSize_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("section"); // the settings file's [WorkingTime]
    QTest::addColumn<int>("target");

    const QByteArray shift("[WorkingTime]\r\nEnabled=1\r\nDayStart=06:00\r\nDayEnd=16:30\r\n"
                           "WorkDays=Mon,Tue,Wed,Thu,Fri,Sat\r\n");
    const std::pair<const char *, QByteArray> sections[] = {
        {"calendar on", shift + "Holidays=2006-01-06\r\n"},
        {"a holiday unreadable", shift + "Holidays=2006-01-06,2006-02-30,2006-12-25\r\n"},
        // Off, the rate per calendar day beside the panel that says so.
        {"section unreadable", "[WorkingTime]\r\nEnabled=1\r\nDayStart=six\r\n"},
    };
    for (const char *locale : {"en_US", "de_DE"}) {
        for (const auto &[name, section] : sections) {
            QTest::addRow("%s, %s, KP", locale, name) << QString::fromLatin1(locale) << section << int(PredictTarget::ptKP);
            // The longest kind's name.
            QTest::addRow("%s, %s, number of field joints", locale, name)
                << QString::fromLatin1(locale) << section << int(PredictTarget::ptNumFJ);
        }
    }
}

// At the window's design size every panel of the status bar shows its whole text, the
// calendar on (the rate per working day beside the working time), also with the mark of a
// part that did not read; the full wording is in the tool tips.
void TestMainFormRates::statusPanelsShowWholeAtTheDesignSize()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, section);
    QFETCH(int, target);

    f = std::make_unique<MainFormFixture>();
    f->settings = regionalSettingsFromLocale(QLocale(locale));
    QVERIFY(writeFileBytes(f->settingsPath(), section));
    QVERIFY(f->start());
    // 18 m joints: 2.268 km a 10.5-hour day, the widest figure of the planners' examples.
    f->retype("EditorRowPipeLength", QStringLiteral("18"));
    MainFormFixture::press(Qt::Key_Return);
    f->setTarget(PredictTarget(target));
    QCOMPARE(f->form->size(), QSize(531, 406));
    QApplication::processEvents();

    int shown = 0;
    for (QLabel *panel : f->form->statusBar()->findChildren<QLabel *>()) {
        if (!panel->isVisible() || panel->text().isEmpty())
            continue;
        ++shown;
        QVERIFY2(panel->width() >= panel->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 \"%2\": %3 of %4 pixels")
                                .arg(panel->objectName(), panel->text())
                                .arg(panel->width())
                                .arg(panel->sizeHint().width())));
        QVERIFY2(panel->geometry().right() < f->form->statusBar()->width(), qPrintable(panel->objectName()));
    }
    QCOMPARE(shown, 4);
    QVERIFY(f->errors.isEmpty());
}

QTEST_MAIN(TestMainFormRates)
#include "tst_mainformrates.moc"
