// SPDX-License-Identifier: MIT
#include "ui/progress/entrytablemodel.h"

#include "core/civildatetime.h"
#include "ui/progress/progresseditor.h"
#include "ui/progress/progressforms.h"
#include "ui/progress/projectsession.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/regionaldirection.h"

#include <QApplication>
#include <QScopeGuard>
#include <QFont>
#include <QStyle>

#include <array>
#include <cmath>

using kestrun::DateTime;
using kestrun::ProgressEntry;
using kestrun::ResolvedEntry;
using kestrun::RowId;

namespace {

// One column of the table: what it shows and which field of an entry it edits.
struct EntryColumnSpec {
    const char *caption;
    const char *hint;
    ValueKind kind;
    // Each row sets exactly one of moment, number and text, and display() and edited() pick their
    // path by that member.
    DateTime ProgressEntry::*moment = nullptr;          // the date and the time
    std::optional<double> ProgressEntry::*number = nullptr;
    std::string ProgressEntry::*text = nullptr;
    // Set only for the KP, Field Joint and Joints columns. Only these columns can show a derived
    // value or a disagreement.
    double ResolvedEntry::*resolved = nullptr;          // the positions: derived when not typed
    std::optional<int> decimals = std::nullopt;         // shown in the general form without
    // When this is unset, a derived value uses `decimals`. For example, a derived KP shows 3
    // decimals, and a derived field joint shows kWorkedOutJointDecimals where a typed one uses the
    // general form.
    std::optional<int> derivedDecimals = std::nullopt;  // a derived value's, where they differ
};

// Columns are addressed by index into this array, so the order here is the view's column order and
// the order of the ColumnCount columns.
const std::array<EntryColumnSpec, EntryTableModel::ColumnCount> kColumns{{
    {.caption = "Date", .hint = "The day of the entry", .kind = ValueKind::Date, .moment = &ProgressEntry::date},
    {.caption = "Time",
     .hint = "The end of the shift",
     .kind = ValueKind::Time,
     .moment = &ProgressEntry::time},
    {.caption = "KP",
     .hint = "The KP reached at the end of the shift",
     .kind = ValueKind::Number,
     .number = &ProgressEntry::kp,
     .resolved = &ResolvedEntry::kp,
     .decimals = 3},
    {.caption = "Field Joint",
     .hint = "The field joint reached at the end of the shift",
     .kind = ValueKind::Number,
     .number = &ProgressEntry::fieldJoint,
     .resolved = &ResolvedEntry::fieldJoint,
     .derivedDecimals = progressforms::kWorkedOutJointDecimals},
    {.caption = "Joints",
     .hint = "The joints welded in the entry",
     .kind = ValueKind::Number,
     .number = &ProgressEntry::joints,
     .resolved = &ResolvedEntry::joints,
     .derivedDecimals = progressforms::kWorkedOutJointDecimals},
    {.caption = "Hours Worked",
     .hint = "The hours the crew worked",
     .kind = ValueKind::Number,
     .number = &ProgressEntry::hoursWorked},
    {.caption = "Hours Lost",
     .hint = "The hours lost to a delay",
     .kind = ValueKind::Number,
     .number = &ProgressEntry::hoursLost},
    {.caption = "Loss Reason",
     .hint = "Why hours were lost: pick one or type a new one",
     .kind = ValueKind::OpenChoice,
     .text = &ProgressEntry::lossReason},
    {.caption = "Note", .hint = "A note on the day", .kind = ValueKind::Text, .text = &ProgressEntry::note},
}};

// A new row is stored only once one of these positions is typed. Until then its edits stay in the
// model.
bool hasPosition(const ProgressEntry &entry)
{
    return entry.kp || entry.fieldJoint || entry.joints;
}

// The default end of a shift, as a fraction of a day, used by beginNewEntry() when the crew has no
// entries yet.
const DateTime kDayShiftEnd = 0.75; // 18:00

} // namespace

EntryTableModel::EntryTableModel(ProgressEditor &editor, kestrun::RegionalSettings settings,
                                 ErrorHandler errorHandler, QObject *parent)
    : CheckedTableModel(parent), m_editor(editor), m_session(editor.session()), m_settings(std::move(settings)),
      m_errorHandler(std::move(errorHandler))
{
    // A different project invalidates every row. The model resets and drops an unstored new row
    // instead of trying to map rows across projects.
    connect(&m_session, &ProjectSession::projectChanged, this, [this] {
        beginResetModel();
        m_new.reset();
        m_rowIds = rowIds();
        cacheResolvedRows();
        endResetModel();
    });
    // The positions derived come with the figures of the contents; new parameters leave
    // them as they are.
    connect(&m_session, &ProjectSession::contentsChanged, this, &EntryTableModel::contentsChanged);
    // The same state the handlers above rebuild, so that the row ids and the resolved cache are
    // valid before the first view asks.
    m_rowIds = rowIds();
    cacheResolvedRows();
}

// Stored entries in their order, then a null id for the pending new row. While it is being stored,
// the null is left out, so [A, B, new] and the stored [A, C, B] have equal counts and syncRows()
// can move the rows instead of resetting the model.
EntryTableModel::RowIds EntryTableModel::rowIds() const
{
    RowIds ids;
    if (const auto *crew = m_session.crew())
        for (const kestrun::StoredEntry &stored : crew->entries)
            ids.emplace_back(stored.id);
    if (m_new && !m_storingNew)
        ids.emplace_back(std::nullopt);
    return ids;
}

void EntryTableModel::contentsChanged()
{
    // The old ids come from m_rowIds, and the new ones are read before `apply` runs. Inside
    // `apply`, the new row is dropped only while it is being stored, because at that point it has
    // become a stored record.
    syncRows(m_rowIds, rowIds(), [this] {
        if (m_storingNew)
            m_new.reset();
        m_rowIds = rowIds();
        cacheResolvedRows();
    });
}

// Maps each entry row to the index of its figure whose `input` is that row, and to -1 where there
// are no figures or no figure for the row. Inputs beyond the entries are ignored.
void EntryTableModel::cacheResolvedRows()
{
    m_resolvedRow.assign(m_session.entries().size(), -1);
    if (const kestrun::ProgressFigures *figures = m_session.figures())
        for (std::size_t i = 0; i < figures->entries.size(); ++i)
            if (figures->entries[i].input < m_resolvedRow.size())
                m_resolvedRow[figures->entries[i].input] = static_cast<int>(i);
}

int EntryTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The pending new row, if any, is the last row, after every stored entry.
    return static_cast<int>(m_session.entries().size()) + (m_new ? 1 : 0);
}

int EntryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Nothing for the new row and for any row outside the stored entries.
std::optional<RowId> EntryTableModel::idAt(int row) const
{
    const auto *crew = m_session.crew();
    if (!crew || row < 0 || row >= static_cast<int>(crew->entries.size()))
        return std::nullopt;
    return crew->entries[static_cast<std::size_t>(row)].id;
}

// A linear search; -1 when the id is no longer among the crew's entries or when there is no crew.
int EntryTableModel::rowOf(RowId id) const
{
    const auto *crew = m_session.crew();
    if (!crew)
        return -1;
    for (std::size_t i = 0; i < crew->entries.size(); ++i)
        if (crew->entries[i].id == id)
            return static_cast<int>(i);
    return -1;
}

const ProgressEntry *EntryTableModel::entryAt(int row) const
{
    // The new row is served from m_new, which has no id and no figures.
    if (isNewRow(row))
        return &*m_new;
    if (row < 0 || row >= static_cast<int>(m_session.entries().size()))
        return nullptr;
    return &m_session.entries()[static_cast<std::size_t>(row)];
}

const ResolvedEntry *EntryTableModel::resolvedAt(int row) const
{
    const kestrun::ProgressFigures *figures = m_session.figures();
    // Null without figures, for rows the cache does not cover (the new row among them), and for
    // rows no figure resolved.
    if (!figures || row < 0 || row >= static_cast<int>(m_resolvedRow.size()) || m_resolvedRow[row] < 0)
        return nullptr;
    return &figures->entries[static_cast<std::size_t>(m_resolvedRow[row])];
}

bool EntryTableModel::isDerived(int row, int column) const
{
    const EntryColumnSpec &spec = kColumns[static_cast<std::size_t>(column)];
    const ProgressEntry *entry = entryAt(row);
    // A value is derived only in a position column whose value was left untyped and for which the
    // figures give one. Because `resolved` is tested first, `number` is read only on the columns
    // that set it.
    return spec.resolved && entry && !(entry->*spec.number) && resolvedAt(row);
}

std::optional<double> EntryTableModel::disagreement(int row, int column) const
{
    const EntryColumnSpec &spec = kColumns[static_cast<std::size_t>(column)];
    const ProgressEntry *entry = entryAt(row);
    const ResolvedEntry *resolved = resolvedAt(row);
    // A disagreement is reported only against a typed value. A derived value is not flagged.
    if (!spec.resolved || !entry || !resolved || !(entry->*spec.number))
        return std::nullopt;
    return resolved->disagreement;
}

QVariant EntryTableModel::display(int row, int column) const
{
    const EntryColumnSpec &spec = kColumns[static_cast<std::size_t>(column)];
    const ProgressEntry *entry = entryAt(row);
    // Dates and times are wrapped for the regional direction. Text and numbers are returned as
    // they are formed.
    if (spec.moment)
        return inRegionalDirection(momentShown(row, column), m_settings);
    if (spec.text)
        return QString::fromStdString(entry->*spec.text);
    return numberShown(row, column);
}

QString EntryTableModel::momentShown(int row, int column) const
{
    const EntryColumnSpec &spec = kColumns[static_cast<std::size_t>(column)];
    const DateTime moment = entryAt(row)->*spec.moment;
    return spec.kind == ValueKind::Date ? progressforms::dateText(moment, m_settings)
                                        : progressforms::timeText(moment, m_settings);
}

QString EntryTableModel::numberShown(int row, int column) const
{
    const EntryColumnSpec &spec = kColumns[static_cast<std::size_t>(column)];
    // A typed value wins and uses the column's decimals. Only an untyped position falls back to
    // the figures, and other columns stay empty when nothing is typed.
    if (const std::optional<double> typed = entryAt(row)->*spec.number)
        return progressforms::numberText(*typed, m_settings, spec.decimals);
    const ResolvedEntry *resolved = spec.resolved ? resolvedAt(row) : nullptr;
    if (!resolved)
        return QString();
    return progressforms::numberText(resolved->*spec.resolved, m_settings,
                                     spec.derivedDecimals ? spec.derivedDecimals : spec.decimals);
}

QVariant EntryTableModel::editValue(int row, int column) const
{
    const EntryColumnSpec &spec = kColumns[static_cast<std::size_t>(column)];
    const ProgressEntry *entry = entryAt(row);
    if (spec.moment)
        return momentShown(row, column);
    if (spec.text)
        return QString::fromStdString(entry->*spec.text);
    // In full, typed or derived: the editor shows what is stored or worked out.
    std::optional<double> value = entry->*spec.number;
    if (!value && spec.resolved)
        if (const ResolvedEntry *resolved = resolvedAt(row))
            value = resolved->*spec.resolved;
    return value ? progressforms::numberText(*value, m_settings) : QString();
}

QVariant EntryTableModel::toolTip(int row, int column) const
{
    // When several apply, the order decides the tip: a disagreement first, then a derived value,
    // then the new row's note.
    if (const auto joints = disagreement(row, column))
        return tr("The positions typed for this entry disagree by %1 joints: check the KP, the field joint "
                  "and the joints welded")
            .arg(progressforms::numberText(*joints, m_settings, 1));
    if (isDerived(row, column))
        return tr("Derived from the entry before and the linepipe length");
    if (isNewRow(row))
        return tr("A new entry: stored once it has a KP, a field joint or the joints welded");
    return {};
}

QVariant EntryTableModel::data(const QModelIndex &index, int role) const
{
    // Rows with no entry (out of range) give nothing for every role.
    if (!index.isValid() || !entryAt(index.row()))
        return {};
    const int row = index.row(), column = index.column();
    const EntryColumnSpec &spec = kColumns[static_cast<std::size_t>(column)];
    switch (role) {
    case Qt::DisplayRole: return display(row, column);
    case Qt::EditRole: return editValue(row, column);
    case Qt::ToolTipRole: return toolTip(row, column);
    case Qt::FontRole:
        // Italics mark values the user has not typed, and every cell of the row not yet stored.
        if (isDerived(row, column) || isNewRow(row)) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::DecorationRole:
        if (disagreement(row, column))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::TextAlignmentRole:
        return spec.kind == ValueKind::Number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    // The delegate reads the kind and the loss-reason choices through these roles to pick and fill
    // its editor.
    case tableroles::Kind: return static_cast<int>(spec.kind);
    case tableroles::Choices: return spec.kind == ValueKind::OpenChoice ? lossReasons() : QVariant();
    case DerivedRole: return isDerived(row, column);
    case DisagreementRole: {
        const auto joints = disagreement(row, column);
        return joints ? QVariant(*joints) : QVariant();
    }
    default: return {};
    }
}

QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A vertical section is a row, so the new row's header shows "*".
    return headerOf(kColumns, section, orientation, role, isNewRow(section));
}

Qt::ItemFlags EntryTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The new row is editable too. A read-only session makes every cell read-only.
    if (index.isValid() && !m_session.isReadOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QStringList EntryTableModel::lossReasons() const
{
    QStringList reasons;
    for (const std::string &reason : m_session.contents().lossReasons)
        reasons << QString::fromStdString(reason);
    return reasons;
}

// Returns a copy of the entry with one field changed, or the reason it cannot be taken. Neither
// the model nor the session is changed.
std::variant<ProgressEntry, QString> EntryTableModel::edited(const QModelIndex &index, const QVariant &value) const
{
    const ProgressEntry *current = index.isValid() ? entryAt(index.row()) : nullptr;
    if (!current)
        return tr("No such entry");
    const EntryColumnSpec &spec = kColumns[static_cast<std::size_t>(index.column())];
    ProgressEntry entry = *current;
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();

    if (spec.moment) {
        std::optional<DateTime> moment;
        if (value.metaType() == QMetaType::fromType<DateTimeValue>())
            moment = value.value<DateTimeValue>().days;
        else if (isText)
            moment = spec.kind == ValueKind::Date ? progressforms::readDate(text, m_settings)
                                                  : progressforms::readTime(text, m_settings);
        if (spec.kind == ValueKind::Date && moment)
            moment = std::floor(*moment);
        // A time is a fraction of one day. A value below 0 or at 1 or above is refused, so 1.0 is
        // not a time of day.
        if (spec.kind == ValueKind::Time && moment && (*moment < 0 || *moment >= 1))
            moment.reset();
        if (!moment)
            return spec.kind == ValueKind::Date ? tr("\"%1\" is not a date").arg(text)
                                                : tr("\"%1\" is not a time of day").arg(text);
        entry.*spec.moment = *moment;
    } else if (spec.text) {
        entry.*spec.text = (isText ? text : value.toString().trimmed()).toStdString();
    } else {
        std::optional<double> number;
        // Empty text leaves `number` unset and clears the typed value. A position column then
        // shows its derived value again.
        if (isText && !text.isEmpty()) {
            number = progressforms::readNumber(text, m_settings);
            if (!number)
                return tr("\"%1\" is not a number").arg(text);
        } else if (!isText && value.isValid()) {
            bool ok = false;
            number = value.toDouble(&ok);
            // Non-finite values such as NaN or infinity are refused like unreadable text.
            if (!ok || !std::isfinite(*number))
                return tr("\"%1\" is not a number").arg(value.toString());
        }
        entry.*spec.number = number;
    }

    // The new row is not checked against the session until it has a position, because it is not
    // stored before then.
    if (isNewRow(index.row())) {
        if (!hasPosition(entry))
            return entry;
        if (auto refusal = m_session.refusalOf(entry))
            return *refusal;
        return entry;
    }
    // A stored entry is checked with its own id, so the session can judge the change against the
    // other entries.
    if (auto refusal = m_session.refusalOf(entry, idAt(index.row())))
        return *refusal;
    return entry;
}

std::optional<QString> EntryTableModel::refusalOf(const QModelIndex &index, const QVariant &value) const
{
    // Runs the same path as setData(), so the delegate's question and the commit cannot disagree.
    return refusalIn(edited(index, value));
}

bool EntryTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    return commitEdit(edited(index, value), m_errorHandler, [&](const ProgressEntry &entry) {
        if (!isNewRow(row)) {
            // Rows that are not the new row are stored entries, so idAt() gives an id here.
            m_editor.updateEntry(*idAt(row), entry);
            return;
        }
        if (!hasPosition(entry)) {
            m_new = entry;
            // The new row without a position only changes in the model, so the whole row is
            // reported changed.
            emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
            return;
        }
        // Stored, the new row becomes the entry's (where its date puts it).
        m_storingNew = true;
        const auto stored = qScopeGuard([this] { m_storingNew = false; });
        const RowId id = m_editor.addEntry(entry);
        // The row is looked up after storing because the entry's date may place it among the
        // earlier rows. It is -1 if the entry is not found.
        emit newEntryStored(rowOf(id));
    });
}

int EntryTableModel::beginNewEntry()
{
    // At most one new row exists. A second call returns the row already there.
    if (m_new)
        return rowCount() - 1;
    ProgressEntry entry;
    const auto &entries = m_session.entries();
    if (!entries.empty()) {
        // The day after the last entry, at the same time of day.
        entry.date = entries.back().date + 1;
        entry.time = entries.back().time;
    } else if (const auto *crew = m_session.crew()) {
        const kestrun::CrewStart &start = crew->crew.start;
        // A crew that starts before 18:00 gets its first entry on the start day, and a later start
        // gets the next day. For example, a start time of 0.5 keeps the date, and 0.8 moves it on
        // by 1.
        entry.date = start.date + (start.time < kDayShiftEnd ? 0 : 1);
        entry.time = kDayShiftEnd;
    } else {
        // Without a crew there is nowhere to add an entry, so no row is inserted and -1 is
        // returned.
        return -1;
    }
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_new = entry;
    // The null id keeps m_rowIds matching the rows the views know, which syncRows() compares
    // against.
    m_rowIds.emplace_back(std::nullopt);
    endInsertRows();
    return row;
}

void EntryTableModel::discardNewEntry()
{
    // Nothing to discard is not an error.
    if (!m_new)
        return;
    const int row = rowCount() - 1;
    beginRemoveRows({}, row, row);
    m_new.reset();
    // Removes the null id that beginNewEntry() appended, keeping m_rowIds in step with the rows.
    m_rowIds.pop_back();
    endRemoveRows();
}
