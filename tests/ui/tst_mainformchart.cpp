// SPDX-License-Identifier: MIT
// The chart in the main window: the View > Chart command, the live picture, and the
// chart's section of the settings file.

#include "mainformfixture.h"

#include "support/inidocument.h"
#include "support/settingsfile.h"
#include "ui/bars/barlinkaction.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"
#include "ui/main/chartwindow.h"

#include <QDir>
#include <QFile>

using kestrun::PredictTarget;

namespace {

QStringList linkNames(const BarLinkList *links)
{
    QStringList result;
    for (const BarLink &link : links->links())
        result << (link.beginGroup ? QStringLiteral("|") : QString()) + link.item->name();
    return result;
}

} // namespace

class TestMainFormChart : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandSitsInTheViewMenu();
    void commandShowsAndHidesTheChart();
    void chartFollowsRecalculationKindAndReport();
    void chartBuiltLateKeepsWhatWasAddedBefore();
    void failedPredictionStaysFailedUntilOneRuns();
    void firstStartHidesTheChartAndWritesNoSection();
    void shownChartIsRestoredFromItsSection();
    void chartSection_data();
    void chartSection();
    void chartStandsWithinTheScreen_data();
    void chartStandsWithinTheScreen();
    void exportErrorBelongsToTheChart();
    void exportCommitsThePendingEdit();
    void layoutWrittenBeforeTheNewCommandsShowsThem();

private:
    // Null until the chart is first needed.
    ChartWindow *chart() const { return f->form->chartWindow(); }
    // View > Chart, then the main window active again (for typing into its grid).
    void showChartBesideTheActiveMainWindow()
    {
        f->form->action("ViewChartAction")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(chart()));
        f->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
    }
    QByteArray writtenChartSection() const
    {
        const QByteArray bytes = fileBytes(f->settingsPath());
        const qsizetype start = bytes.indexOf("[Chart]\r\n");
        return start < 0 ? QByteArray() : bytes.mid(start);
    }
    QAction *menuEntry() const
    {
        BarManager *bars = f->form->barManager();
        QMenu *menu = bars->menu(bars->item(QStringLiteral("ViewMenu")));
        emit menu->aboutToShow(); // the entries are made as the menu opens
        for (QAction *a : menu->actions())
            if (auto *link = qobject_cast<BarLinkAction *>(a); link && link->item()->name() == QLatin1String("ViewChart"))
                return a;
        return nullptr;
    }
    QStringList viewMenu() const
    {
        BarManager *bars = f->form->barManager();
        return linkNames(bars->item(QStringLiteral("ViewMenu"))->links());
    }

    std::unique_ptr<MainFormFixture> f;
};

void TestMainFormChart::init()
{
    f = std::make_unique<MainFormFixture>();
}

void TestMainFormChart::cleanup()
{
    if (f->form)
        f->close();
    QVERIFY(f->errors.isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestMainFormChart::commandSitsInTheViewMenu()
{
    QVERIFY(f->start());
    QCOMPARE(viewMenu(), (QStringList{"ViewToolbars", "|ViewStatusbar", "|ViewChart", "ViewProgress"}));
    QAction *command = f->form->action("ViewChartAction");
    QCOMPARE(command->text(), QStringLiteral("&Chart"));
    QCOMPARE(command->toolTip(), QStringLiteral("Show the time-distance chart"));
    QVERIFY(command->isCheckable());
    QVERIFY(!command->icon().isNull());
}

void TestMainFormChart::commandShowsAndHidesTheChart()
{
    QVERIFY(f->start());
    // Not built before it is needed.
    QVERIFY(!chart());
    QAction *entry = menuEntry();
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    QCOMPARE(chart()->windowTitle(), QStringLiteral("Kestrun Chart"));
    QVERIFY(f->form->action("ViewChartAction")->isChecked());
    // Non-modal: the main window still takes input.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    entry->trigger();
    QVERIFY(!chart()->isVisible());
    QVERIFY(!f->form->action("ViewChartAction")->isChecked());
    // The chart's own close box hides it; the check mark follows.
    entry->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    chart()->close();
    QVERIFY(!f->form->action("ViewChartAction")->isChecked());
}

void TestMainFormChart::chartFollowsRecalculationKindAndReport()
{
    QVERIFY(f->start());
    showChartBesideTheActiveMainWindow();
    QCOMPARE(chart()->picture().parameters().PredictKp, 1.0);
    // A committed edit recalculates; the chart has the new prediction at once.
    f->retype("EditorRowTargetKp", QStringLiteral("2"));
    f->press(Qt::Key_Return);
    QCOMPARE(chart()->picture().parameters().PredictKp, 2.0);
    // A change of kind redraws the target without recalculating.
    f->form->action("PredictDateTimeAction")->trigger();
    QCOMPARE(chart()->picture().parameters().Target, PredictTarget::ptDateTime);
    QCOMPARE(chart()->picture().parameters().PredictKp, 2.0);
    // Report > Add keeps the prediction, Report > Clear forgets them.
    f->form->action("ReportAddAction")->trigger();
    f->form->action("ReportAddAction")->trigger();
    QCOMPARE(chart()->picture().earlier().size(), std::size_t(2));
    f->form->action("ReportClearAction")->trigger();
    QVERIFY(chart()->picture().earlier().empty());
}

// Built only at View > Chart, the chart shows all that happened before: the prediction
// and kind as they stand, and the predictions each Report > Add kept.
void TestMainFormChart::chartBuiltLateKeepsWhatWasAddedBefore()
{
    QVERIFY(f->start());
    f->form->action("ReportAddAction")->trigger();
    f->retype("EditorRowTargetKp", QStringLiteral("2"));
    f->press(Qt::Key_Return);
    f->form->action("ReportAddAction")->trigger();
    f->form->action("PredictDistanceAction")->trigger();
    QVERIFY(!chart());

    f->form->action("ViewChartAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    QCOMPARE(chart()->picture().parameters().PredictKp, 2.0);
    QCOMPARE(chart()->picture().parameters().Target, PredictTarget::ptDistance);
    QCOMPARE(chart()->picture().earlier().size(), std::size_t(2));
    QCOMPARE(chart()->picture().earlier()[0].predictKp, 1.0);
    QCOMPARE(chart()->picture().earlier()[1].predictKp, 2.0);

    // Cleared before it was built, nothing is kept.
    f->close();
    QVERIFY(f->start());
    f->form->action("ReportAddAction")->trigger();
    f->form->action("ReportClearAction")->trigger();
    f->form->action("ViewChartAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    QVERIFY(chart()->picture().earlier().empty());
}

// A linepipe length of 0 from a hand-edited file stops the start's prediction: the chart
// shows the error, also after a change of kind (which does not recalculate), until an
// edit lets a prediction run.
void TestMainFormChart::failedPredictionStaysFailedUntilOneRuns()
{
    QVERIFY(writeFileBytes(f->settingsPath(), storeSection("EditorRowPipeLength", "Properties.Value=0\r\n")));
    QVERIFY(f->start());
    QCOMPARE(f->errors, QStringList{QStringLiteral("Floating point division by zero.")});
    f->errors.clear();
    showChartBesideTheActiveMainWindow();
    QCOMPARE(chart()->picture().failure(), std::optional<QString>(QStringLiteral("Floating point division by zero")));
    QCOMPARE(chart()->picture().current().baselineTime, f->form->jobParameters().BaselineDateTime);

    f->form->action("PredictFJAction")->trigger();
    QCOMPARE(chart()->picture().parameters().Target, PredictTarget::ptFJ);
    QVERIFY(chart()->picture().failure());

    f->retype("EditorRowPipeLength", QStringLiteral("12.5"));
    f->press(Qt::Key_Return);
    QVERIFY(f->errors.isEmpty());
    QVERIFY(!chart()->picture().failure());
    QCOMPARE(chart()->picture().current().predictKp, 1.0);
}

void TestMainFormChart::firstStartHidesTheChartAndWritesNoSection()
{
    QVERIFY(f->start());
    QVERIFY(!chart());
    QVERIFY(!f->form->action("ViewChartAction")->isChecked());
    f->close();
    // Unused, the chart leaves the file as the program without it writes it.
    QVERIFY(!SettingsFile(f->settingsPath()).read().findSection("Chart"));
}

void TestMainFormChart::shownChartIsRestoredFromItsSection()
{
    QVERIFY(f->start());
    f->form->action("ViewChartAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    chart()->setGeometry(120, 90, 640, 420);
    const QRect geometry = chart()->geometry();
    f->close();

    const IniDocument document = SettingsFile(f->settingsPath()).read();
    // After the toolbar layout: the last section.
    QCOMPARE(QString::fromStdString(document.sections().back().name), QStringLiteral("Chart"));
    QCOMPARE(document.value("Chart", "Visible"), std::optional<std::string>("1"));
    QCOMPARE(document.value("Chart", "Width"), std::optional<std::string>(std::to_string(geometry.width())));

    QVERIFY(f->start());
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    QCOMPARE(chart()->size(), geometry.size());
    QVERIFY(f->form->action("ViewChartAction")->isChecked());
    // Hidden at close: hidden at the next start, its place still kept.
    f->form->action("ViewChartAction")->trigger();
    f->close();
    QCOMPARE(SettingsFile(f->settingsPath()).read().value("Chart", "Visible"), std::optional<std::string>("0"));
    QVERIFY(f->start());
    QVERIFY(!chart());
    f->form->action("ViewChartAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    QCOMPARE(chart()->size(), geometry.size());
}

// A chart shown at the last close comes back at its size; a hidden one is not built, and
// its section goes back into the file as the chart itself writes it: its size, or the design
// size where the section holds none.
void TestMainFormChart::chartSection_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("written"); // at close, when hidden
    const QByteArray designPlace("[Chart]\r\nVisible=0\r\nLeft=0\r\nTop=0\r\nWidth=720\r\nHeight=480\r\n\r\n");
    const QSize design(720, 480);
    QTest::newRow("shown with its size")
        << QByteArray("[Chart]\r\nVisible=1\r\nLeft=10\r\nTop=20\r\nWidth=500\r\nHeight=300\r\n") << true
        << QSize(500, 300) << QByteArray();
    QTest::newRow("hidden with its place")
        << QByteArray("[Chart]\r\nVisible=0\r\nLeft=10\r\nTop=20\r\nWidth=500\r\nHeight=300\r\n") << false
        << QSize(500, 300) << QByteArray("[Chart]\r\nVisible=0\r\nLeft=10\r\nTop=20\r\nWidth=500\r\nHeight=300\r\n\r\n");
    QTest::newRow("hidden, other letter case")
        << QByteArray("[chart]\r\nvisible=0\r\nWIDTH=500\r\n") << false << design << designPlace;
    QTest::newRow("words instead of numbers")
        << QByteArray("[Chart]\r\nVisible=True\r\nLeft=a\r\nTop=20\r\nWidth=500\r\nHeight=300\r\n") << false
        << design << designPlace;
    QTest::newRow("no section") << QByteArray() << false << design << QByteArray();
}

void TestMainFormChart::chartSection()
{
    QFETCH(QByteArray, section);
    QFETCH(bool, visible);
    QFETCH(QSize, size);
    QFETCH(QByteArray, written);
    QVERIFY(writeFileBytes(f->settingsPath(), "[StatusBar: TcxPropertiesStoreComponent]\r\n=\r\nVisible=\"True\"\r\n\r\n" + section));
    QVERIFY(f->start());
    if (visible) {
        QVERIFY(QTest::qWaitForWindowExposed(chart()));
        QVERIFY(chart()->isVisible());
        QCOMPARE(chart()->size(), size);
        return;
    }
    QVERIFY(!chart());
    f->close();
    QCOMPARE(writtenChartSection(), written);
    // Shown at the next start, it has the size it was given.
    if (!section.isEmpty()) {
        QVERIFY(f->start());
        f->form->action("ViewChartAction")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(chart()));
        QCOMPARE(chart()->size(), size);
    }
}

// Shown the first time, or from a place stored on a larger screen (or at another scale
// factor), the chart stands wholly on the screen, its caption and read-out line included.
void TestMainFormChart::chartStandsWithinTheScreen_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::newRow("first show") << QByteArray();
    QTest::newRow("stored larger than the screen")
        << QByteArray("[Chart]\r\nVisible=1\r\nLeft=545\r\nTop=30\r\nWidth=3000\r\nHeight=2000\r\n");
    QTest::newRow("stored off the screen")
        << QByteArray("[Chart]\r\nVisible=1\r\nLeft=20000\r\nTop=-900\r\nWidth=400\r\nHeight=300\r\n");
    QTest::newRow("stored at the largest integers")
        << QByteArray("[Chart]\r\nVisible=1\r\nLeft=2147483647\r\nTop=2147483647\r\nWidth=2147483647\r\n"
                      "Height=2147483647\r\n");
}

void TestMainFormChart::chartStandsWithinTheScreen()
{
    QFETCH(QByteArray, section);
    QVERIFY(writeFileBytes(f->settingsPath(), "[StatusBar: TcxPropertiesStoreComponent]\r\n=\r\nVisible=\"True\"\r\n\r\n" + section));
    QVERIFY(f->start());
    const bool firstShow = !chart();
    if (firstShow) {
        // Both windows at their smallest, the main window in the top left corner: the test
        // screen has room for the chart beside it.
        // The chart is made smaller to fit beside it.
        f->form->setGeometry(QRect(f->form->screen()->availableGeometry().topLeft() + QPoint(2, 2),
                                   f->form->minimumSizeHint()));
        f->form->action("ViewChartAction")->trigger();
    }
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    const QRect area = chart()->screen()->availableGeometry();
    const QRect frame = chart()->frameGeometry();
    if (firstShow)
        QVERIFY2(!frame.intersects(f->form->frameGeometry()),
                 qPrintable(QStringLiteral("chart %1,%2 %3x%4 main %5,%6 %7x%8")
                                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                .arg(f->form->frameGeometry().x()).arg(f->form->frameGeometry().y())
                                .arg(f->form->frameGeometry().width()).arg(f->form->frameGeometry().height())));
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
}

// A failed export is told in a box over the chart, which gets the focus back after it,
// not over the main window.
void TestMainFormChart::exportErrorBelongsToTheChart()
{
    QVERIFY(f->start());
    f->form->action("ViewChartAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    f->chartSaveAs = QDir(f->dir.path()).filePath(QStringLiteral("no such folder/chart.pdf"));
    chart()->findChild<QAction *>(QStringLiteral("ChartExportAction"))->trigger();
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors.front().startsWith(QLatin1String("Cannot create file")), qPrintable(f->errors.front()));
    QCOMPARE(f->errorOwners, QList<QWidget *>{chart()});
    f->errors.clear();
}

// Export reads the parameters: an edit typed in the grid and not yet committed is committed
// first and is in the exported picture's report; a refused one keeps its editor and nothing
// is exported.
void TestMainFormChart::exportCommitsThePendingEdit()
{
    QVERIFY(f->start());
    showChartBesideTheActiveMainWindow();
    f->chartSaveAs = QDir(f->dir.path()).filePath(QStringLiteral("chart.pdf"));
    f->retype("EditorRowBeadingTime", QStringLiteral("7"));
    QAction *exportAction = chart()->findChild<QAction *>(QStringLiteral("ChartExportAction"));
    exportAction->trigger();
    QVERIFY(f->errors.isEmpty());
    QVERIFY(QFile::exists(f->chartSaveAs));
    QCOMPARE(f->form->jobParameters().BeadingTime, 7.0);
    QCOMPARE(chart()->picture().parameters().BeadingTime, 7.0);
    QVERIFY(chart()->reportLines().contains(QStringLiteral("Beading Time    : 7 min")));
    QVERIFY(!f->input()->isEditing());

    QVERIFY(QFile::remove(f->chartSaveAs));
    f->retype("EditorRowBeadingTime", QStringLiteral("0"));
    exportAction->trigger();
    QCOMPARE(f->errors, QStringList{QStringLiteral("Value must be positive.")});
    f->errors.clear();
    QVERIFY(!QFile::exists(f->chartSaveAs));
    QCOMPARE(f->input()->editingRow(), f->row("EditorRowBeadingTime"));
    QCOMPARE(f->input()->activeEditorText(), std::optional<QString>(QStringLiteral("0")));
    QCOMPARE(f->form->jobParameters().BeadingTime, 7.0);
    f->press(Qt::Key_Escape);
}

void TestMainFormChart::layoutWrittenBeforeTheNewCommandsShowsThem()
{
    // A file of a close before the command existed: the store sections, then the layout.
    const QByteArray before = fileBytes(QStringLiteral(KESTRUN_GOLDEN_DIR "/defaults-store.ini")) +
                              fileBytes(QStringLiteral(KESTRUN_GOLDEN_DIR "/bars-without-chart.ini"));
    QVERIFY(!before.contains("ViewChart"));
    QVERIFY(writeFileBytes(f->settingsPath(), before));
    QVERIFY(f->start());
    QCOMPARE(viewMenu(), (QStringList{"ViewToolbars", "|ViewStatusbar", "|ViewChart", "ViewProgress"}));
    QVERIFY(menuEntry());
    // The file knows none of the commands added since: each keeps its designed place.
    QVERIFY(!before.contains("PredictWorkingTime") && !before.contains("PredictRate"));
    const QStringList predictMenu =
        linkNames(f->form->barManager()->item(QStringLiteral("PredictionMenu"))->links());
    QCOMPARE(predictMenu.mid(predictMenu.size() - 2), (QStringList{"|PredictWorkingTime", "PredictRate"}));
    f->close();
    // The next file has it in the View menu's links.
    QVERIFY(fileBytes(f->settingsPath()).contains("[MainForm.BarManager.SubItem_ViewMenu.ItemLink2]\r\nItemName=ViewChart\r\n"));
}

QTEST_MAIN(TestMainFormChart)
#include "tst_mainformchart.moc"
