// SPDX-License-Identifier: MIT
// The Progress window and the chart's progress layer on a project of ten years (3,650
// entries, 500 milestones, three plan versions with a working-time calendar), offscreen:
//   kestrun_progress_bench --benchmark_repetitions=9
// Each must stay under 50 ms; the figures to read are the medians.
//   - one repaint of an 800 x 500 chart of the whole project, and of its last month;
//   - the picture of the project (the plans' lines, the as-built line, the milestones);
//   - an edit in the window: one entry changed through the window's editor, stored,
//     the project read again, every figure computed, the tables and the summary following;
//   - new parameters in the main window: the milestones' forecasts computed again.
#include "bench/qtbenchmarkmain.h"
#include "core/engine.h"
#include "bench/tenyearproject.h"
#include "ui/chart/chartlayerstack.h"
#include "ui/chart/chartview.h"
#include "ui/progress/entrytablemodel.h"
#include "ui/progress/progresschart.h"
#include "ui/progress/progresseditor.h"
#include "ui/progress/progresswindow.h"
#include "ui/progress/projectsession.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTableView>

#include <memory>

namespace {

using namespace tenyears;

// The window's parameters after "Forecast from Progress": the baseline at the latest entry.
JobParameters currentParameters(const ProjectSession &session)
{
    JobParameters p = jobParameterDefaults();
    const ResolvedEntry &latest = session.figures()->entries.back();
    p.BaselineDate = std::floor(latest.moment);
    p.BaselineTime = latest.moment - p.BaselineDate;
    p.BaselineKp = latest.kp;
    p.BaselineFj = latest.fieldJoint;
    p.PipeLength = 12.2;
    p.BeadingTime = 14;
    p.TargetKp = latest.kp + 20;
    computePrediction(p, dayShift());
    return p;
}

std::unique_ptr<ProjectSession> openedProject()
{
    auto session = std::make_unique<ProjectSession>();
    session->open(QString::fromStdString(projectPath().string()));
    session->setParameters(currentParameters(*session), dayShift());
    return session;
}

void chartRepaint(benchmark::State &state)
{
    const auto session = openedProject();
    ProgressChart layer;
    layer.setPicture(progressPictureOf(*session, session->parameters().PredictDateTime, {}));
    ChartLayerStack stack({&layer});
    ChartView view;
    view.resize(800, 500);
    view.setLayer(&stack);
    view.fitToContent();
    if (state.range(0) == 1) {
        const double latest = session->figures()->entries.back().moment;
        const double kp = session->figures()->entries.back().kp;
        view.setVisibleRange(latest - 30, latest + 5, kp - 15, kp + 5);
    }
    QImage image(800, 500, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void pictureOfTheProject(benchmark::State &state)
{
    const auto session = openedProject();
    for (auto _ : state) {
        ProgressPicture picture = progressPictureOf(*session, session->parameters().PredictDateTime, {});
        benchmark::DoNotOptimize(picture);
    }
}

void editInTheWindow(benchmark::State &state)
{
    const auto session = openedProject();
    ProgressWindow window(*session, ProgressEnvironment{.errorHandler = [](const QString &) {},
                                                        .regionalSettings = {},
                                                        .now = [] { return kFirstDay + 4000; }});
    window.show();
    const kestrun::RowId middle = *window.entries()->idAt(kDays / 2);
    ProgressEntry value = session->storedEntry(middle)->entry;
    int edit = 0;
    for (auto _ : state) {
        value.note = "Edited " + std::to_string(++edit);
        window.editor()->updateEntry(middle, value);
        QCoreApplication::processEvents();
    }
}

void newParameters(benchmark::State &state)
{
    const auto session = openedProject();
    ProgressWindow window(*session, ProgressEnvironment{.errorHandler = [](const QString &) {},
                                                        .regionalSettings = {},
                                                        .now = [] { return kFirstDay + 4000; }});
    window.show();
    JobParameters p = session->parameters();
    int edit = 0;
    for (auto _ : state) {
        p.BeadingTime = 14 + (++edit % 3);
        session->setParameters(p, dayShift());
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(chartRepaint)->ArgName("lastMonth")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pictureOfTheProject)->Unit(benchmark::kMillisecond);
BENCHMARK(editInTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(newParameters)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
