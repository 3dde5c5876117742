// SPDX-License-Identifier: MIT
#include "ui/dialogs/savefiledialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// The extensions a filter names: "PDF Document (*.pdf *.PDF)" gives pdf and PDF.
QStringList suffixesOf(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*]+)"));
    QStringList suffixes;
    for (auto it = pattern.globalMatch(filter); it.hasNext();)
        suffixes << it.next().captured(1);
    return suffixes;
}

} // namespace

SaveFileDialog::SaveFileDialog(QWidget *owner, const QString &caption, const QString &proposed, const QString &filter,
                               NameRule rule)
    : QFileDialog(owner, caption, proposed, filter), m_rule(rule)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

QString SaveFileDialog::getSaveFileName(QWidget *owner, const QString &caption, const QString &proposed,
                                        const QString &filter, NameRule rule, QString *selectedFilter)
{
    SaveFileDialog dialog(owner, caption, proposed, filter, rule);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.chosenPath();
}

QString SaveFileDialog::withFilterSuffix(const QString &path, const QString &filters, const QString &selectedFilter)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    if (!suffix.isEmpty() && suffixesOf(filters).contains(suffix, Qt::CaseInsensitive))
        return path;
    const QStringList chosen = suffixesOf(selectedFilter);
    if (chosen.isEmpty() || name.isEmpty())
        return path;
    return path + (path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + chosen.front();
}

QString SaveFileDialog::chosenPath() const
{
    return m_typedPath.isEmpty() ? selectedFiles().value(0) : m_typedPath;
}

void SaveFileDialog::accept()
{
    m_typedPath.clear();
    // The name field of Qt's own dialog; the platform's dialog has none.
    auto *nameEdit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QString typed = nameEdit ? nameEdit->text() : QString();
    if (m_rule == NameRule::SuffixFromFilter && !typed.isEmpty()
        && !QFileInfo(QDir(directory()).absoluteFilePath(typed)).isDir()) {
        // The name shown is the name written, and the one Qt's dialog asks about.
        const QString completed = withFilterSuffix(typed, nameFilters().join(QStringLiteral(";;")), selectedNameFilter());
        if (completed != typed) {
            nameEdit->setText(completed);
            typed = completed;
            // Typing the name selected the file of that name in the list, and Qt's dialog
            // saves to a selected file rather than to the name field unless the field has
            // the focus: the completed name is the one meant.
            for (const char *name : {"listView", "treeView"})
                if (auto *view = findChild<QAbstractItemView *>(QLatin1String(name)); view && view->selectionModel())
                    view->selectionModel()->clearSelection();
        }
    }
    if (!typed.contains(QLatin1Char('"'))) {
        QFileDialog::accept();
        return;
    }
    const QString path = QDir::cleanPath(QDir(directory()).absoluteFilePath(typed));
    const QFileInfo target(path);
    if (target.isDir()) {
        setDirectory(path);
        return;
    }
    if (target.exists()
        && QMessageBox::warning(this, windowTitle(),
                                tr("%1 already exists.\nDo you want to replace it?").arg(target.fileName()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    m_typedPath = path;
    QDialog::accept();
}
