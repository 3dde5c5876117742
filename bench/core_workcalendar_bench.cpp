// SPDX-License-Identifier: MIT
#include "core/engine.h"
#include "core/workcalendar.h"

#include <benchmark/benchmark.h>

namespace {

// A day shift, Monday to Saturday, with 200 holidays spread over the ten years ahead:
// every 18th day from the baseline on.
kestrun::WorkCalendar tenYearCalendar()
{
    kestrun::WorkCalendar c;
    c.enabled = true;
    for (int i = 0; i < 200; ++i)
        c.holidays.push_back(38718 + 1 + 18.0 * i);
    return c;
}

// A need that reaches ten years past the baseline: 520 weeks of 72 working hours.
constexpr long double kTenYearsOfWork = 520.0L * 72;

void addWorkingHoursTenYears(benchmark::State &state)
{
    const kestrun::WorkCalendar c = tenYearCalendar();
    kestrun::DateTime from = 38718.375; // 1 January 2006 09:00
    for (auto _ : state) {
        benchmark::DoNotOptimize(from);
        benchmark::DoNotOptimize(kestrun::addWorkingHours(c, from, kTenYearsOfWork));
    }
}

void workingHoursBetweenTenYears(benchmark::State &state)
{
    const kestrun::WorkCalendar c = tenYearCalendar();
    kestrun::DateTime from = 38718.375;
    kestrun::DateTime to = from + 3652.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(from);
        benchmark::DoNotOptimize(to);
        benchmark::DoNotOptimize(kestrun::workingHoursBetween(c, from, to));
    }
}

// The whole prediction of a KP ten years of work away.
void computePredictionTenYears(benchmark::State &state)
{
    const kestrun::WorkCalendar c = tenYearCalendar();
    kestrun::JobParameters p = kestrun::jobParameterDefaults();
    p.TargetKp = 467.9; // 37,432 joints of 5 minutes: 3,119 hours, plus 1,700 weeks of delay below
    p.DelayDays = 520.0 * 6 - 3119.0 / 12;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        kestrun::computePrediction(p, c);
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(addWorkingHoursTenYears)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(workingHoursBetweenTenYears)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(computePredictionTenYears)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
