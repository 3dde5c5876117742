// SPDX-License-Identifier: MIT
#include "ui/progress/progresssummary.h"

#include "ui/progress/progressforms.h"
#include "ui/progress/projectsession.h"
#include "ui/widgets/regionaldirection.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace {

// One heading row plus one row per entry of kSpans (4 rows). There is a name column plus the four
// value columns that rateText fills as columns 1 to 4 (5 columns).
constexpr int kRateRows = 4;
constexpr int kRateColumns = 5;

// Pointers to members of AchievedRates let one piece of code in rateText read each span's rate and
// the reason it is missing.
struct Span {
    const char *name;
    std::optional<kestrun::AchievedRate> kestrun::AchievedRates::*rate;
    std::optional<kestrun::NoRate> kestrun::AchievedRates::*missing; // why there is none
};

// Array order is row order: kSpans[i] fills row i + 1.
constexpr std::array<Span, 3> kSpans{{
    {"Last entry", &kestrun::AchievedRates::lastEntry, &kestrun::AchievedRates::lastEntryMissing},
    {"Last 7 days", &kestrun::AchievedRates::lastSevenDays, &kestrun::AchievedRates::lastSevenDaysMissing},
    {"To date", &kestrun::AchievedRates::toDate, &kestrun::AchievedRates::toDateMissing},
}};

} // namespace

ProgressSummary::ProgressSummary(const ProjectSession &session, kestrun::RegionalSettings settings,
                                 QWidget *parent)
    : QWidget(parent), m_session(session), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("ProgressSummary"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_rates = new QGridLayout;
    m_rates->setHorizontalSpacing(18);
    // Every cell is created once here. refresh() only sets texts and expects a QLabel at every
    // position of the grid.
    for (int row = 0; row < kRateRows; ++row)
        for (int column = 0; column < kRateColumns; ++column) {
            auto *cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("ProgressRate%1%2").arg(row).arg(column));
            // Names go on the left; the figures and headings of value columns go on the right.
            cell->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            // The heading row and the name column are set in bold.
            if (row == 0 || column == 0) {
                QFont font = cell->font();
                font.setBold(true);
                cell->setFont(font);
            }
            m_rates->addWidget(cell, row, column);
        }
    // The extra column past the last value column takes all the spare width through its stretch
    // and an expanding spacer. The value columns keep their natural widths.
    m_rates->setColumnStretch(kRateColumns, 1);
    m_rates->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 0, kRateColumns);
    layout->addLayout(m_rates);
    m_plan = new QLabel(this);
    m_plan->setObjectName(QStringLiteral("ProgressPlanLine"));
    m_plan->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_plan);
    m_latest = new QLabel(this);
    m_latest->setObjectName(QStringLiteral("ProgressLatestLine"));
    m_latest->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_latest->setWordWrap(true);
    layout->addWidget(m_latest);
    // The cells are written again whenever the session's figures change. The call below fills them
    // once for the state at construction.
    connect(&m_session, &ProjectSession::figuresChanged, this, &ProgressSummary::refresh);
    refresh();
}

QString ProgressSummary::rateText(int row, int column) const
{
    // With the calendar on, the headings read per working day; the figures themselves come from
    // the session.
    const bool working = m_session.calendar().enabled;
    if (row == 0) {
        switch (column) {
        case 1: return working ? tr("Joints/working day") : tr("Joints/day");
        case 2: return working ? tr("km/working day") : tr("km/day");
        case 3: return tr("min/joint");
        case 4: return tr("Since");
        default: return {};
        }
    }
    // Rows outside 1 to 3 have no text.
    if (row < 1 || row > static_cast<int>(kSpans.size()))
        return {};
    const Span &span = kSpans[static_cast<std::size_t>(row - 1)];
    if (column == 0)
        return tr(span.name);
    const kestrun::ProgressFigures *figures = m_session.figures();
    // With no figures (they cannot be computed), each span has no rate and its row reads "none
    // yet".
    const auto &rate = figures ? figures->rates.*span.rate : std::nullopt;
    if (!rate) {
        // Only column 1 explains the missing rate; the other columns stay blank so the row reads
        // as one message.
        if (column != 1)
            return {};
        // Entries on days off span no working time: that is no rate, but not no entry.
        const bool noWorkingTime = figures && figures->rates.*span.missing == kestrun::NoRate::NoWorkingTime;
        return noWorkingTime ? tr("no working time") : tr("none yet");
    }
    switch (column) {
    case 1: return progressforms::numberText(rate->jointsPerDay, m_settings, 1);
    case 2: return progressforms::numberText(rate->kmPerDay, m_settings, 3);
    // Minutes per joint is optional and is left blank when absent.
    case 3: return rate->minutesPerJoint ? progressforms::numberText(*rate->minutesPerJoint, m_settings, 1) : QString();
    case 4: {
        const auto &entries = figures->entries;
        // rate->from indexes figures->entries. An index past the end gives a blank rather than a
        // read out of range.
        return rate->from < entries.size() ? shownMoment(entries[rate->from].moment) : QString();
    }
    default: return {};
    }
}

QString ProgressSummary::planText() const
{
    if (!m_session.isOpen())
        return {};
    const kestrun::ProgressFigures *figures = m_session.figures();
    // Checked in order: a closed project gives nothing, figures that cannot be computed give their
    // error, a missing plan gives the hint, and the comparison comes last.
    if (!figures)
        return tr("The figures cannot be computed: %1").arg(m_session.figuresError());
    const auto *crew = m_session.crew();
    if (!m_session.plan())
        return tr("No plan set: Progress > Set as Plan keeps the current parameters as the plan");
    // The plan is numbered by the count of the crew's plans and dated by when the current plan was
    // set.
    const QString version = tr("Plan %1 of %2")
                                .arg(crew->plans.size())
                                .arg(shownMoment(m_session.plan()->setAt));
    // No comparison is held when there is no entry yet.
    if (!figures->aheadBehind)
        return version + tr(": no entry to hold against it yet");
    return version + QStringLiteral(": ")
           + progressforms::aheadBehindText(*figures->aheadBehind, m_settings);
}

QString ProgressSummary::latestText() const
{
    if (!m_session.isOpen())
        return {};
    const kestrun::ProgressFigures *figures = m_session.figures();
    // Figures that cannot be computed also read as no entries here; the plan line carries their
    // error.
    if (!figures || figures->entries.empty())
        return tr("No entries yet: Insert adds the first");
    const kestrun::ResolvedEntry &latest = figures->entries.back();
    const auto &entries = m_session.entries();
    // latest.input indexes the session's entries. A field joint the user typed is written as
    // typed; one worked out is written to kWorkedOutJointDecimals, so 74.7704918 shows as "74.8".
    const bool typed = latest.input < entries.size() && entries[latest.input].fieldJoint;
    return tr("Latest entry %1: KP %2, field joint %3")
        .arg(shownMoment(latest.moment), progressforms::numberText(latest.kp, m_settings, 3),
             progressforms::numberText(latest.fieldJoint, m_settings,
                                       typed ? std::nullopt : std::optional(progressforms::kWorkedOutJointDecimals)));
}

QString ProgressSummary::shownMoment(kestrun::DateTime moment) const
{
    // Every moment shown in the summary passes through here so it takes the regional direction.
    return inRegionalDirection(progressforms::momentText(moment, m_settings), m_settings);
}

void ProgressSummary::refresh()
{
    // Each cell is worked out again from the session on every refresh, so nothing shown is cached.
    for (int row = 0; row < kRateRows; ++row)
        for (int column = 0; column < kRateColumns; ++column)
            if (auto *cell = qobject_cast<QLabel *>(m_rates->itemAtPosition(row, column)->widget()))
                cell->setText(rateText(row, column));
    m_plan->setText(planText());
    m_latest->setText(latestText());
}
