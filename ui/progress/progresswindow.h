// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/regionalsettings.h"
#include "ui/progress/forecastfromprogress.h"
#include "ui/widgets/errorhandler.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class EntryTableModel;
class MilestoneTableModel;
class ProgressEditor;
class ProgressSummary;
class ProjectSession;
class QAction;
class QLabel;
class QTabWidget;
class QTableView;
class WindowPlacement;

// What the Progress window needs from outside.
struct ProgressEnvironment {
    ErrorHandler errorHandler;
    kestrun::RegionalSettings regionalSettings;
    std::function<kestrun::DateTime()> now; // local date-time: when a plan is set
    // The file dialogs of import and export; none: the standard ones. Each returns the
    // chosen path, or an empty text when cancelled.
    std::function<QString(QWidget *owner, const QString &caption, const QString &filter)> chooseOpenFile = {};
    std::function<QString(QWidget *owner, const QString &caption, const QString &proposed, const QString &filter)>
        chooseSaveFile = {};
    // The choice of "Forecast from Progress"; none: chooseForecastRate().
    std::function<std::optional<ForecastRate>(QWidget *owner, const ProjectSession &session)> chooseForecast = {};
    // Set as Plan and Forecast from Progress read the parameters: a pending edit of them is
    // committed first. False when it was refused; the command then does not run.
    std::function<bool()> commitPendingEdit = [] { return true; };
    // Forecast from Progress: the main window enters the rows through their own edit path.
    // False when a row refused its value (its editor shows why).
    std::function<bool(const BaselineForecast &forecast)> applyForecast = [](const BaselineForecast &) { return false; };
    // F1: the guide's page on keeping progress; none: no help.
    std::function<void()> showHelp = {};
    // A question answered Yes or not; none: a message box.
    std::function<bool(QWidget *owner, const QString &title, const QString &question)> ask = {};
};

// The Progress window of the open project, a window of its own beside its owner (the main
// window) the first time, and later where it stood, within the screen:
// the summary of the figures above two tabs, the crew's entries (newest last) and the
// milestones, both edited in place. Its menus hold the commands: Progress ("Set as
// Plan", "Forecast from Progress", import and export of both tables as CSV) and Edit
// (undo and redo, Insert a new row, Delete the selected rows). Every change is stored at
// once; a refused one is named in a message and nothing is stored.
class ProgressWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kDesignSize{920, 560};
    // The rows of entries the first size shows.
    static constexpr int kFirstRows = 12;

    ProgressWindow(ProjectSession &session, ProgressEnvironment environment, QWidget *parent = nullptr);
    ~ProgressWindow() override;

    // A place kept in the settings file: once restored from a file or shown, the place is
    // kept at every close.
    void restoreGeometry(const QRect &geometry);
    bool isPlacementKept() const { return m_placementKept; }

    QTabWidget *tabs() const { return m_tabs; }
    QTableView *entriesView() const { return m_entriesView; }
    QTableView *milestonesView() const { return m_milestonesView; }
    EntryTableModel *entries() const { return m_entries; }
    MilestoneTableModel *milestones() const { return m_milestones; }
    ProgressSummary *summary() const { return m_summary; }
    ProgressEditor *editor() const { return m_editor; }
    QAction *action(const char *name) const;

    // The commands, as their menu entries run them.
    void newRow();
    void deleteRows();
    void setAsPlan();
    void forecastFromProgress();
    void importEntries();
    void exportEntries();
    void importMilestones();
    void exportMilestones();

    // Import and export of the CSV files without a dialog. An import is all or nothing:
    // a bad line throws kestrun::Error naming the file and the line, and nothing is
    // stored. An export is written whole or not at all.
    void importEntriesFrom(const QString &path);
    void exportEntriesTo(const QString &path) const;
    void importMilestonesFrom(const QString &path);
    void exportMilestonesTo(const QString &path) const;

signals:
    // Shown or hidden (View > Progress follows it).
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommands();
    // Every column of the entries and kFirstRows rows, with the summary, bars and menus.
    QSize firstSize();
    QTableView *buildTable(class CheckedTableModel *model, const char *name);
    void followCurrentRow(QTableView *view, class CheckedTableModel *model);
    void projectChanged();
    void updateCommands();
    void showRow(QTableView *view, int row, int column);
    bool entriesShown() const;
    QString chooseOpen(const QString &caption);
    QString chooseSave(const QString &caption, const QString &proposed);
    bool ask(const QString &title, const QString &question);

    ProjectSession &m_session;
    ProgressEnvironment m_environment;
    WindowPlacement *m_placement = nullptr;
    bool m_placementKept = false;
    ProgressEditor *m_editor = nullptr;
    EntryTableModel *m_entries = nullptr;
    MilestoneTableModel *m_milestones = nullptr;
    ProgressSummary *m_summary = nullptr;
    QLabel *m_notice = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTableView *m_entriesView = nullptr;
    QTableView *m_milestonesView = nullptr;
    QString m_lastCsvFolder;
};
