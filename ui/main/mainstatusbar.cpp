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
    m_beadingRate = QString::fromUtf8(kestrun::formatDailyRate(beadingTime, basis, m_settings));
    // Beside the working time the rate takes its brief form, so that every figure shows at
    // the window's design size; the tip has it in full.
    m_beadingRateShown = calendar.enabled
                             ? QString::fromUtf8(kestrun::formatDailyRateBrief(beadingTime, basis, m_settings))
                             : m_beadingRate;
    m_beadingRateDay = calendar.enabled ? QStringLiteral("working day (one shift)") : QStringLiteral("calendar day");
    showRate();
}

void MainStatusBar::showRate()
{
    if (m_achievedRate.isEmpty()) {
        m_rate->setText(m_beadingRateShown);
        const QString basisText = QStringLiteral("Production rate per %1").arg(m_beadingRateDay);
        m_rate->setToolTip(m_beadingRate.isEmpty() ? basisText : basisText + QStringLiteral(": ") + m_beadingRate);
        return;
    }
    m_rate->setText(m_achievedRate);
    m_rate->setToolTip(QStringLiteral("The rate the crew achieved in its entries of the last 7 days, per %1: %2; the "
                                      "beading time gives %3")
                           .arg(m_beadingRateDay, m_achievedRateFull, m_beadingRate));
}

void MainStatusBar::showAchievedRate(const std::optional<AchievedRate> &achieved, const kestrun::WorkCalendar &calendar)
{
    m_achievedRate.clear();
    m_achievedRateFull.clear();
    if (achieved && achieved->lastSevenDays && achieved->lastSevenDays->minutesPerJoint) {
        // The minutes per joint of working time stand for the same daily rate as a beading
        // time: the form of the beading time's rate, brief beside the working time.
        const double minutesPerJoint = *achieved->lastSevenDays->minutesPerJoint;
        const kestrun::RateBasis basis = kestrun::rateBasis(achieved->pipeLength, calendar);
        const std::string rate = kestrun::formatDailyRate(minutesPerJoint, basis, m_settings);
        if (!rate.empty()) {
            m_achievedRateFull = QString::fromUtf8(rate);
            m_achievedRate = QStringLiteral("7 days: ")
                             + (calendar.enabled
                                    ? QString::fromUtf8(kestrun::formatDailyRateBrief(minutesPerJoint, basis, m_settings))
                                    : m_achievedRateFull);
        }
    } else if (achieved && achieved->lastSevenDays) {
        m_achievedRate = QStringLiteral("7 days: no joints laid");
        m_achievedRateFull = QStringLiteral("no joints laid");
    }
    showRate();
}
