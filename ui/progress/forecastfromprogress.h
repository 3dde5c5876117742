// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/regionalsettings.h"

#include <QString>

#include <optional>

class ProjectSession;
class QWidget;

// "Forecast from Progress": the Baseline rows set from the latest entry and, if the user
// chooses, the beading time from a rate achieved.
enum class ForecastRate {
    KeepBeadingTime,
    LastSevenDays,
    ToDate,
};

// The rows the command sets: the baseline at the latest entry (its date, the end of its
// shift, its KP and field joint) and the beading time of the chosen rate.
struct BaselineForecast {
    kestrun::DateTime date = 0;
    kestrun::DateTime time = 0;
    double kp = 0;
    double fieldJoint = 0;
    std::optional<double> beadingTime;
    ForecastRate rate = ForecastRate::KeepBeadingTime;
};

// The forecast of the session's latest entry at the rate chosen; nothing without an
// entry, or when the rate chosen laid no joint. Through the core's forecastParameters, so
// the rows are those the command line forecasts from.
std::optional<BaselineForecast> forecastFromProgress(const ProjectSession &session, ForecastRate rate);

// The dialog "Forecast from Progress": what the baseline becomes, and a choice of the
// beading time: kept, the last 7 days' or the rate to date (each with its minutes per
// joint; one the entries give no rate for cannot be chosen). The 7 days are proposed.
// Nothing for Cancel.
std::optional<ForecastRate> chooseForecastRate(QWidget *owner, const ProjectSession &session,
                                               const kestrun::RegionalSettings &settings);

// What the command changed, for the confirmation: "Baseline: 10/05/2024 18:00, KP 16.125,
// field joint 1490; beading time 14.8 min (the last 7 days)".
QString forecastSummary(const BaselineForecast &forecast, const kestrun::RegionalSettings &settings);
