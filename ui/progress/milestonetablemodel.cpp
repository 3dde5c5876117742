// SPDX-License-Identifier: MIT
#include "ui/progress/milestonetablemodel.h"

#include "core/milestoneblock.h"
#include "ui/progress/progresseditor.h"
#include "ui/progress/progressforms.h"
#include "ui/progress/projectsession.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/regionaldirection.h"

#include <QFont>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>

using kestrun::Milestone;
using kestrun::MilestoneArrival;
using kestrun::RowId;

namespace {

// Describes one column. The caption and hint feed the header. The kind is reported through
// tableroles::Kind so a delegate can pick its editor. The editable flag is read by flags().
struct MilestoneColumnSpec {
    const char *caption;
    const char *hint;
    ValueKind kind;
    bool editable = true;
};

// Indexed by column number, so the order must follow the Column enum. The last three columns are
// worked out from the figures and cannot be edited.
const std::array<MilestoneColumnSpec, MilestoneTableModel::ColumnCount> kColumns{{
    {.caption = "Name", .hint = "The milestone's name, once in the project", .kind = ValueKind::Text},
    {.caption = "KP", .hint = "Where the milestone stands", .kind = ValueKind::Number},
    {.caption = "Kind", .hint = "Crossing, valve, tie-in, test section end or other", .kind = ValueKind::Choice},
    {.caption = "Due", .hint = "When it is due to be reached (may stay empty)", .kind = ValueKind::Moment},
    {.caption = "Arrival",
     .hint = "When the entry that passed it ended, or the forecast from the current parameters",
     .kind = ValueKind::Text,
     .editable = false},
    {.caption = "Planned", .hint = "When the plan reaches it", .kind = ValueKind::Text, .editable = false},
    {.caption = "Difference",
     .hint = "The arrival against the due date",
     .kind = ValueKind::Text,
     .editable = false},
}};

// The choices for the Kind column's drop-down, in the order of kMilestoneKinds.
QStringList kindCaptions()
{
    QStringList captions;
    for (const kestrun::MilestoneKindRow &row : kestrun::kMilestoneKinds)
        captions << QString::fromUtf8(row.caption);
    return captions;
}

// A caption matches first, ignoring case. Failing that, the text is tried as a kind's key through
// milestoneKindFromKey, which gives nothing for an unknown text.
std::optional<kestrun::MilestoneKind> kindNamed(const QString &text)
{
    for (const kestrun::MilestoneKindRow &row : kestrun::kMilestoneKinds)
        if (text.compare(QString::fromUtf8(row.caption), Qt::CaseInsensitive) == 0)
            return row.kind;
    return kestrun::milestoneKindFromKey(text.toStdString());
}

} // namespace

// Three session signals drive the rows. A project change resets everything and drops any unstored
// milestone, whose row belonged to the project before. A contents change syncs the rows by id. A
// figures change only repaints the worked-out columns.
MilestoneTableModel::MilestoneTableModel(ProgressEditor &editor, kestrun::RegionalSettings settings,
                                         ErrorHandler errorHandler, QObject *parent)
    : CheckedTableModel(parent), m_editor(editor), m_session(editor.session()), m_settings(std::move(settings)),
      m_errorHandler(std::move(errorHandler))
{
    connect(&m_session, &ProjectSession::projectChanged, this, [this] {
        beginResetModel();
        m_new.reset();
        m_rowIds = rowIds();
        endResetModel();
    });
    connect(&m_session, &ProjectSession::contentsChanged, this, &MilestoneTableModel::contentsChanged);
    connect(&m_session, &ProjectSession::figuresChanged, this, &MilestoneTableModel::figuresChanged);
    // Sets the starting rows, so the first contentsChanged has the rows the views know to compare
    // against.
    m_rowIds = rowIds();
}

// While the new milestone is being stored, its unstored row is left out. The stored milestone then
// takes its place instead of appearing twice.
MilestoneTableModel::RowIds MilestoneTableModel::rowIds() const
{
    RowIds ids;
    for (const kestrun::StoredMilestone &stored : m_session.contents().milestones)
        ids.emplace_back(stored.id);
    if (m_new && !m_storingNew)
        ids.emplace_back(std::nullopt);
    return ids;
}

void MilestoneTableModel::contentsChanged()
{
    // syncRows gets the rows the views know and the rows as they are now. The callback drops the
    // new milestone only once it has been stored, then records the current rows.
    syncRows(m_rowIds, rowIds(), [this] {
        if (m_storingNew)
            m_new.reset();
        m_rowIds = rowIds();
    });
}

void MilestoneTableModel::figuresChanged()
{
    // New parameters move the forecasts only: an editor open in another column stays.
    if (rowCount() > 0)
        emit dataChanged(index(0, Arrival), index(rowCount() - 1, Difference));
}

int MilestoneTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The unstored milestone adds one row after the stored ones.
    return static_cast<int>(m_session.milestones().size()) + (m_new ? 1 : 0);
}

int MilestoneTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// The new row's index equals the stored count, so it falls outside the range checked here and
// gives no id.
std::optional<RowId> MilestoneTableModel::idAt(int row) const
{
    const auto &stored = m_session.contents().milestones;
    if (row < 0 || row >= static_cast<int>(stored.size()))
        return std::nullopt;
    return stored[static_cast<std::size_t>(row)].id;
}

// Searches linearly by id; -1 when no stored milestone has it.
int MilestoneTableModel::rowOf(RowId id) const
{
    const auto &stored = m_session.contents().milestones;
    const auto found = std::ranges::find(stored, id, &kestrun::StoredMilestone::id);
    return found == stored.end() ? -1 : static_cast<int>(found - stored.begin());
}

// The new row is checked first because its index lies past the stored milestones. Any other row
// outside them gives null.
const Milestone *MilestoneTableModel::milestoneAt(int row) const
{
    if (isNewRow(row))
        return &m_new->milestone;
    if (row < 0 || row >= static_cast<int>(m_session.milestones().size()))
        return nullptr;
    return &m_session.milestones()[static_cast<std::size_t>(row)];
}

// Gives null without figures, for the new row, or when the figures hold no milestone at that row.
// The figures' milestones are indexed like the stored rows.
const MilestoneArrival *MilestoneTableModel::arrivalAt(int row) const
{
    const kestrun::ProgressFigures *figures = m_session.figures();
    if (!figures || isNewRow(row) || row < 0 || row >= static_cast<int>(figures->milestones.size()))
        return nullptr;
    return &figures->milestones[static_cast<std::size_t>(row)];
}

// Relies on data() having already found a milestone at this row.
QVariant MilestoneTableModel::display(int row, int column) const
{
    const Milestone &milestone = *milestoneAt(row);
    const MilestoneArrival *arrival = arrivalAt(row);
    switch (static_cast<Column>(column)) {
    case Name: return QString::fromStdString(milestone.name);
    case Kp:
        // An unstored milestone shows no KP until one is given, rather than its default value.
        if (isNewRow(row) && !m_new->hasKp)
            return QString();
        return progressforms::numberText(milestone.kp, m_settings, 3);
    case Kind: return QString::fromUtf8(kestrun::milestoneKindRow(milestone.kind).caption);
    case Due: return milestone.due ? shownMoment(*milestone.due) : QString();
    case Arrival:
        if (!arrival)
            return QString();
        // Passed-before-start is checked ahead of passedAt because both can be set; the tool tip
        // then gives the moment.
        if (arrival->passedBeforeStart)
            return tr("Passed before the start");
        if (arrival->passedAt)
            return tr("Passed %1").arg(shownMoment(*arrival->passedAt));
        if (arrival->forecast)
            return shownMoment(*arrival->forecast);
        // With no passage and no forecast, "not reached" means forecasting worked but does not
        // reach this KP. "no forecast" means the session reported a forecast error.
        return m_session.forecastError().isEmpty() ? tr("not reached") : tr("no forecast");
    case Planned:
        if (!arrival)
            return QString();
        return arrival->planned ? shownMoment(*arrival->planned) : QString();
    case Difference:
        if (!arrival || !arrival->daysBeforeDue)
            return QString();
        return QString::fromStdString(kestrun::dueDifferenceText(*arrival->daysBeforeDue, m_settings));
    case ColumnCount: break;
    }
    return {};
}

// KP and Due are edited as plain regional text that readNumber and readMoment can read back. The
// KP uses numberText's default decimals instead of the display's three, and the due moment is not
// wrapped for direction. Other columns edit what they display.
QVariant MilestoneTableModel::editValue(int row, int column) const
{
    const Milestone &milestone = *milestoneAt(row);
    if (column == Kp)
        return isNewRow(row) && !m_new->hasKp ? QString() : progressforms::numberText(milestone.kp, m_settings);
    if (column == Due)
        return milestone.due ? progressforms::momentText(*milestone.due, m_settings) : QString();
    return display(row, column);
}

// Wraps the moment in the region's direction for display only; edit values stay unwrapped.
QString MilestoneTableModel::shownMoment(kestrun::DateTime moment) const
{
    return inRegionalDirection(progressforms::momentText(moment, m_settings), m_settings);
}

QVariant MilestoneTableModel::toolTip(int row, int column) const
{
    // The new row carries this tool tip in every column.
    if (isNewRow(row))
        return tr("A new milestone: stored once it has a name and a KP");
    const MilestoneArrival *arrival = arrivalAt(row);
    if (!arrival)
        return {};
    if (column == Arrival) {
        // Both set means the crew began beyond the milestone; the moment shown is the passage
        // recorded for it.
        if (arrival->passedBeforeStart && arrival->passedAt)
            return tr("Passed before the record began: the crew started beyond it on %1")
                .arg(shownMoment(*arrival->passedAt));
        if (arrival->passedAt)
            return tr("Passed by the entry of %1").arg(shownMoment(*arrival->passedAt));
        if (arrival->forecast)
            return tr("Forecast from the current parameters, calendar included");
        if (!m_session.forecastError().isEmpty())
            return tr("No forecast: the current parameters give no prediction (%1)").arg(m_session.forecastError());
        return tr("The current parameters do not reach this KP: it lies behind their baseline");
    }
    // An empty Planned cell is explained by whether a plan exists at all.
    if (column == Planned && !arrival->planned)
        return m_session.plan() ? tr("The plan does not reach this KP: it lies behind the plan's baseline")
                                : tr("No plan set: Progress > Set as Plan");
    return {};
}

QVariant MilestoneTableModel::data(const QModelIndex &index, int role) const
{
    // Returning nothing for every role here also protects display() and editValue(), which
    // dereference milestoneAt without checking.
    if (!index.isValid() || !milestoneAt(index.row()))
        return {};
    const int row = index.row(), column = index.column();
    const MilestoneColumnSpec &spec = kColumns[static_cast<std::size_t>(column)];
    switch (role) {
    case Qt::DisplayRole: return display(row, column);
    case Qt::EditRole: return editValue(row, column);
    case Qt::ToolTipRole: return toolTip(row, column);
    // Italics mark the row that is not stored yet.
    case Qt::FontRole:
        if (isNewRow(row)) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == Kp ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    // The value kind tells the delegate which editor to open. Only the Kind column offers choices.
    case tableroles::Kind: return static_cast<int>(spec.kind);
    case tableroles::Choices: return column == Kind ? kindCaptions() : QVariant();
    // True only when the figures record the moment the milestone was passed.
    case PassedRole: {
        const MilestoneArrival *arrival = arrivalAt(row);
        return arrival && arrival->passedAt.has_value();
    }
    default: return {};
    }
}

QVariant MilestoneTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return headerOf(kColumns, section, orientation, role, isNewRow(section));
}

Qt::ItemFlags MilestoneTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Editing needs a writable session and an editable column, so the three worked-out columns
    // never open an editor.
    if (index.isValid() && !m_session.isReadOnly() && kColumns[static_cast<std::size_t>(index.column())].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Works on a copy of the row's milestone and returns it changed, or the reason the edit cannot be
// taken. Text values are trimmed before use.
std::variant<Milestone, QString> MilestoneTableModel::edited(const QModelIndex &index, const QVariant &value) const
{
    const Milestone *current = index.isValid() ? milestoneAt(index.row()) : nullptr;
    if (!current)
        return tr("No such milestone");
    Milestone milestone = *current;
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();
    switch (static_cast<Column>(index.column())) {
    case Name:
        if (text.isEmpty())
            return tr("A milestone needs a name");
        if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')))
            return tr("A milestone's name holds no tab or line break");
        milestone.name = text.toStdString();
        // The name is compared exactly, case included, against every other stored milestone. The
        // new row's index lies past them all, so all of them are compared.
        for (std::size_t i = 0; i < m_session.milestones().size(); ++i)
            if (static_cast<int>(i) != index.row() && m_session.milestones()[i].name == milestone.name)
                return tr("The project already has a milestone named \"%1\"").arg(text);
        break;
    case Kp: {
        std::optional<double> kp;
        // Text is read in the regional number form. Any other value must convert to a finite
        // double; an invalid QVariant leaves the KP empty and is refused as missing.
        if (isText)
            kp = progressforms::readNumber(text, m_settings);
        else if (bool ok = false; value.isValid()) {
            kp = value.toDouble(&ok);
            if (!ok || !std::isfinite(*kp))
                kp.reset();
        }
        if (!kp)
            return text.isEmpty() ? tr("A milestone needs a KP") : tr("\"%1\" is not a number").arg(text);
        milestone.kp = *kp;
        break;
    }
    case Kind: {
        // A non-text value is converted to a string and matched the same way.
        const auto kind = kindNamed(isText ? text : value.toString());
        if (!kind)
            return tr("\"%1\" is not a kind of milestone").arg(text);
        milestone.kind = *kind;
        break;
    }
    case Due:
        // Empty text or an invalid QVariant clears the due date. A DateTimeValue gives its days.
        // Other text is read as a regional moment.
        if ((isText && text.isEmpty()) || !value.isValid()) {
            milestone.due.reset();
        } else if (value.metaType() == QMetaType::fromType<DateTimeValue>()) {
            milestone.due = value.value<DateTimeValue>().days;
        } else {
            const auto due = progressforms::readMoment(text, m_settings);
            if (!due)
                return tr("\"%1\" is not a date").arg(text);
            milestone.due = *due;
        }
        break;
    case Arrival:
    case Planned:
    case Difference:
    // Refused here as well, although flags() already keeps these columns from being edited.
    case ColumnCount: return tr("This column follows from the others");
    }
    return milestone;
}

std::optional<QString> MilestoneTableModel::refusalOf(const QModelIndex &index, const QVariant &value) const
{
    // Runs the same checks as setData without storing anything.
    return refusalIn(edited(index, value));
}

bool MilestoneTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    // commitEdit receives the outcome of edited() together with the error handler; the lambda
    // stores an accepted milestone.
    return commitEdit(edited(index, value), m_errorHandler, [&](const Milestone &milestone) {
        if (!isNewRow(row)) {
            m_editor.updateMilestone(*idAt(row), milestone);
            return;
        }
        // hasKp records that a KP was given, so the default KP of a fresh milestone is not taken
        // as one. An edit to the KP column sets it.
        NewMilestone made{milestone, m_new->hasKp || index.column() == Kp};
        // Until the milestone has both a name and a KP it stays unstored, and only its row is
        // repainted.
        if (made.milestone.name.empty() || !made.hasKp) {
            m_new = made;
            emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
            return;
        }
        // Set before the add so that a contents change during it leaves the new row out and drops
        // m_new. The scope guard clears the flag however the lambda exits.
        m_storingNew = true;
        const auto stored = qScopeGuard([this] { m_storingNew = false; });
        const RowId id = m_editor.addMilestone(made.milestone);
        // rowOf finds where the stored milestone now stands, and the signal reports that row.
        emit newMilestoneStored(rowOf(id));
    });
}

// A milestone already begun keeps its row. Without an open project, -1 is returned and nothing is
// added. A fresh milestone starts as a crossing, and m_rowIds gains its row inside the insertion
// so the views and rowIds() agree.
int MilestoneTableModel::beginNewMilestone()
{
    if (m_new)
        return rowCount() - 1;
    if (!m_session.isOpen())
        return -1;
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_new = NewMilestone{};
    m_new->milestone.kind = kestrun::MilestoneKind::Crossing;
    m_rowIds.emplace_back(std::nullopt);
    endInsertRows();
    return row;
}

// The new row is always the last, so it and the last recorded row id are removed together.
void MilestoneTableModel::discardNewMilestone()
{
    if (!m_new)
        return;
    const int row = rowCount() - 1;
    beginRemoveRows({}, row, row);
    m_new.reset();
    m_rowIds.pop_back();
    endRemoveRows();
}
