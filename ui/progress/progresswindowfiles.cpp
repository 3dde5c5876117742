// SPDX-License-Identifier: MIT
// The Progress window's files: the CSV import and export of entries and milestones, and
// the dialogs and questions they need.
#include "ui/progress/progresswindow.h"

#include "core/csv.h"
#include "core/error.h"
#include "store/projectimport.h"
#include "support/wholefile.h"
#include "ui/progress/progressforms.h"
#include "ui/progress/projectsession.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

namespace {

// Qt filter syntax: ";;" separates the choices, so the dialog offers CSV files first and any file
// second.
constexpr const char *kCsvFilter = "CSV Files (*.csv);;All Files (*)";

// Reads the whole file as raw bytes for the CSV parsers. A file that cannot be opened throws
// kestrun::Error naming its absolute path and the system's reason, so an import stops before the
// session is touched.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw kestrun::Error("Cannot open file \"" + QFileInfo(path).absoluteFilePath().toStdString() + "\". "
                             + file.errorString().toStdString());
    return file.readAll();
}

// A bad line of an imported file: its name and line, the reason, and that nothing came in.
[[noreturn]] void refuseImport(const QString &path, const kestrun::CsvError &error)
{
    // Names only the file's name, not its folder, with the line the CsvError reports. The closing
    // "Nothing was imported" holds because the session's imports are all or nothing.
    throw kestrun::Error(QFileInfo(path).fileName().toStdString() + ", line " + std::to_string(error.line()) + ": "
                         + error.what() + ". Nothing was imported");
}

} // namespace

// Used by both imports. An injected chooseOpenFile replaces the standard dialog, which starts in
// m_lastCsvFolder. A chosen path makes its folder the start of the next open or save; a cancel
// (empty path) leaves the folder as it was.
QString ProgressWindow::chooseOpen(const QString &caption)
{
    const QString filter = QLatin1String(kCsvFilter);
    const QString path = m_environment.chooseOpenFile
                             ? m_environment.chooseOpenFile(this, caption, filter)
                             : QFileDialog::getOpenFileName(this, caption, m_lastCsvFolder, filter);
    if (!path.isEmpty())
        m_lastCsvFolder = QFileInfo(path).absolutePath();
    return path;
}

// In the standard box the default button is No, so pressing Enter without choosing declines.
bool ProgressWindow::ask(const QString &title, const QString &question)
{
    if (m_environment.ask)
        return m_environment.ask(this, title, question);
    return QMessageBox::question(this, title, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// The proposed name is placed in the last folder: folder "/data" and proposal "a entries.csv" give
// "/data/a entries.csv", and with no folder yet the bare name is offered. A cancel returns before
// the folder is remembered. A name typed without a suffix gets ".csv", so "report" becomes
// "report.csv" while "report.txt" is kept.
QString ProgressWindow::chooseSave(const QString &caption, const QString &proposed)
{
    const QString filter = QLatin1String(kCsvFilter);
    const QString start = m_lastCsvFolder.isEmpty() ? proposed : m_lastCsvFolder + QLatin1Char('/') + proposed;
    QString path = m_environment.chooseSaveFile ? m_environment.chooseSaveFile(this, caption, start, filter)
                                                : QFileDialog::getSaveFileName(this, caption, start, filter);
    if (path.isEmpty())
        return path;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    m_lastCsvFolder = QFileInfo(path).absolutePath();
    return path;
}

void ProgressWindow::importEntries()
{
    const QString path = chooseOpen(tr("Import Entries"));
    if (!path.isEmpty())
        importEntriesFrom(path);
}

void ProgressWindow::exportEntries()
{
    // completeBaseName drops only the last suffix: "section 4.kestrun" gives "section 4
    // entries.csv".
    const QString path = chooseSave(tr("Export Entries"), QFileInfo(m_session.displayName()).completeBaseName()
                                                              + tr(" entries.csv"));
    if (!path.isEmpty())
        exportEntriesTo(path);
}

void ProgressWindow::importMilestones()
{
    const QString path = chooseOpen(tr("Import Milestones"));
    if (!path.isEmpty())
        importMilestonesFrom(path);
}

void ProgressWindow::exportMilestones()
{
    const QString path = chooseSave(tr("Export Milestones"), QFileInfo(m_session.displayName()).completeBaseName()
                                                                 + tr(" milestones.csv"));
    if (!path.isEmpty())
        exportMilestonesTo(path);
}

// The row count is taken before the import so the message counts only the rows it added.
void ProgressWindow::importEntriesFrom(const QString &path)
{
    const QByteArray csv = fileContents(path);
    const std::size_t before = m_session.entries().size();
    // The view points into csv's bytes, which live to the end of the method, so both import
    // attempts can read the same text.
    const std::string_view text(csv.constData(), static_cast<std::size_t>(csv.size()));
    try {
        // The inner try handles a loss reason the project lacks. The outer one turns a CsvError
        // from the first attempt, or from the retry, into refuseImport's message.
        try {
            m_session.importEntries(text);
        } catch (const kestrun::UnknownLossReasonError &error) {
            // A reason the list lacks may be a misspelling or a new kind of loss: the user
            // says which.
            const QString question =
                tr("%1, line %2: %3.\n\nImport the file and add the loss reasons it names to the project's list?")
                    .arg(QFileInfo(path).fileName())
                    .arg(error.line())
                    .arg(QString::fromUtf8(error.what()));
            // Declining returns normally, without an exception: the project is unchanged and only
            // the status bar says so.
            if (!ask(tr("Import Entries"), question)) {
                statusBar()->showMessage(tr("Nothing was imported"));
                return;
            }
            // The second attempt reads the same text again, now adding the unknown reasons to the
            // project's list.
            m_session.importEntries(text, kestrun::NewLossReasons::Added);
        }
    } catch (const kestrun::CsvError &error) {
        refuseImport(path, error);
    }
    // Reached only after a successful import. The count is the growth in rows: 40 entries before
    // and 52 after report 12.
    m_tabs->setCurrentWidget(m_entriesView);
    statusBar()->showMessage(
        tr("Imported %1 from %2")
            .arg(progressforms::counted(m_session.entries().size() - before, tr("entry"), tr("entries")), QFileInfo(path).fileName()));
}

// The text comes from entriesCsv, which includes the computed figures when there are any.
// writeWholeFile stores it.
void ProgressWindow::exportEntriesTo(const QString &path) const
{
    const std::string csv = m_session.entriesCsv();
    writeWholeFile(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}

// Like importEntriesFrom, but with no question to ask: any CsvError refuses the whole file.
void ProgressWindow::importMilestonesFrom(const QString &path)
{
    const QByteArray csv = fileContents(path);
    const std::size_t before = m_session.milestones().size();
    try {
        m_session.importMilestones(std::string_view(csv.constData(), static_cast<std::size_t>(csv.size())));
    } catch (const kestrun::CsvError &error) {
        refuseImport(path, error);
    }
    m_tabs->setCurrentWidget(m_milestonesView);
    statusBar()->showMessage(tr("Imported %1 from %2")
                                 .arg(progressforms::counted(m_session.milestones().size() - before, tr("milestone"), tr("milestones")),
                                      QFileInfo(path).fileName()));
}

void ProgressWindow::exportMilestonesTo(const QString &path) const
{
    const std::string csv = m_session.milestonesCsv();
    writeWholeFile(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}
