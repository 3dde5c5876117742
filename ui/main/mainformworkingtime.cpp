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
    const WorkingTimeStatus status = workingTimeStatus(m_workingTime, m_environment.regionalSettings);
    m_statusWorkingTime->setVisible(!status.text.isEmpty());
    m_statusWorkingTime->setText(status.text);
    m_statusWorkingTime->setToolTip(status.toolTip);
}

void MainForm::PredictWorkingTimeActionExecute()
{
    const auto chosen = editWorkCalendar(this, m_workingTime.draft(), m_environment.regionalSettings,
                                         m_parameters.BaselineDate, m_workingTime.unreadValues());
    if (!chosen)
        return;
    m_workingTime.setCalendar(*chosen);
    showWorkingTime();
    Recalculate();
}
