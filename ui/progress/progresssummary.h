// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/regionalsettings.h"

#include <QWidget>

class ProjectSession;
class QGridLayout;
class QLabel;

// The figures above the Progress window's tables: the rates achieved over the last
// entry, the last 7 days and the job to date (joints and km per day, or per working day
// with the calendar on, and minutes per joint), the latest entry against the plan (km,
// joints and days ahead or behind), and the latest position. Follows the session.
class ProgressSummary : public QWidget {
    Q_OBJECT
public:
    ProgressSummary(const ProjectSession &session, kestrun::RegionalSettings settings, QWidget *parent = nullptr);

    // The text of a cell of the rate table (row 0 the headings, rows 1 to 3 the spans;
    // column 0 the span's name), and of the plan and latest-entry lines: what a user
    // reads, for tests and screen readers alike.
    QString rateText(int row, int column) const;
    QString planText() const;
    QString latestText() const;

private:
    void refresh();
    QString shownMoment(kestrun::DateTime moment) const;

    const ProjectSession &m_session;
    kestrun::RegionalSettings m_settings;
    QGridLayout *m_rates = nullptr;
    QLabel *m_plan = nullptr;
    QLabel *m_latest = nullptr;
};
