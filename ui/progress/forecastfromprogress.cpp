// SPDX-License-Identifier: MIT
#include "ui/progress/forecastfromprogress.h"

#include "core/progressforecast.h"
#include "ui/progress/progressforms.h"
#include "ui/progress/projectsession.h"
#include "ui/widgets/regionaldirection.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const std::optional<kestrun::AchievedRate> *rateOf(const kestrun::ProgressFigures &figures, ForecastRate rate)
{
    switch (rate) {
    case ForecastRate::KeepBeadingTime: return nullptr;
    case ForecastRate::LastSevenDays: return &figures.rates.lastSevenDays;
    case ForecastRate::ToDate: return &figures.rates.toDate;
    }
    // Reached only with a value outside the listed enumerators, since every listed case returns.
    return nullptr;
}

QString rateName(ForecastRate rate)
{
    switch (rate) {
    case ForecastRate::KeepBeadingTime: return {};
    case ForecastRate::LastSevenDays: return QObject::tr("the last 7 days");
    case ForecastRate::ToDate: return QObject::tr("to date");
    }
    return {};
}

} // namespace

// The baseline comes from the last resolved entry, which is the latest because the figures keep
// the stored date order. Without figures, a crew or any entry there is no forecast.
std::optional<BaselineForecast> forecastFromProgress(const ProjectSession &session, ForecastRate rate)
{
    const kestrun::ProgressFigures *figures = session.figures();
    const auto *crew = session.crew();
    if (!figures || !crew || figures->entries.empty())
        return std::nullopt;
    const kestrun::ResolvedEntry &latest = figures->entries.back();
    // The crew's starting pipe length is handed to forecastParameters with either kind of rate.
    const double pipeLength = crew->crew.start.pipeLength;
    std::optional<kestrun::JobParameters> rows;
    // A non-null pointer means the beading time should come from an achieved rate. An empty
    // optional there means the entries give no such rate, so there is nothing to forecast.
    if (const auto *achieved = rateOf(*figures, rate)) {
        if (!*achieved)
            return std::nullopt;
        rows = kestrun::forecastParameters(latest, **achieved, pipeLength);
        // forecastParameters may also decline an achieved rate; that case yields no forecast too.
        if (!rows)
            return std::nullopt;
    } else {
        // With the beading time kept, the forecast uses the project's current beading time instead
        // of an achieved rate.
        rows = kestrun::forecastParameters(latest, session.parameters().BeadingTime, pipeLength);
    }
    BaselineForecast forecast{.date = rows->BaselineDate,
                              .time = rows->BaselineTime,
                              .kp = rows->BaselineKp,
                              .fieldJoint = rows->BaselineFj,
                              .beadingTime = std::nullopt,
                              .rate = rate};
    // The beading time is filled only when it came from a rate, so a kept beading time shows as
    // its absence; forecastSummary then leaves the beading-time clause out.
    if (rate != ForecastRate::KeepBeadingTime)
        forecast.beadingTime = rows->BeadingTime;
    return forecast;
}

// The kept forecast is worked out first. When it fails, no dialog is shown and nothing is
// returned. Its baseline is the one the label describes.
std::optional<ForecastRate> chooseForecastRate(QWidget *owner, const ProjectSession &session,
                                               const kestrun::RegionalSettings &settings)
{
    const auto kept = forecastFromProgress(session, ForecastRate::KeepBeadingTime);
    if (!kept)
        return std::nullopt;
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ForecastFromProgressDialog"));
    dialog.setWindowTitle(QObject::tr("Forecast from Progress"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *baseline = new QLabel(
        QObject::tr("The Baseline rows move to the latest entry: %1, KP %2, field joint %3.")
            .arg(inRegionalDirection(progressforms::momentText(kept->date + kept->time, settings), settings),
                 progressforms::numberText(kept->kp, settings, 3),
                 progressforms::numberText(kept->fieldJoint, settings, progressforms::kWorkedOutJointDecimals)),
        &dialog);
    baseline->setWordWrap(true);
    layout->addWidget(baseline);
    layout->addWidget(new QLabel(QObject::tr("Beading time:"), &dialog));

    // Each button's id in the group is its ForecastRate cast to int, so checkedId() converts
    // straight back to the chosen rate after the dialog closes.
    auto *group = new QButtonGroup(&dialog);
    // Every button is owned by the dialog, registered in the exclusive group under its rate's id
    // and added below the previous one. Its object name identifies it.
    const auto option = [&](ForecastRate rate, const QString &caption, const char *name) {
        auto *button = new QRadioButton(caption, &dialog);
        button->setObjectName(QLatin1String(name));
        group->addButton(button, static_cast<int>(rate));
        layout->addWidget(button);
        return button;
    };
    // Minutes show with one decimal in the regional form, e.g. 14.8.
    const auto minutes = [&](double value) { return progressforms::numberText(value, settings, 1); };
    option(ForecastRate::KeepBeadingTime,
           QObject::tr("&Keep the beading time (%1 min)").arg(minutes(session.parameters().BeadingTime)),
           "KeepBeadingTime");
    // Each achieved rate is forecast on its own. A rate that gives no forecast still gets a
    // button, captioned "no joints laid" and disabled so it cannot be chosen.
    for (ForecastRate rate : {ForecastRate::LastSevenDays, ForecastRate::ToDate}) {
        const auto forecast = forecastFromProgress(session, rate);
        const QString caption = rate == ForecastRate::LastSevenDays ? QObject::tr("The rate of the last &7 days")
                                                                    : QObject::tr("The rate &to date");
        QRadioButton *button =
            option(rate,
                   forecast ? QObject::tr("%1 (%2 min/joint)").arg(caption, minutes(*forecast->beadingTime))
                            : QObject::tr("%1 (no joints laid)").arg(caption),
                   rate == ForecastRate::LastSevenDays ? "LastSevenDays" : "ToDate");
        button->setEnabled(forecast.has_value());
    }
    // The last 7 days are proposed unless that button is disabled. The fallback is the kept
    // beading time, whose button is never disabled.
    QAbstractButton *proposed = group->button(static_cast<int>(ForecastRate::LastSevenDays));
    if (!proposed->isEnabled())
        proposed = group->button(static_cast<int>(ForecastRate::KeepBeadingTime));
    proposed->setChecked(true);
    proposed->setFocus();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Cancel or closing the dialog returns nothing, and no rate is applied.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return static_cast<ForecastRate>(group->checkedId());
}

// Builds the same baseline text as the dialog. The beading time and the name of its rate are
// appended only when the forecast took them from a rate.
QString forecastSummary(const BaselineForecast &forecast, const kestrun::RegionalSettings &settings)
{
    QString text = QObject::tr("Baseline: %1, KP %2, field joint %3")
                       .arg(inRegionalDirection(progressforms::momentText(forecast.date + forecast.time, settings),
                                                settings),
                            progressforms::numberText(forecast.kp, settings, 3),
                            progressforms::numberText(forecast.fieldJoint, settings,
                                                      progressforms::kWorkedOutJointDecimals));
    if (forecast.beadingTime)
        text += QObject::tr("; beading time %1 min (%2)")
                    .arg(progressforms::numberText(*forecast.beadingTime, settings, 1), rateName(forecast.rate));
    return text;
}
