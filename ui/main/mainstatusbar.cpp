// SPDX-License-Identifier: MIT
#include "ui/main/mainstatusbar.h"

#include "core/productionrate.h"
#include "core/productionratetext.h"
#include "core/targetkinds.h"
#include "ui/main/workingtimestatus.h"

#include <QLabel>

#include <algorithm>

namespace {

QLabel *sunkenPanel(const char *name, QWidget *parent)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

} // namespace

MainStatusBar::MainStatusBar(const kestrun::RegionalSettings &settings, QWidget *parent)
    : QStatusBar(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setStyleHint(QFont::SansSerif);
    tahoma.setPointSizeF(8);
    setFont(tahoma);

    m_caption = new QLabel(QStringLiteral("Prediction"), this);
    m_caption->setObjectName(QStringLiteral("StatusPanel0"));
    // 50 pixels at the design font; never narrower than its text.
    m_caption->setFixedWidth(std::max(50, m_caption->sizeHint().width() + 4));
    m_caption->setFrameStyle(QFrame::NoFrame);
    QPalette grey = m_caption->palette();
    grey.setColor(QPalette::WindowText, grey.color(QPalette::Dark));
    m_caption->setPalette(grey);
    m_targetKind = sunkenPanel("StatusPanel1", this);
    addWidget(m_caption);
    addWidget(m_targetKind, 1);

    // The features' panels at the right, apart from the two of the design.
    m_workingTime = sunkenPanel("StatusPanelWorkingTime", this);
    m_workingTime->hide();
    addPermanentWidget(m_workingTime);
    m_rate = sunkenPanel("StatusPanelRate", this);
    // Its full text when there is room; a narrow window may cut it rather than be held wide.
    m_rate->setMinimumWidth(1);
    addPermanentWidget(m_rate);
}

void MainStatusBar::showLoading()
{
    m_targetKind->setText(QStringLiteral("Loading..."));
    repaint();
}

void MainStatusBar::showTargetKind(kestrun::PredictTarget target)
{
    m_targetKind->setText(QString::fromUtf8(kestrun::targetDisplayName(target)));
}

QString MainStatusBar::targetKindText() const
{
    return m_targetKind->text();
}

void MainStatusBar::showWorkingTime(const WorkingTimeSection &section)
{
    const WorkingTimeStatus status = workingTimeStatus(section, m_settings);
    m_workingTime->setVisible(!status.text.isEmpty());
    m_workingTime->setText(status.text);
    m_workingTime->setToolTip(status.toolTip);
}

void MainStatusBar::showProductionRate(double beadingTime, double pipeLength, const kestrun::WorkCalendar &calendar)
{
    const kestrun::RateBasis basis = kestrun::rateBasis(pipeLength, calendar);
    const QString full = QString::fromUtf8(kestrun::formatDailyRate(beadingTime, basis, m_settings));
    // Beside the working time the rate takes its brief form, so that every figure shows at
    // the window's design size; the tip has it in full.
    m_rate->setText(calendar.enabled ? QString::fromUtf8(kestrun::formatDailyRateBrief(beadingTime, basis, m_settings))
                                     : full);
    const QString basisText = calendar.enabled ? QStringLiteral("Production rate per working day (one shift)")
                                               : QStringLiteral("Production rate per calendar day");
    m_rate->setToolTip(full.isEmpty() ? basisText : basisText + QStringLiteral(": ") + full);
}
