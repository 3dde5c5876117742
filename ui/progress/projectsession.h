// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/progressfigures.h"
#include "core/workcalendar.h"
#include "store/projectfile.h"
#include "store/projectimport.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// The project the window works on: the file, what it holds and the figures computed from
// it with the window's current parameters. Every change goes to the file first (one
// checked transaction, see ProjectFile) and is shown only once it is stored; a refused
// change throws and leaves the session as it was.
//
// Today a project has one crew; the session works on the first.
class ProjectSession : public QObject {
    Q_OBJECT
public:
    explicit ProjectSession(QObject *parent = nullptr);
    ~ProjectSession() override;

    // Make a new project or open one: the session then works on it. All or nothing: the
    // file is read and its figures computed before the project it had is let go, and a
    // failure throws kestrun::ProjectFileError (or kestrun::Error naming the file: "The
    // project "PATH" cannot be opened: ...") and keeps the project it had, unchanged.
    // Entries that the checks refuse still open (figuresError() says why).
    void create(const QString &path, const kestrun::CrewStart &start, bool replace = false);
    void open(const QString &path);
    void close();

    bool isOpen() const { return m_file.has_value(); }
    QString path() const;
    // The file name without its folder, for titles.
    QString displayName() const;
    bool isReadOnly() const { return m_file && m_file->isReadOnly(); }
    QString readOnlyReason() const;

    // The window's current parameters and calendar: the forecast of milestones runs from
    // them, and "Set as Plan" stores them. Recomputes the figures.
    void setParameters(const kestrun::JobParameters &parameters, const kestrun::WorkCalendar &calendar);
    const kestrun::JobParameters &parameters() const { return m_parameters; }
    const kestrun::WorkCalendar &calendar() const { return m_calendar; }

    // What the file holds (empty while no project is open). The crew's entries are in
    // date order, its plans oldest first, the milestones by KP.
    const kestrun::ProjectContents &contents() const { return m_shown.contents; }
    const kestrun::ProjectContents::CrewContents *crew() const;
    const std::vector<kestrun::ProgressEntry> &entries() const { return m_shown.entries; }
    const std::vector<kestrun::Milestone> &milestones() const { return m_shown.milestones; }
    // The plan now (the latest version); null without one.
    const kestrun::ProgressPlan *plan() const;

    // Every figure of the crew, or nothing when none could be computed (no project, or
    // entries that the checks refuse, written by another program): figuresError() then
    // says why.
    const kestrun::ProgressFigures *figures() const { return m_shown.figures ? &*m_shown.figures : nullptr; }
    const QString &figuresError() const { return m_shown.figuresError; }
    // Why the milestones have no forecast: the current parameters give no prediction.
    // Empty while they do.
    const QString &forecastError() const { return m_shown.forecastError; }

    // Why the crew's entries would be refused with `entry` added (no `replaced`) or put in
    // place of the entry `replaced`; nothing when they would be stored. Checks in memory,
    // as the file will: a window asks before it commits an edit.
    std::optional<QString> refusalOf(const kestrun::ProgressEntry &entry,
                                     std::optional<kestrun::RowId> replaced = std::nullopt) const;

    // Changes: each stored in one transaction, then re-read and recomputed.
    kestrun::RowId addEntry(const kestrun::ProgressEntry &entry);
    void updateEntry(kestrun::RowId id, const kestrun::ProgressEntry &entry);
    void removeEntry(kestrun::RowId id);
    kestrun::RowId addMilestone(const kestrun::Milestone &milestone);
    void updateMilestone(kestrun::RowId id, const kestrun::Milestone &milestone);
    void removeMilestone(kestrun::RowId id);
    void addLossReason(const QString &name);
    // A new version of the plan: the current parameters (their baseline, rates and
    // delays) and calendar, set at `now`.
    void setPlan(kestrun::DateTime now);
    // CSV text, all or nothing: kestrun::CsvError with the line of a bad one.
    void importEntries(std::string_view csv,
                       kestrun::NewLossReasons newReasons = kestrun::NewLossReasons::Refused);
    void importMilestones(std::string_view csv);
    // The crew's entries with every position filled, and the milestones, as CSV text.
    std::string entriesCsv() const;
    std::string milestonesCsv() const;

    // The stored entry and milestone with an id, or null.
    const kestrun::StoredEntry *storedEntry(kestrun::RowId id) const;
    const kestrun::StoredMilestone *storedMilestone(kestrun::RowId id) const;

signals:
    // A project was opened, made or closed (path() says which); contentsChanged() and
    // figuresChanged() follow.
    void projectChanged();
    // What the file holds changed: after a change stored, or another project.
    void contentsChanged();
    // The figures were computed again: after a change, another project, or new
    // parameters (which leave the contents as they were).
    void figuresChanged();

private:
    // What the session shows of a project: what its file holds and the figures computed
    // from it. Built whole, then put in place of the one shown, so that no view ever sees
    // the contents of one project with the figures of another.
    struct Shown {
        kestrun::ProjectContents contents;
        std::vector<kestrun::ProgressEntry> entries; // the crew's, as typed, in date order
        std::vector<kestrun::Milestone> milestones;  // in the contents' order
        std::optional<kestrun::ProgressFigures> figures;
        QString figuresError;
        QString forecastError;
    };

    kestrun::ProjectFile &file();
    kestrun::RowId crewId() const;
    // The contents and the crew's records in them, without figures.
    static Shown recordsOf(kestrun::ProjectContents contents);
    // The figures of the records from the current parameters. Entries the checks refuse
    // and parameters that give no prediction are reported in `shown`; a failure of the
    // project's own figures (a start or a plan no figure can be computed from) throws.
    void computeFigures(Shown &shown) const;
    Shown shownOf(kestrun::ProjectContents contents) const;
    // As shownOf(), but a failure of the figures is reported in it too: for a project
    // already open, whose file has taken a change.
    Shown shownOrExplained(kestrun::ProjectContents contents) const;
    // The file read and its figures computed, for a project about to be opened; a failure
    // throws, naming the file.
    Shown loaded(const kestrun::ProjectFile &file) const;
    // Takes the file and what it shows in place of the project open now, and says so.
    void adopt(kestrun::ProjectFile file, Shown shown);
    // Re-reads the file and recomputes after a change, and says so.
    void reloadAfterChange();

    std::optional<kestrun::ProjectFile> m_file;
    Shown m_shown;
    kestrun::JobParameters m_parameters = kestrun::jobParameterDefaults();
    kestrun::WorkCalendar m_calendar;
};
