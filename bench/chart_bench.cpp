// SPDX-License-Identifier: MIT
// The time-distance chart on the offscreen platform: one full repaint of an 800 x 500
// chart with 1,000 earlier predictions behind the current one, and a PDF export.
//   QT_QPA_PLATFORM=offscreen kestrun_chart_bench --benchmark_repetitions=9
// The figures to read are the medians.
#include "core/engine.h"
#include "core/jobparameters.h"
#include "ui/chart/chartview.h"
#include "ui/main/chartwindow.h"

#include "bench/qtbenchmarkmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<ChartWindow> chartWith(int earlier)
{
    auto window = std::make_unique<ChartWindow>(ChartEnvironment{
        [](const QString &) {}, kestrun::RegionalSettings::englishUnitedStates(), [] { return 38718.3; }, {}, {}});
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    for (int i = 0; i < earlier; ++i) {
        // Each block a little further on: a spread of lines across the chart.
        p.TargetKp = 0.5 + 0.002 * i;
        p.DelayHours = (i % 24);
        kestrun::computePrediction(p);
        window->setParameters(p);
        window->addEarlier();
    }
    p = kestrun::jobParameterDefaults();
    kestrun::computePrediction(p);
    window->setParameters(p);
    window->view()->resize(800, 500);
    window->view()->fitToContent();
    return window;
}

void BM_RepaintWithThousandEarlier(benchmark::State &state)
{
    const auto window = chartWith(1000);
    QImage image(800, 500, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window->view()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintWithThousandEarlier)->Unit(benchmark::kMillisecond);

void BM_PdfExport(benchmark::State &state)
{
    const auto window = chartWith(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    for (auto _ : state)
        window->exportTo(path);
}
BENCHMARK(BM_PdfExport)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
