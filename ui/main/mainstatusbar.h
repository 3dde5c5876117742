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
// working-time calendar (shown while it is on, or when its settings could not be read), the
// rate achieved in the last 7 days (shown while a project is open) and the production rate
// of the beading time. The panels keep stable object names (StatusPanel0, StatusPanel1,
// StatusPanelWorkingTime, StatusPanelAchievedRate, StatusPanelRate).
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
    // production rate and beside it (per working day with the calendar on): nothing while
    // no project is open.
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
    QLabel *m_achievedRate = nullptr;
    QLabel *m_rate = nullptr;
};
