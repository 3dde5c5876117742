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

// Converts through UTF-16, so the path's characters reach std::filesystem without passing through
// a local 8-bit encoding.
std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

ProjectSession::ProjectSession(QObject *parent) : QObject(parent) {}

ProjectSession::~ProjectSession() = default;

// The file is made first, then its contents are read and the figures computed, and only then
// adopted. If loaded throws, the session keeps its previous project.
void ProjectSession::create(const QString &path, const CrewStart &start, bool replace)
{
    ProjectFile made = ProjectFile::create(fsPath(path), start, replace);
    Shown shown = loaded(made);
    adopt(std::move(made), std::move(shown));
}

void ProjectSession::open(const QString &path)
{
    ProjectFile opened = ProjectFile::open(fsPath(path));
    Shown shown = loaded(opened);
    adopt(std::move(opened), std::move(shown));
}

// ProjectFileError passes through unchanged; any other Error is prefixed with the quoted path.
// shownOf lets a figures failure escape, so a project whose figures fail even without milestones
// cannot be opened.
ProjectSession::Shown ProjectSession::loaded(const ProjectFile &file) const
{
    try {
        return shownOf(file.read());
    } catch (const ProjectFileError &) {
        throw; // names the file already
    } catch (const Error &error) {
        throw Error("The project " + quoted(file.path()) + " cannot be opened: " + error.what());
    }
}

void ProjectSession::adopt(ProjectFile file, Shown shown)
{
    // Nothing below throws: the session never holds one project's file with another's
    // contents.
    m_file.emplace(std::move(file));
    m_shown = std::move(shown);
    emit projectChanged();
    emit contentsChanged();
    emit figuresChanged();
}

// With no project open, nothing happens and no signal is sent. Otherwise the session emits the
// same three signals as adopt.
void ProjectSession::close()
{
    if (!m_file)
        return;
    m_file.reset();
    m_shown = {};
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

// The parameters are stored even with no project and are used at the next open. With a project,
// the figures are recomputed from the contents already held, without reading the file; the records
// are unchanged, so only figuresChanged is emitted.
void ProjectSession::setParameters(const JobParameters &parameters, const WorkCalendar &calendar)
{
    m_parameters = parameters;
    m_calendar = calendar;
    if (!m_file)
        return;
    m_shown = shownOrExplained(std::move(m_shown.contents));
    emit figuresChanged();
}

// Only the first crew is ever used, here and in recordsOf and computeFigures.
const ProjectContents::CrewContents *ProjectSession::crew() const
{
    return m_shown.contents.crews.empty() ? nullptr : &m_shown.contents.crews.front();
}

const ProgressPlan *ProjectSession::plan() const
{
    // The last plan in the list is the one in force.
    const auto *c = crew();
    return c && !c->plans.empty() ? &c->plans.back().plan : nullptr;
}

// Checks a proposed entry without writing anything. The stored entries are copied, the one being
// replaced is left out, and the new entry goes last. resolveEntries then runs on them. Editing row
// 7, for example, checks all the other rows plus the new value. nullopt means the entry is
// accepted; otherwise the Error's text is returned.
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

// Every edit goes through here, so without a project each one throws before anything is written.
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

// Each edit writes to the file first and then rereads it. If the file refuses the change and
// throws, the shown state stays as it was.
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
    // Surrounding blanks are trimmed before the name is stored.
    file().addLossReason(name.trimmed().toStdString());
    reloadAfterChange();
}

void ProjectSession::setPlan(DateTime now)
{
    // The plan keeps a copy of the current parameters and calendar, stamped with the given time.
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

// When the figures were refused or failed, the raw entries are written. Otherwise filledEntries
// combines the entries with their computed figures.
std::string ProjectSession::entriesCsv() const
{
    if (!m_shown.figures)
        return writeEntriesCsv(m_shown.entries);
    return writeEntriesCsv(filledEntries(m_shown.entries, m_shown.figures->entries));
}

std::string ProjectSession::milestonesCsv() const
{
    return writeMilestonesCsv(m_shown.milestones);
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
    const auto &milestones = m_shown.contents.milestones;
    const auto found = std::ranges::find(milestones, id, &StoredMilestone::id);
    return found == milestones.end() ? nullptr : &*found;
}

// Rereading the whole file keeps the shown state equal to what was stored. shownOrExplained turns
// a figures failure into figuresError instead of throwing. projectChanged is not emitted, since
// the project stays the same.
void ProjectSession::reloadAfterChange()
{
    m_shown = shownOrExplained(file().read());
    emit contentsChanged();
    emit figuresChanged();
}

// Copies the first crew's entries and all milestones, in stored order, into plain lists that the
// figures and the CSV export use.
ProjectSession::Shown ProjectSession::recordsOf(ProjectContents contents)
{
    Shown shown;
    shown.contents = std::move(contents);
    if (!shown.contents.crews.empty()) {
        const auto &entries = shown.contents.crews.front().entries;
        shown.entries.reserve(entries.size());
        for (const StoredEntry &stored : entries)
            shown.entries.push_back(stored.entry);
    }
    shown.milestones.reserve(shown.contents.milestones.size());
    for (const StoredMilestone &stored : shown.contents.milestones)
        shown.milestones.push_back(stored.milestone);
    return shown;
}

// There are three outcomes: full figures; no figures with figuresError; or figures without
// milestone forecasts with forecastError. Catch clauses are tried in order, so a
// ProgressCheckError is handled by its own clause before the general Error one.
void ProjectSession::computeFigures(Shown &shown) const
{
    if (shown.contents.crews.empty())
        return;
    const ProjectContents::CrewContents &crew = shown.contents.crews.front();
    ProgressInputs inputs;
    inputs.start = crew.crew.start;
    inputs.entries = shown.entries;
    inputs.milestones = shown.milestones;
    inputs.plan = crew.plans.empty() ? nullptr : &crew.plans.back().plan;
    inputs.calendar = m_calendar;
    inputs.forecastFrom = &m_parameters;
    try {
        shown.figures = computeProgressFigures(inputs);
    } catch (const ProgressCheckError &error) {
        // Entries the checks refuse (a file changed by another program): no figures.
        shown.figuresError = QString::fromStdString(error.what());
    } catch (const Error &error) {
        // The current parameters give no prediction (the main window says why): every
        // figure but the milestones' forecasts. Should the figures fail without them too,
        // the project itself is at fault: that throws.
        inputs.milestones = {};
        // Recomputed without milestones. If this throws, the error leaves the method. Arrivals are
        // then taken from the entry figures, the crew's direction and the plan alone.
        ProgressFigures figures = computeProgressFigures(inputs);
        MilestoneBasis basis;
        basis.entries = figures.entries;
        basis.direction = inputs.start.direction;
        basis.plan = inputs.plan;
        figures.milestones = milestoneArrivals(shown.milestones, basis);
        shown.figures = std::move(figures);
        shown.forecastError = QString::fromStdString(error.what());
    }
}

ProjectSession::Shown ProjectSession::shownOf(ProjectContents contents) const
{
    Shown shown = recordsOf(std::move(contents));
    computeFigures(shown);
    return shown;
}

// Used after edits and parameter changes: a failed figures computation drops any partial result
// and keeps only its message. The records stay, so the tables can still show rows.
ProjectSession::Shown ProjectSession::shownOrExplained(ProjectContents contents) const
{
    Shown shown = recordsOf(std::move(contents));
    try {
        computeFigures(shown);
    } catch (const Error &error) {
        shown.figures.reset();
        shown.forecastError.clear();
        shown.figuresError = QString::fromStdString(error.what());
    }
    return shown;
}
