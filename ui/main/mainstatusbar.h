// SPDX-License-Identifier: MIT
#pragma once

#include "core/achievedrate.h"
#include "core/predicttarget.h"
#include "core/regionalsettings.h"
#include "core/workcalendar.h"
#include "support/workingtimesection.h"

#include <QStatusBar>

#include <optional>

class QLabel;

// The main window's status bar, one method per panel: the grey "Prediction" caption and
// the target kind's name (the two panels of the design), then at the right end the
// working-time calendar (shown while it is on, or when its settings could not be read) and
// the production rate: the beading time's, or, while a project is open and its entries give
// one, the rate its crew achieved in the last 7 days instead. The panels keep stable object
// names (StatusPanel0, StatusPanel1, StatusPanelWorkingTime, StatusPanelRate).
class MainStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit MainStatusBar(const kestrun::RegionalSettings &settings, QWidget *parent = nullptr);

    // "Loading..." in the target kind's panel while the main window is being built, painted
    // at once.
    void showLoading();
    // The kind's name; empty for a value outside the six kinds.
    void showTargetKind(kestrun::PredictTarget target);
    // The calendar's working days and hours while it is on, and what of its section could
    // not be read; nothing while it is off and read well.
    void showWorkingTime(const WorkingTimeSection &section);
    // The daily rate the beading time and linepipe length give, per working day with the
    // calendar on.
    void showProductionRate(double beadingTime, double pipeLength, const kestrun::WorkCalendar &calendar);
    // With a project open, the rate its crew achieved in the last 7 days, in the form of the
    // production rate and in its place ("7 days: ..."; per working day with the calendar
    // on), the beading time's in the tool tip. Nothing (the beading time's rate again) while
    // no project is open, or its entries give no rate yet.
    struct AchievedRate {
        std::optional<kestrun::AchievedRate> lastSevenDays; // none: no span yet
        double pipeLength = 0;
    };
    void showAchievedRate(const std::optional<AchievedRate> &achieved, const kestrun::WorkCalendar &calendar);

    QString targetKindText() const;

private:
    kestrun::RegionalSettings m_settings;
    QLabel *m_caption = nullptr;
    QLabel *m_targetKind = nullptr;
    QLabel *m_workingTime = nullptr;
    void showRate();

    QLabel *m_rate = nullptr;
    QString m_beadingRate;  // the beading time's rate, and what it counts as a day
    QString m_beadingRateShown; // brief beside the working time
    QString m_beadingRateDay;
    QString m_achievedRate; // "7 days: ...", empty without one
    QString m_achievedRateFull;
};
