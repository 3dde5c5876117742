// SPDX-License-Identifier: MIT
// Main-window benchmarks on the offscreen platform: a committed edit through Recalculate
// and publishing, and the report pane under a long report.
//   QT_QPA_PLATFORM=offscreen kestrun_ui_bench --benchmark_repetitions=5
#include "core/jobparameters.h"
#include "core/engine.h"
#include "core/reportblock.h"
#include "ui/main/mainform.h"
#include "ui/main/reportpane.h"
#include "ui/grid/verticalgrid.h"

#include "bench/qtbenchmarkmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

namespace {

// The regional settings shared by the form in each benchmark and by the report block, so every
// figure is rendered the same way.
const kestrun::RegionalSettings kSettings = kestrun::RegionalSettings::englishUnitedStates();

// Each iteration opens the beading-time row's editor with F2, deletes, types a single digit and
// commits with Return, so the timing covers the key handling, the commit and what the window does
// after it.
void BM_CommittedEdit(benchmark::State &state)
{
    QTemporaryDir dir;
    MainForm form({[](const QString &) {}, kSettings, dir.filePath(QStringLiteral("k.ini")), [] { return 0.0; }});
    form.show();
    form.activateWindow();
    // Key clicks go to the focus, which needs an active window; if it never becomes active, the
    // benchmark is skipped instead of timing keys that reach no editor.
    if (!QTest::qWaitForWindowActive(&form)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    auto *grid = form.findChild<VerticalGrid *>(QStringLiteral("VGridIn"));
    GridRow *row = grid->row(QStringLiteral("EditorRowBeadingTime"));
    int i = 0;
    for (auto _ : state) {
        grid->setFocus();
        grid->setFocusedRow(row);
        QTest::keyClick(grid, Qt::Key_F2);
        // The editor's focus proxy is the widget that takes the keys; it is null when F2 opened no
        // editor, and the run stops there.
        QWidget *editor = grid->activeEditor() ? grid->activeEditor()->focusProxy() : nullptr;
        if (!editor) {
            state.SkipWithError("no editor opened");
            break;
        }
        QTest::keyClick(editor, Qt::Key_Delete);
        // Since i starts at 0, the first edit types 7, the next 6, then 7 again, so each commit
        // carries a value different from the one before.
        QTest::keyClick(editor, (i++ % 2) ? '6' : '7'); // a new value each time
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // After the loop the beading time must be one of the two typed digits; any other value means
    // the keys never committed and the timings measured nothing.
    if (form.jobParameters().BeadingTime != 6 && form.jobParameters().BeadingTime != 7)
        state.SkipWithError("the edit did not commit");
}
BENCHMARK(BM_CommittedEdit)->Unit(benchmark::kMicrosecond);

// Building the main window with FormCreate and its first prediction, then showing it.
void BM_MainFormCreation(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        MainForm form({[](const QString &) {}, kSettings, dir.filePath(QStringLiteral("k.ini")), [] { return 0.0; }});
        form.show();
        // Letting the queued show and paint events run puts the first display inside the timed
        // iteration, not only the construction.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MainFormCreation)->Unit(benchmark::kMillisecond);

// One prediction with the default inputs, rendered as report lines; both report benchmarks append
// this same block over and over.
std::vector<std::string> block()
{
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    kestrun::computePrediction(p);
    return kestrun::RenderReportBlock(p, "Kestrun", 38718.354, kSettings);
}

// 10,000 Adds into one pane; reports the mean cost of one Add over the first and the last hundred.
void BM_TenThousandAdds(benchmark::State &state)
{
    const auto lines = block();
    for (auto _ : state) {
        QPlainTextEdit memo;
        ReportPane pane(&memo);
        double first = 0, last = 0, worst = 0;
        int over2ms = 0;
        // Each add is timed on its own. The sums over the first and last hundred adds become
        // means: a last-hundred sum of 25,000 us gives 250 us per add.
        for (int i = 0; i < 10'000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            pane.appendLines(lines);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            if (i < 100)
                first += us;
            if (i >= 9'900)
                last += us;
            worst = std::max(worst, us);
            over2ms += us > 2000 ? 1 : 0;
        }
        state.counters["first100_us_per_add"] = first / 100;
        state.counters["last100_us_per_add"] = last / 100;
        state.counters["worst_add_us"] = worst;
        state.counters["adds_over_2ms"] = over2ms;
    }
}
BENCHMARK(BM_TenThousandAdds)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pane is filled with 10,000 blocks outside the timed loop, so only the save is measured; each
// iteration writes the same file again.
void BM_SaveTenThousandBlocks(benchmark::State &state)
{
    const auto lines = block();
    QPlainTextEdit memo;
    ReportPane pane(&memo);
    for (int i = 0; i < 10'000; ++i)
        pane.appendLines(lines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    for (auto _ : state)
        pane.save(path);
}
BENCHMARK(BM_SaveTenThousandBlocks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
