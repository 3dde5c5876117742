// SPDX-License-Identifier: MIT
#include "ui/progress/projectsession.h"

#include "core/error.h"
#include "core/milestonearrivals.h"
#include "core/progresscsv.h"
#include "core/progressentries.h"
#include "store/projectimport.h"

#include <QFileInfo>

#include <algorithm>

using namespace kestrun;

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

ProjectSession::ProjectSession(QObject *parent) : QObject(parent) {}

ProjectSession::~ProjectSession() = default;

void ProjectSession::create(const QString &path, const CrewStart &start, bool replace)
{
    ProjectFile made = ProjectFile::create(fsPath(path), start, replace);
    m_file.emplace(std::move(made));
    m_contents = m_file->read();
    recompute();
    emit projectChanged();
    emit contentsChanged();
    emit figuresChanged();
}

void ProjectSession::open(const QString &path)
{
    ProjectFile opened = ProjectFile::open(fsPath(path));
    ProjectContents contents = opened.read();
    m_file.emplace(std::move(opened));
    m_contents = std::move(contents);
    recompute();
    emit projectChanged();
    emit contentsChanged();
    emit figuresChanged();
}

void ProjectSession::close()
{
    if (!m_file)
        return;
    m_file.reset();
    m_contents = {};
    m_entries.clear();
    m_milestones.clear();
    m_figures.reset();
    m_figuresError.clear();
    m_forecastError.clear();
    emit projectChanged();
    emit contentsChanged();
    emit figuresChanged();
}

QString ProjectSession::path() const
{
    return m_file ? QString::fromStdU16String(m_file->path().u16string()) : QString();
}

QString ProjectSession::displayName() const
{
    return QFileInfo(path()).fileName();
}

QString ProjectSession::readOnlyReason() const
{
    return m_file ? QString::fromStdString(m_file->readOnlyReason()) : QString();
}

void ProjectSession::setParameters(const JobParameters &parameters, const WorkCalendar &calendar)
{
    m_parameters = parameters;
    m_calendar = calendar;
    if (!m_file)
        return;
    recompute();
    emit figuresChanged();
}

const ProjectContents::CrewContents *ProjectSession::crew() const
{
    return m_contents.crews.empty() ? nullptr : &m_contents.crews.front();
}

const ProgressPlan *ProjectSession::plan() const
{
    const auto *c = crew();
    return c && !c->plans.empty() ? &c->plans.back().plan : nullptr;
}

std::optional<QString> ProjectSession::refusalOf(const ProgressEntry &entry, std::optional<RowId> replaced) const
{
    const auto *c = crew();
    if (!c)
        return QStringLiteral("No project is open");
    std::vector<ProgressEntry> entries;
    entries.reserve(c->entries.size() + 1);
    for (const StoredEntry &stored : c->entries)
        if (!replaced || stored.id != *replaced)
            entries.push_back(stored.entry);
    entries.push_back(entry);
    try {
        resolveEntries(c->crew.start, entries);
    } catch (const Error &error) {
        return QString::fromStdString(error.what());
    }
    return std::nullopt;
}

ProjectFile &ProjectSession::file()
{
    if (!m_file)
        throw Error("No project is open");
    return *m_file;
}

RowId ProjectSession::crewId() const
{
    const auto *c = crew();
    if (!c)
        throw Error("No project is open");
    return c->crew.id;
}

RowId ProjectSession::addEntry(const ProgressEntry &entry)
{
    const RowId id = file().addEntry(crewId(), entry);
    reloadAfterChange();
    return id;
}

void ProjectSession::updateEntry(RowId id, const ProgressEntry &entry)
{
    file().updateEntry(id, entry);
    reloadAfterChange();
}

void ProjectSession::removeEntry(RowId id)
{
    file().removeEntry(id);
    reloadAfterChange();
}

RowId ProjectSession::addMilestone(const Milestone &milestone)
{
    const RowId id = file().addMilestone(milestone);
    reloadAfterChange();
    return id;
}

void ProjectSession::updateMilestone(RowId id, const Milestone &milestone)
{
    file().updateMilestone(id, milestone);
    reloadAfterChange();
}

void ProjectSession::removeMilestone(RowId id)
{
    file().removeMilestone(id);
    reloadAfterChange();
}

void ProjectSession::addLossReason(const QString &name)
{
    file().addLossReason(name.trimmed().toStdString());
    reloadAfterChange();
}

void ProjectSession::setPlan(DateTime now)
{
    file().setPlan(crewId(), ProgressPlan{.setAt = now, .parameters = planParameters(m_parameters),
                                          .calendar = m_calendar});
    reloadAfterChange();
}

void ProjectSession::importEntries(std::string_view csv, kestrun::NewLossReasons newReasons)
{
    kestrun::importEntries(file(), crewId(), csv, newReasons);
    reloadAfterChange();
}

void ProjectSession::importMilestones(std::string_view csv)
{
    kestrun::importMilestones(file(), csv);
    reloadAfterChange();
}

std::string ProjectSession::entriesCsv() const
{
    if (!m_figures)
        return writeEntriesCsv(m_entries);
    return writeEntriesCsv(filledEntries(m_entries, m_figures->entries));
}

std::string ProjectSession::milestonesCsv() const
{
    return writeMilestonesCsv(m_milestones);
}

const StoredEntry *ProjectSession::storedEntry(RowId id) const
{
    const auto *c = crew();
    if (!c)
        return nullptr;
    const auto found = std::ranges::find(c->entries, id, &StoredEntry::id);
    return found == c->entries.end() ? nullptr : &*found;
}

const StoredMilestone *ProjectSession::storedMilestone(RowId id) const
{
    const auto found = std::ranges::find(m_contents.milestones, id, &StoredMilestone::id);
    return found == m_contents.milestones.end() ? nullptr : &*found;
}

void ProjectSession::reloadAfterChange()
{
    m_contents = file().read();
    recompute();
    emit contentsChanged();
    emit figuresChanged();
}

void ProjectSession::recompute()
{
    m_entries.clear();
    m_milestones.clear();
    m_figures.reset();
    m_figuresError.clear();
    m_forecastError.clear();
    const auto *c = crew();
    if (!c)
        return;
    m_entries.reserve(c->entries.size());
    for (const StoredEntry &stored : c->entries)
        m_entries.push_back(stored.entry);
    m_milestones.reserve(m_contents.milestones.size());
    for (const StoredMilestone &stored : m_contents.milestones)
        m_milestones.push_back(stored.milestone);

    ProgressInputs inputs;
    inputs.start = c->crew.start;
    inputs.entries = m_entries;
    inputs.milestones = m_milestones;
    inputs.plan = plan();
    inputs.calendar = m_calendar;
    inputs.forecastFrom = &m_parameters;
    try {
        m_figures = computeProgressFigures(inputs);
    } catch (const ProgressCheckError &error) {
        // Entries the checks refuse (a file changed by another program): no figures.
        m_figuresError = QString::fromStdString(error.what());
    } catch (const Error &error) {
        // The current parameters give no prediction (the main window says why): every
        // figure but the milestones' forecasts.
        m_forecastError = QString::fromStdString(error.what());
        inputs.milestones = {};
        m_figures = computeProgressFigures(inputs);
        MilestoneBasis basis;
        basis.entries = m_figures->entries;
        basis.direction = inputs.start.direction;
        basis.plan = inputs.plan;
        m_figures->milestones = milestoneArrivals(m_milestones, basis);
    }
}
