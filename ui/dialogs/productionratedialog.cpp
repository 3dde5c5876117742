// SPDX-License-Identifier: MIT
#include "ui/dialogs/productionratedialog.h"

#include "core/engine.h"
#include "core/error.h"
#include "core/extended.h"
#include "core/productionratetext.h"
#include "core/regionalparse.h"
#include "core/validation.h"
#include "core/valueforms.h"
#include "support/storevalue.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/numbertyping.h"
#include "ui/widgets/regionaldirection.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using kestrun::PredictTarget;
using kestrun::RateUnit;
using kestrun::RequiredRateStatus;

namespace {

struct RateField {
    RateUnit unit;
    const char *name;
    const char *caption;
    const char *workingCaption; // with the working-time calendar on
};

// The four faces of one rate, in the order the dialog shows them.
constexpr RateField kRateFields[] = {
    {RateUnit::MinutesPerJoint, "BeadingTimeEdit", "&Beading time (min per joint):", "&Beading time (min per joint):"},
    {RateUnit::JointsPerHour, "JointsPerHourEdit", "Joints per &hour:", "Joints per working &hour:"},
    {RateUnit::JointsPerDay, "JointsPerDayEdit", "Joints per &day:", "Joints per working &day:"},
    {RateUnit::KmPerDay, "KmPerDayEdit", "&Km per day:", "&Km per working day:"},
};

// A KP or a distance is reached in joints of the linepipe length: without a length (a
// hand-edited settings file can hold 0) no rate in km can be worked out, and no required
// rate for those targets. The rates in joints need no length.
const QString kNoPipeLength = QStringLiteral("The linepipe length must be more than 0 to work out a rate.");
const QString kNoPipeLengthForKm = QStringLiteral("The linepipe length must be more than 0 to work out a rate in km.");

bool targetNeedsPipeLength(PredictTarget target)
{
    return target == PredictTarget::ptKP || target == PredictTarget::ptDistance;
}

QString plainWords(RequiredRateStatus status)
{
    switch (status) {
    case RequiredRateStatus::DeadlineNotAfterBaseline:
        return QStringLiteral("The deadline is at or before the baseline: no rate reaches the target by then.");
    case RequiredRateStatus::DelaysUseUpTime:
        return QStringLiteral("The delays alone use up the time until the deadline: no rate reaches the target by then.");
    case RequiredRateStatus::NoJointsToLay:
        return QStringLiteral("The target is where the spread stands at the baseline: there are no joints to lay.");
    case RequiredRateStatus::NoWorkingTime:
        return QStringLiteral("The working-time calendar has no working time between the baseline and the deadline.");
    case RequiredRateStatus::Found:
    case RequiredRateStatus::NotAPositionTarget: break;
    }
    return {};
}

// Qt's date editor reads a two-digit year in the 1900s; the deadline shows all four digits.
QString deadlineFormat(const kestrun::RegionalSettings &settings)
{
    const QString date = QString::fromStdString(kestrun::withFourDigitYear(settings.shortDateFormat));
    return date + QStringLiteral(" HH") + QString::fromStdString(settings.timeSeparator) + QStringLiteral("mm");
}

// The deadline the dialog proposes: the baseline plus the time the current prediction
// needs, rounded up to whole days (one at least), so that it lies after the baseline and
// asks for a rate near the current one. The target date rows are no guide: they may lie
// anywhere, before the baseline too.
kestrun::DateTime proposedDeadline(const ProductionRateRequest &request)
{
    kestrun::JobParameters p = request.parameters;
    p.BaselineDateTime = kestrun::narrow(kestrun::Extended(p.BaselineDate) + p.BaselineTime);
    const kestrun::DateTime baseline = p.BaselineDateTime;
    double days = 1;
    try {
        kestrun::computePrediction(p, request.calendar);
        // To the millisecond, so that the noise of a difference of day numbers does not
        // round a prediction of exactly two days up to three.
        const double milliseconds = std::round((p.PredictDateTime - baseline) * kestrun::kMillisecondsPerDay);
        if (std::isfinite(milliseconds))
            days = std::max(1.0, std::ceil(milliseconds / kestrun::kMillisecondsPerDay));
    } catch (const kestrun::Error &) {
        // No prediction (a linepipe length of 0): a day from the baseline.
    }
    return kestrun::narrow(kestrun::Extended(baseline) + days);
}

} // namespace

std::optional<double> editProductionRate(QWidget *owner, const ProductionRateRequest &request)
{
    ProductionRateDialog dialog(request, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.beadingTime();
}

ProductionRateDialog::ProductionRateDialog(const ProductionRateRequest &request, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_request(request)
{
    setObjectName(QStringLiteral("ProductionRateDialog"));
    setWindowTitle(QStringLiteral("Production Rate"));
    auto *column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto *rateGroup = new QGroupBox(QStringLiteral("Rate"), this);
    auto *form = new QFormLayout(rateGroup);
    buildRateFields(form);
    if (!hasPipeLength()) {
        // The dialog still sets the beading time through the rates in joints.
        QLineEdit *km = m_fields[kFieldCount - 1];
        km->setEnabled(false);
        km->setToolTip(kNoPipeLengthForKm);
        auto *note = new QLabel(kNoPipeLengthForKm, rateGroup);
        note->setObjectName(QStringLiteral("RateNoteLabel"));
        note->setWordWrap(true);
        form->addRow(note);
    }
    column->addWidget(rateGroup);
    buildRequiredRate(column);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    const double current = m_request.parameters.BeadingTime;
    if (current > 0)
        m_beadingTime = current;
    showRate(std::nullopt);
    updateRequiredRate();
    m_fields[0]->setFocus();
    m_fields[0]->selectAll();
}

bool ProductionRateDialog::hasPipeLength() const
{
    return m_request.parameters.PipeLength > 0; // false for a NaN too
}

kestrun::RateBasis ProductionRateDialog::basis() const
{
    return kestrun::rateBasis(m_request.parameters.PipeLength, m_request.calendar);
}

void ProductionRateDialog::buildRateFields(QFormLayout *form)
{
    for (int i = 0; i < kFieldCount; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(kRateFields[i].name));
        edit->setAlignment(Qt::AlignRight);
        const RateField &spec = kRateFields[i];
        form->addRow(QString::fromLatin1(m_request.calendar.enabled ? spec.workingCaption : spec.caption), edit);
        // Numbers are typed as in the grid: a full stop or a comma is the decimal separator.
        NumberTyping::install(edit, QString::fromStdString(m_request.settings.decimalSeparator));
        connect(edit, &QLineEdit::textEdited, this, [this, i] { fieldEdited(i); });
        m_fields[static_cast<std::size_t>(i)] = edit;
    }
}

void ProductionRateDialog::buildRequiredRate(QVBoxLayout *column)
{
    m_requiredGroup = new QGroupBox(QStringLiteral("Required rate"), this);
    m_requiredGroup->setObjectName(QStringLiteral("RequiredRateGroup"));
    auto *form = new QFormLayout(m_requiredGroup);
    m_deadline = new QDateTimeEdit(m_requiredGroup);
    m_deadline->setObjectName(QStringLiteral("DeadlineEdit"));
    m_deadline->setDisplayFormat(deadlineFormat(m_request.settings));
    m_deadline->setCalendarPopup(true);
    // The date reads in the region's direction, and its calendar's week runs as the
    // region's does; the drop-down button stays where the window's direction puts it.
    followRegionalDirection(m_deadline->findChild<QLineEdit *>(), m_request.settings);
    followRegionalDirection(m_deadline->calendarWidget(), m_request.settings);
    const kestrun::JobParameters &p = m_request.parameters;
    guarded(m_request.errorHandler, [&] { m_deadline->setDateTime(qDateTimeOf(proposedDeadline(m_request))); });
    form->addRow(QStringLiteral("D&eadline:"), m_deadline);
    m_requiredText = new QLabel(m_requiredGroup);
    m_requiredText->setObjectName(QStringLiteral("RequiredRateText"));
    m_requiredText->setWordWrap(true);
    form->addRow(QStringLiteral("Needed:"), m_requiredText);
    m_useRequired = new QPushButton(QStringLiteral("&Use required rate"), m_requiredGroup);
    m_useRequired->setObjectName(QStringLiteral("UseRequiredRateButton"));
    m_useRequired->setAutoDefault(false);
    form->addRow(QString(), m_useRequired);
    column->addWidget(m_requiredGroup);

    connect(m_deadline, &QDateTimeEdit::dateTimeChanged, this, [this] { updateRequiredRate(); });
    connect(m_useRequired, &QPushButton::clicked, this, [this] { useRequiredRate(); });
    // The time kinds fix the time and derive the position: no rate is required of them.
    m_requiredGroup->setVisible(kestrun::isPositionTarget(p.Target));
}

QString ProductionRateDialog::numberText(double value) const
{
    // At least three decimals, and four significant digits for a small value; no
    // trailing zeros: "12.973", "288", "0.0004167".
    int decimals = 3;
    if (value > 0 && value < 1)
        decimals = std::min(15, 3 + static_cast<int>(std::ceil(-std::log10(value))));
    QString text = QString::fromStdString(
        kestrun::formatFixed(kestrun::roundedForDisplay(value, decimals), decimals, m_request.settings));
    const QString separator = QString::fromStdString(m_request.settings.decimalSeparator);
    if (!separator.isEmpty() && text.contains(separator)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(separator))
            text.chop(separator.size());
    }
    return text;
}

void ProductionRateDialog::showRate(std::optional<int> except)
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (except == i)
            continue;
        const auto rate = m_beadingTime ? kestrun::rateFromBeadingTime(kRateFields[i].unit, *m_beadingTime, basis())
                                        : std::nullopt;
        m_fields[static_cast<std::size_t>(i)]->setText(rate ? numberText(*rate) : QString());
    }
}

void ProductionRateDialog::fieldEdited(int index)
{
    m_lastEdited = index;
    const auto typed = kestrun::parseFloat(m_fields[static_cast<std::size_t>(index)]->text().toStdString(),
                                           m_request.settings);
    m_beadingTime = typed ? kestrun::beadingTimeFromRate(kRateFields[index].unit, *typed, basis()) : std::nullopt;
    showRate(index);
}

void ProductionRateDialog::updateRequiredRate()
{
    if (m_requiredGroup->isHidden())
        return;
    m_required.reset();
    m_requiredText->clear();
    m_useRequired->setEnabled(false);
    if (targetNeedsPipeLength(m_request.parameters.Target) && !hasPipeLength()) {
        m_requiredText->setText(kNoPipeLength);
        return;
    }
    guarded(m_request.errorHandler, [this] {
        const kestrun::RequiredRate required
            = kestrun::requiredBeadingTime(m_request.parameters, dateTimeOf(m_deadline->dateTime()),
                                          m_request.calendar);
        if (required.status != RequiredRateStatus::Found) {
            m_requiredText->setText(plainWords(required.status));
            return;
        }
        m_required = required.beadingTime;
        QString text = numberText(required.beadingTime) + QStringLiteral(" min per joint");
        const std::string daily = kestrun::formatDailyRate(required.beadingTime, basis(), m_request.settings, "\n");
        if (!daily.empty())
            text += QLatin1Char('\n') + QString::fromStdString(daily);
        m_requiredText->setText(text);
        m_useRequired->setEnabled(true);
    });
}

void ProductionRateDialog::useRequiredRate()
{
    if (!m_required)
        return;
    m_beadingTime = m_required;
    m_lastEdited = 0;
    showRate(std::nullopt);
}

void ProductionRateDialog::done(int result)
{
    if (result == QDialog::Accepted && !m_beadingTime) {
        // Refused as the beading time row refuses it; the dialog stays open on the field.
        QLineEdit *field = m_fields[static_cast<std::size_t>(m_lastEdited)];
        field->setFocus();
        field->selectAll();
        if (m_request.errorHandler)
            m_request.errorHandler(QString::fromLatin1(kestrun::kMustBePositive));
        return;
    }
    QDialog::done(result);
}
