// SPDX-License-Identifier: MIT
// The main window's working-time calendar: its command, its status panel and its
// section of the settings file.
#include "ui/main/mainform.h"

#include "core/error.h"
#include "support/settingsfile.h"
#include "ui/bars/barlinklist.h"
#include "ui/bars/barmanager.h"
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

void MainForm::LoadWorkingTime(const QString &path)
{
    // The section is optional: a file that cannot be read leaves the calendar off (the
    // properties store reports that file), so this read reports nothing.
    try {
        m_workingTime = WorkingTimeSection::read(::SettingsFile(path).read());
    } catch (const kestrun::Error &) {
        m_workingTime = WorkingTimeSection();
    }
    // A layout written before the command existed has no link to it: it joins the
    // Predict menu's end again, after a separator.
    BarLinkList *links = m_bars->item(QStringLiteral("PredictionMenu"))->links();
    BarItem *item = m_bars->item(QStringLiteral("PredictWorkingTime"));
    if (links->indexOf(item) < 0)
        links->append(item, true);
    showWorkingTime();
}

void MainForm::SaveWorkingTime(const QString &path)
{
    if (!m_workingTime.isWritten())
        return;
    const ::SettingsFile file(path);
    IniDocument document = file.read();
    m_workingTime.writeTo(document);
    file.write(document);
}

void MainForm::showWorkingTime()
{
    const kestrun::WorkCalendar &calendar = m_workingTime.calendar();
    m_statusWorkingTime->setVisible(calendar.enabled);
    m_statusWorkingTime->setText(calendar.enabled ? workingTimeSummary(calendar, m_environment.regionalSettings)
                                                  : QString());
}

void MainForm::PredictWorkingTimeActionExecute()
{
    const auto chosen = editWorkCalendar(this, m_workingTime.calendar(), m_environment.regionalSettings);
    if (!chosen)
        return;
    m_workingTime.setCalendar(*chosen);
    showWorkingTime();
    Recalculate();
}
