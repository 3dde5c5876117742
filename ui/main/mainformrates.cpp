// SPDX-License-Identifier: MIT
// Production rates in the main window: the rate read-out of the status bar and the
// Production Rate command.
#include "ui/main/mainform.h"

#include "core/productionrate.h"
#include "core/productionratetext.h"
#include "ui/dialogs/productionratedialog.h"

#include <QLabel>
#include <QStatusBar>

void MainForm::buildRatePanel()
{
    // At the right end of the bar, apart from the two panels of the window's design.
    m_statusRatePanel = new QLabel(StatusBar);
    m_statusRatePanel->setObjectName(QStringLiteral("StatusPanelRate"));
    m_statusRatePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Its full text when there is room; a narrow window may cut it rather than be held wide.
    m_statusRatePanel->setMinimumWidth(1);
    StatusBar->addPermanentWidget(m_statusRatePanel);
}

void MainForm::showProductionRate()
{
    const kestrun::WorkCalendar &calendar = workCalendar();
    m_statusRatePanel->setText(QString::fromStdString(kestrun::formatDailyRate(
        m_parameters.BeadingTime, kestrun::rateBasis(m_parameters.PipeLength, calendar),
        m_environment.regionalSettings)));
    m_statusRatePanel->setToolTip(calendar.enabled ? QStringLiteral("Production rate per working day")
                                                   : QStringLiteral("Production rate per calendar day"));
}

void MainForm::PredictRateActionExecute()
{
    const std::optional<double> beadingTime = editProductionRate(
        this, {m_parameters, workCalendar(), m_environment.regionalSettings, m_environment.errorHandler});
    // The value goes in as an edit of the beading time row, so it is validated, stored,
    // recalculated and committed exactly as a typed one.
    if (beadingTime)
        m_binding->enterValue("EditorRowBeadingTime", *beadingTime);
}
