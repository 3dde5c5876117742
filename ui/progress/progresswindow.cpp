// SPDX-License-Identifier: MIT
#include "ui/progress/progresswindow.h"

#include "core/civildatetime.h"
#include "core/error.h"
#include "ui/progress/entrytablemodel.h"
#include "ui/progress/milestonetablemodel.h"
#include "ui/progress/progressdelegate.h"
#include "ui/progress/progresseditor.h"
#include "ui/progress/progressforms.h"
#include "ui/progress/progresssummary.h"
#include "ui/progress/projectsession.h"
#include "ui/widgets/regionaldirection.h"
#include "ui/widgets/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace {

// One command of the window.
struct ProgressCommandSpec {
    // Becomes the action's objectName. action() finds it by this name, so updateCommands needs
    // each name to be unique.
    const char *action;
    const char *caption;
    const char *hint;
    const char *menu; // "Progress" or "Edit"
    // An empty key sets no shortcut.
    QKeySequence key = {};
    // Called on the window when the action triggers.
    void (ProgressWindow::*run)() = nullptr;
    // False makes the command available whenever a project is open, even a read-only one.
    bool changesProject = true; // off while the project is read-only
    bool onToolBar = false;
    // A separator always goes into the menu, but goes onto the toolbar only when the toolbar
    // already has an action.
    bool separatorBefore = false;
};

// Table order is the order of the menus and the toolbar. Captions and hints pass through tr() when
// the commands are built.
const ProgressCommandSpec kCommands[] = {
    {.action = "ProgressSetPlanAction",
     .caption = "Set as &Plan",
     .hint = "Keep the current parameters and calendar as the crew's plan (earlier plans are kept)",
     .menu = "Progress",
     .run = &ProgressWindow::setAsPlan,
     .onToolBar = true},
    {.action = "ProgressForecastAction",
     .caption = "&Forecast from Progress...",
     .hint = "Set the Baseline rows from the latest entry, and the beading time from a rate achieved",
     .menu = "Progress",
     .run = &ProgressWindow::forecastFromProgress,
     .changesProject = false,
     .onToolBar = true},
    {.action = "ProgressImportEntriesAction",
     .caption = "&Import Entries...",
     .hint = "Add the entries of a CSV file; a bad line stores nothing",
     .menu = "Progress",
     .run = &ProgressWindow::importEntries,
     .separatorBefore = true},
    {.action = "ProgressExportEntriesAction",
     .caption = "&Export Entries...",
     .hint = "Write the entries to a CSV file, every position filled",
     .menu = "Progress",
     .run = &ProgressWindow::exportEntries,
     .changesProject = false},
    {.action = "ProgressImportMilestonesAction",
     .caption = "Import &Milestones...",
     .hint = "Add the milestones of a CSV file; a bad line stores nothing",
     .menu = "Progress",
     .run = &ProgressWindow::importMilestones},
    {.action = "ProgressExportMilestonesAction",
     .caption = "Export Mi&lestones...",
     .hint = "Write the milestones to a CSV file",
     .menu = "Progress",
     .run = &ProgressWindow::exportMilestones,
     .changesProject = false},
    {.action = "ProgressNewRowAction",
     .caption = "&New Row",
     .hint = "Add an entry, or a milestone on the Milestones tab",
     .menu = "Edit",
     .key = QKeySequence(Qt::Key_Insert),
     .run = &ProgressWindow::newRow,
     .onToolBar = true,
     .separatorBefore = true},
    {.action = "ProgressDeleteRowsAction",
     .caption = "&Delete Rows",
     .hint = "Delete the selected entries or milestones (Ctrl+Z brings them back)",
     .menu = "Edit",
     .key = QKeySequence(Qt::Key_Delete),
     .run = &ProgressWindow::deleteRows,
     .onToolBar = true},
};

// Columns wide enough for their heading and a long value in the user's forms, so that
// dates and positions are never cut; the last column takes what is left.
void sizeColumns(QTableView *view, const QStringList &samples)
{
    // Width of a column = the wider of its sample and its heading, plus extra. With a font height
    // of 16, extra is 32, so a sample of 90 px under a heading of 70 px gives 122 px.
    const QFontMetrics metrics(view->font());
    const QFontMetrics header(view->horizontalHeader()->font());
    // Room for the cell's margins, an italic (derived) value and a warning mark.
    const int extra = 2 * metrics.height();
    // Only as many columns as there are samples are sized; sample i is measured against heading i.
    for (int column = 0; column < samples.size(); ++column) {
        const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
        view->setColumnWidth(column, std::max(metrics.horizontalAdvance(samples[column]),
                                              header.horizontalAdvance(heading)) + extra);
    }
}

} // namespace

ProgressWindow::ProgressWindow(ProjectSession &session, ProgressEnvironment environment, QWidget *parent)
    : QMainWindow(parent, Qt::Window), m_session(session), m_environment(std::move(environment)),
      m_placement(new WindowPlacement(this, WindowPlacement::Opening::BesideOwner, parent))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    // The editor must exist before the models, which take it by reference. All three are parented
    // to the window.
    m_editor = new ProgressEditor(m_session, m_environment.errorHandler, this);
    m_entries = new EntryTableModel(*m_editor, m_environment.regionalSettings, m_environment.errorHandler, this);
    m_milestones =
        new MilestoneTableModel(*m_editor, m_environment.regionalSettings, m_environment.errorHandler, this);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_notice = new QLabel(central);
    m_notice->setObjectName(QStringLiteral("ProgressNotice"));
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(m_notice);
    // The summary follows the session on its own through figuresChanged.
    m_summary = new ProgressSummary(m_session, m_environment.regionalSettings, central);
    layout->addWidget(m_summary);

    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("ProgressTabs"));
    // m_tabs must already exist, because buildTable parents each view to it.
    m_entriesView = buildTable(m_entries, "ProgressEntriesView");
    m_milestonesView = buildTable(m_milestones, "ProgressMilestonesView");
    m_tabs->addTab(m_entriesView, tr("E&ntries"));
    m_tabs->addTab(m_milestonesView, tr("&Milestones"));
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("ProgressStatusBar"));

    connect(m_entries, &EntryTableModel::newEntryStored, this,
            [this](int row) { showRow(m_entriesView, row, m_entriesView->currentIndex().column()); });
    connect(m_milestones, &MilestoneTableModel::newMilestoneStored, this,
            [this](int row) { showRow(m_milestonesView, row, m_milestonesView->currentIndex().column()); });
    // An undo or a redo switches to the tab of the record it changed. A removed record gives row
    // -1, so only the tab changes.
    connect(m_editor, &ProgressEditor::undoneOrRedone, this, [this](ProgressEditor::Table table, kestrun::RowId id) {
        const bool entries = table == ProgressEditor::Table::Entries;
        m_tabs->setCurrentIndex(entries ? 0 : 1);
        const int row = entries ? m_entries->rowOf(id) : m_milestones->rowOf(id);
        QTableView *view = entries ? m_entriesView : m_milestonesView;
        if (row >= 0)
            showRow(view, row, std::max(0, view->currentIndex().column()));
    });

    {
        using namespace progressforms;
        const kestrun::RegionalSettings &regional = m_environment.regionalSettings;
        // A sample moment, used here only to measure the width of the date, time and moment texts.
        const kestrun::DateTime late = kestrun::encodeDate(2024, 12, 28) + kestrun::encodeTime(23, 58, 0);
        // Subtracting the floor leaves the time-of-day fraction that timeText writes.
        sizeColumns(m_entriesView, {dateText(late, regional), timeText(late - std::floor(late), regional),
                                    numberText(1234.567, regional, 3), numberText(123456, regional),
                                    numberText(1234, regional), numberText(12.5, regional),
                                    numberText(12.5, regional), tr("Materials")});
        sizeColumns(m_milestonesView,
                    {QStringLiteral("Road crossing 12"), numberText(1234.567, regional, 3), tr("Test section end"),
                     momentText(late, regional), tr("Passed %1").arg(momentText(late, regional)),
                     momentText(late, regional)});
    }
    // Must run before projectChanged(): updateCommands finds the actions by name, and before they
    // exist it would enable or disable nothing.
    buildCommands();
    connect(&m_session, &ProjectSession::projectChanged, this, &ProgressWindow::projectChanged);
    connect(m_tabs, &QTabWidget::currentChanged, this, &ProgressWindow::updateCommands);
    // Brings the title, notice and commands in line with the session as it stands at construction.
    projectChanged();
    // The first size shows the work: beside the owner where there is room, over some of it
    // where there is not, rather than a strip of the table.
    resize(firstSize());
    // The size just given becomes the smallest size the placement places beside the owner.
    m_placement->setSmallestBeside(size());
}

QSize ProgressWindow::firstSize()
{
    // Style and fonts are applied first so the metrics below match what is drawn.
    ensurePolished();
    // The entries' table with every column and about twelve rows, at the current font.
    QTableView *view = m_entriesView;
    const int frame = 2 * view->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // Width is the vertical header plus both frame edges, a scroll bar and every column's width as
    // set by sizeColumns.
    int width = view->verticalHeader()->sizeHint().width() + frame + scrollBar;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        width += view->columnWidth(column);
    // Height is the heading plus kFirstRows rows at the default row height, plus the frame.
    const int height =
        view->horizontalHeader()->sizeHint().height() + kFirstRows * view->verticalHeader()->defaultSectionSize() + frame;
    // The rest of the window as its layouts want it around a table of the size it hints.
    const QSize table(width, height);
    // How far the table must grow past its own hint, never negative. A table wanting 900x400
    // against a hint of 600x450 grows by 300x0, added to the window's hint.
    const QSize grown = (table - view->sizeHint()).expandedTo(QSize(0, 0));
    return sizeHint() + grown;
}

void ProgressWindow::restoreGeometry(const QRect &geometry)
{
    m_placement->setStoredGeometry(geometry);
    // Also set in showEvent.
    m_placementKept = true;
}

ProgressWindow::~ProgressWindow() = default;

QTableView *ProgressWindow::buildTable(CheckedTableModel *model, const char *name)
{
    auto *view = new QTableView(m_tabs);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    // Each view gets its own delegate, parented to the view, with the same regional settings and
    // error handler as the models.
    view->setItemDelegate(new ProgressDelegate(m_environment.regionalSettings, m_environment.errorHandler, view));
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key starts editing the current cell, as does double-click or the edit key.
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Tab moves between cells; eventFilter keeps Ctrl+Tab for switching tabs.
    view->setTabKeyNavigation(true);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    // The window watches the view's keys for Ctrl+Tab and Escape.
    view->installEventFilter(this);
    followCurrentRow(view, model);
    return view;
}

// A change re-reads the project and resets the table: the cursor stays on the record it
// was on, wherever the date or the KP moved it.
void ProgressWindow::followCurrentRow(QTableView *view, CheckedTableModel *model)
{
    // Shared by the two handlers below: the id of the record under the cursor and the cursor's
    // column, kept across a reset.
    auto remembered = std::make_shared<std::pair<std::optional<kestrun::RowId>, int>>();
    // The table is chosen by comparing against m_entries at call time; any other model is read as
    // the milestones.
    const auto idAt = [this, model](int row) -> std::optional<kestrun::RowId> {
        return model == m_entries ? m_entries->idAt(row) : m_milestones->idAt(row);
    };
    const auto rowOf = [this, model](kestrun::RowId id) {
        return model == m_entries ? m_entries->rowOf(id) : m_milestones->rowOf(id);
    };
    connect(model, &QAbstractItemModel::modelAboutToBeReset, view, [view, remembered, idAt] {
        const QModelIndex current = view->currentIndex();
        *remembered = {current.isValid() ? idAt(current.row()) : std::nullopt, current.column()};
    });
    connect(model, &QAbstractItemModel::modelReset, view, [this, view, remembered, rowOf] {
        // With nothing remembered, the cursor is left where the reset put it.
        if (!remembered->first)
            return;
        const int row = rowOf(*remembered->first);
        // A record no longer present gives -1, and the cursor stays put.
        if (row >= 0)
            showRow(view, row, std::max(0, remembered->second));
    });
}

void ProgressWindow::showRow(QTableView *view, int row, int column)
{
    // The column is raised to at least 0. A row out of range (-1, or past the end) gives an
    // invalid index, and nothing moves.
    const QModelIndex index = view->model()->index(row, std::max(0, column));
    if (!index.isValid())
        return;
    view->setCurrentIndex(index);
    view->scrollTo(index);
}

void ProgressWindow::buildCommands()
{
    QMenu *progressMenu = menuBar()->addMenu(tr("&Progress"));
    progressMenu->setObjectName(QStringLiteral("ProgressMenu"));
    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->setObjectName(QStringLiteral("ProgressEditMenu"));
    QToolBar *tools = addToolBar(tr("Progress"));
    tools->setObjectName(QStringLiteral("ProgressToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->setMovable(false);

    // Text and enabled state come from the undo stack. These actions are not in kCommands, so
    // updateCommands leaves them alone.
    QAction *undo = m_editor->undoStack()->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("ProgressUndoAction"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_editor->undoStack()->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("ProgressRedoAction"));
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    editMenu->addAction(undo);
    editMenu->addAction(redo);

    for (const ProgressCommandSpec &spec : kCommands) {
        // Any menu name other than "Edit" goes to the Progress menu.
        QMenu *menu = QLatin1String(spec.menu) == QLatin1String("Edit") ? editMenu : progressMenu;
        if (spec.separatorBefore)
            menu->addSeparator();
        QAction *action = menu->addAction(tr(spec.caption));
        action->setObjectName(QLatin1String(spec.action));
        action->setStatusTip(tr(spec.hint));
        action->setToolTip(tr(spec.hint));
        action->setProperty("changesProject", spec.changesProject);
        if (!spec.key.isEmpty())
            action->setShortcut(spec.key);
        // Shortcuts such as Insert and Delete act anywhere in this window, but not in other
        // windows.
        action->setShortcutContext(Qt::WindowShortcut);
        const auto run = spec.run;
        connect(action, &QAction::triggered, this,
                [this, run] { guarded(m_environment.errorHandler, [this, run] { (this->*run)(); }); });
        if (spec.onToolBar) {
            // Keeps the toolbar from starting with a separator.
            if (spec.separatorBefore && !tools->actions().isEmpty())
                tools->addSeparator();
            tools->addAction(action);
        }
    }
    progressMenu->addSeparator();
    QAction *close = progressMenu->addAction(tr("&Close"));
    close->setObjectName(QStringLiteral("ProgressCloseAction"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu *helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->setObjectName(QStringLiteral("ProgressHelpMenu"));
    QAction *help = helpMenu->addAction(tr("Keeping &Progress"));
    help->setObjectName(QStringLiteral("ProgressHelpAction"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] {
        // An environment without a help function makes this action do nothing.
        if (m_environment.showHelp)
            m_environment.showHelp();
    });
}

QAction *ProgressWindow::action(const char *name) const
{
    // Looks among the window's child objects by name and gives nullptr when none matches;
    // updateCommands skips a missing action.
    return findChild<QAction *>(QLatin1String(name));
}

void ProgressWindow::projectChanged()
{
    // A message speaks of the project it came from ("Deleted 1 entry: Ctrl+Z brings it
    // back"), and the undo stack went with it.
    statusBar()->clearMessage();
    if (m_session.isOpen()) {
        setWindowTitle(tr("Kestrun Progress - %1").arg(m_session.displayName()));
        // The notice gives the read-only reason, and stays empty for a writable project; an empty
        // notice is hidden below.
        m_notice->setText(m_session.isReadOnly() ? tr("Read-only: %1").arg(m_session.readOnlyReason()) : QString());
    } else {
        setWindowTitle(tr("Kestrun Progress"));
        m_notice->setText(tr("No project is open: File > New Project or File > Open Project."));
    }
    m_notice->setVisible(!m_notice->text().isEmpty());
    updateCommands();
}

void ProgressWindow::updateCommands()
{
    const bool open = m_session.isOpen();
    // Writable requires an open project as well as one that is not read-only.
    const bool writable = open && !m_session.isReadOnly();
    for (const ProgressCommandSpec &spec : kCommands)
        if (QAction *a = action(spec.action))
            a->setEnabled(spec.changesProject ? writable : open);
}

bool ProgressWindow::entriesShown() const
{
    return m_tabs->currentWidget() == m_entriesView;
}

void ProgressWindow::newRow()
{
    QTableView *view = entriesShown() ? m_entriesView : m_milestonesView;
    // A negative row means no new row was started, and nothing else happens.
    const int row = entriesShown() ? m_entries->beginNewEntry() : m_milestones->beginNewMilestone();
    if (row < 0)
        return;
    // A new entry usually gets its joints, KP or field joint first; a milestone its name.
    const int column = entriesShown() ? int(EntryTableModel::Kp) : int(MilestoneTableModel::Name);
    // Focus moves to the view first so the editor opens inside it.
    view->setFocus(Qt::ShortcutFocusReason);
    showRow(view, row, column);
    // Edits the index that showRow has just made current.
    view->edit(view->currentIndex());
}

void ProgressWindow::deleteRows()
{
    const bool entries = entriesShown();
    QTableView *view = entries ? m_entriesView : m_milestonesView;
    // Delete in a cell's editor (a drop-down has no text to delete) deletes no row.
    if (QWidget *focus = QApplication::focusWidget(); focus && view->viewport()->isAncestorOf(focus))
        return;
    // A set orders the rows and counts each once, however many of a row's cells are selected.
    std::set<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // With nothing selected, the cursor's row is the one deleted.
    if (rows.empty() && view->currentIndex().isValid())
        rows.insert(view->currentIndex().row());
    std::vector<kestrun::RowId> ids;
    bool newRow = false;
    for (int row : rows) {
        // A row with no id is the new unsaved row, which is discarded apart from the undo stack.
        const auto id = entries ? m_entries->idAt(row) : m_milestones->idAt(row);
        if (id)
            ids.push_back(*id);
        else
            newRow = true;
    }
    if (newRow) {
        if (entries)
            m_entries->discardNewEntry();
        else
            m_milestones->discardNewMilestone();
    }
    if (ids.empty())
        return;
    // The lowest selected row, where the cursor goes after the deletion, clamped to the new last
    // row. Removing rows 4 and 5 of 6 leaves 4 rows, so the cursor goes to min(4, 3) = 3; an
    // emptied table gives -1, and nothing moves.
    const int firstRow = *rows.begin();
    if (entries)
        m_editor->removeEntries(ids);
    else
        m_editor->removeMilestones(ids);
    showRow(view, std::min(firstRow, view->model()->rowCount() - 1), std::max(0, view->currentIndex().column()));
    // For example "Deleted 2 entries: Ctrl+Z brings them back".
    statusBar()->showMessage(tr("Deleted %1: Ctrl+Z brings %2 back")
                                 .arg(progressforms::counted(ids.size(), entries ? tr("entry") : tr("milestone"),
                                              entries ? tr("entries") : tr("milestones")),
                                      ids.size() == 1 ? tr("it") : tr("them")));
}

void ProgressWindow::setAsPlan()
{
    // A cell still being edited is committed first, so the plan holds what the user sees. If the
    // commit fails, nothing is set.
    if (!m_environment.commitPendingEdit())
        return;
    // Without a clock in the environment, the plan is stamped 0.0.
    const kestrun::DateTime now = m_environment.now ? m_environment.now() : 0.0;
    m_session.setPlan(now);
    const auto *crew = m_session.crew();
    // Reads back the plan just set, for the message.
    const kestrun::JobParameters &p = m_session.plan()->parameters;
    statusBar()->showMessage(
        tr("Plan %1 set: baseline %2 at KP %3, beading time %4 min%5")
            .arg(crew->plans.size())
            .arg(inRegionalDirection(
                     progressforms::momentText(p.BaselineDate + p.BaselineTime, m_environment.regionalSettings),
                     m_environment.regionalSettings),
                 progressforms::numberText(p.BaselineKp, m_environment.regionalSettings, 3),
                 progressforms::numberText(p.BeadingTime, m_environment.regionalSettings),
                 m_session.plan()->calendar.enabled ? tr(", working time only") : QString()));
}

void ProgressWindow::forecastFromProgress()
{
    if (!m_environment.commitPendingEdit())
        return;
    // Refuses before the rate is chosen, so the user is not asked for a rate that cannot be used.
    if (!m_session.figures() || m_session.figures()->entries.empty())
        throw kestrun::Error("The project has no entries to forecast from");
    // An environment function, when given, replaces the dialog. No rate (for example a cancelled
    // choice) ends the command quietly.
    const auto rate = m_environment.chooseForecast
                          ? m_environment.chooseForecast(this, m_session)
                          : chooseForecastRate(this, m_session, m_environment.regionalSettings);
    if (!rate)
        return;
    // The free function of the same name, not this member, works out the forecast.
    const auto forecast = ::forecastFromProgress(m_session, *rate);
    if (!forecast)
        throw kestrun::Error("The entries give no rate to forecast from");
    // The message is shown only when applyForecast reports that it applied the forecast.
    if (m_environment.applyForecast(*forecast))
        statusBar()->showMessage(tr("Forecast from progress: %1")
                                     .arg(forecastSummary(*forecast, m_environment.regionalSettings)));
}

bool ProgressWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A table moves its cursor with Tab: Ctrl+Tab still goes to the other tab.
    if (event->type() == QEvent::KeyPress && (watched == m_entriesView || watched == m_milestonesView)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && key->modifiers() & Qt::ControlModifier) {
            // Both Ctrl+Tab and Ctrl+Shift+Tab go to the next tab, wrapping: with two tabs, index
            // 1 goes to (1 + 1) % 2 = 0.
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + 1) % m_tabs->count());
            m_tabs->currentWidget()->setFocus(Qt::TabFocusReason);
            // The key is consumed so the view does not also move its cursor.
            return true;
        }
    }
    // Escape on a new row that is not being edited drops it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // A view with no current index passes row -1 to isNewRow. Handled only here, so Escape
        // inside a cell's editor never reaches this filter on the view.
        if (watched == m_entriesView && m_entries->isNewRow(m_entriesView->currentIndex().row())) {
            m_entries->discardNewEntry();
            return true;
        }
        if (watched == m_milestonesView && m_milestones->isNewRow(m_milestonesView->currentIndex().row())) {
            m_milestones->discardNewMilestone();
            return true;
        }
    }
    // Every other event goes on to the base class as usual.
    return QMainWindow::eventFilter(watched, event);
}

void ProgressWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_placementKept = true;
    // Announced after the base class has handled the show.
    emit visibilityChanged(true);
}

void ProgressWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    emit visibilityChanged(false);
}
