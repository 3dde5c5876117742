// SPDX-License-Identifier: MIT
// The main window's working-time calendar: its command, its status panel and its
// section of the settings file.
#include "ui/main/mainform.h"

#include "ui/dialogs/workcalendardialog.h"
#include "ui/main/workingtimestatus.h"

#include <QLabel>
#include <QStatusBar>

void MainForm::buildWorkingTimePanel()
{
    // A panel of its own at the right; the two panels of the status bar stay as they are.
    m_statusWorkingTime = new QLabel(StatusBar);
    m_statusWorkingTime->setObjectName(QStringLiteral("StatusPanelWorkingTime"));
    m_statusWorkingTime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_statusWorkingTime->hide();
    StatusBar->addPermanentWidget(m_statusWorkingTime);
}

void MainForm::LoadWorkingTime(const IniDocument &document)
{
    m_workingTime = WorkingTimeSection::read(document);
    showWorkingTime();
}

void MainForm::showWorkingTime()
{
    const kestrun::WorkCalendar &calendar = m_workingTime.calendar();
    // A section the program could not read leaves the calendar off; the panel says so, so
    // that forecasts without it do not pass for forecasts with it.
    const bool unreadable = m_workingTime.keptAsRead().has_value();
    m_statusWorkingTime->setVisible(calendar.enabled || unreadable);
    if (calendar.enabled)
        m_statusWorkingTime->setText(workingTimeSummary(calendar, m_environment.regionalSettings));
    else if (unreadable)
        m_statusWorkingTime->setText(tr("Working time: unreadable"));
    else
        m_statusWorkingTime->clear();
    m_statusWorkingTime->setToolTip(
        unreadable ? tr("The working-time settings could not be read, so the calendar is off. "
                        "Predict > Working Time... shows the values that could be read; OK sets the calendar again.")
                   : QString());
}

void MainForm::PredictWorkingTimeActionExecute()
{
    const auto chosen = editWorkCalendar(this, m_workingTime.draft(), m_environment.regionalSettings,
                                         m_parameters.BaselineDate);
    if (!chosen)
        return;
    m_workingTime.setCalendar(*chosen);
    showWorkingTime();
    Recalculate();
}
