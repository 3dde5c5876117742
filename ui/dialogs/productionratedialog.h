// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/productionrate.h"
#include "core/regionalsettings.h"
#include "ui/widgets/errorhandler.h"

#include <QDialog>

#include <array>
#include <optional>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the Production Rate dialog works from: the job parameters (the beading time, the
// linepipe length, the target kind and position, the baseline and the delays; the
// deadline it proposes is the baseline plus the current prediction's time in whole days),
// the working-time calendar (a daily rate then counts a working day, and the required
// rate working time), the regional settings of every number and date, and the error
// handler that shows a refusal.
struct ProductionRateRequest {
    kestrun::JobParameters parameters;
    kestrun::WorkCalendar calendar;
    kestrun::RegionalSettings settings;
    ErrorHandler errorHandler;
};

// The dialog "Production Rate": the beading time and the same rate as joints per hour,
// joints per day and km per day, each editable and typed as the grid's number rows are,
// the others following at once; for a position target, the rate that reaches it by a
// deadline. Without a linepipe length (0 in a hand-edited file) it says so and works with
// the rates in joints; the rate in km and a KP or distance target's required rate stay
// empty. Returns the beading time chosen with OK, nullopt for Cancel.
std::optional<double> editProductionRate(QWidget *owner, const ProductionRateRequest &request);

class ProductionRateDialog : public QDialog {
    Q_OBJECT

public:
    ProductionRateDialog(const ProductionRateRequest &request, QWidget *owner);

    // The beading time the fields stand for; nullopt while the last edited field holds no rate.
    std::optional<double> beadingTime() const { return m_beadingTime; }

    void done(int result) override;

private:
    static constexpr int kFieldCount = 4;

    void buildRateFields(class QFormLayout *form);
    void buildRequiredRate(class QVBoxLayout *column);
    void fieldEdited(int index);
    void showRate(std::optional<int> except);
    void updateRequiredRate();
    void useRequiredRate();
    QString numberText(double value) const;
    kestrun::RateBasis basis() const;
    bool hasPipeLength() const;

    ProductionRateRequest m_request;
    std::optional<double> m_beadingTime;
    int m_lastEdited = 0;
    std::optional<double> m_required;
    std::array<QLineEdit *, kFieldCount> m_fields{};
    QGroupBox *m_requiredGroup = nullptr;
    QDateTimeEdit *m_deadline = nullptr;
    QLabel *m_requiredText = nullptr;
    QPushButton *m_useRequired = nullptr;
};
