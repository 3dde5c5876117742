// SPDX-License-Identifier: MIT
#include "ui/dialogs/savefiledialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

SaveFileDialog::SaveFileDialog(QWidget *owner, const QString &caption, const QString &proposed, const QString &filter)
    : QFileDialog(owner, caption, proposed, filter)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

QString SaveFileDialog::getSaveFileName(QWidget *owner, const QString &caption, const QString &proposed,
                                        const QString &filter)
{
    SaveFileDialog dialog(owner, caption, proposed, filter);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : QString();
}

QString SaveFileDialog::chosenPath() const
{
    return m_typedPath.isEmpty() ? selectedFiles().value(0) : m_typedPath;
}

void SaveFileDialog::accept()
{
    m_typedPath.clear();
    // The name field of Qt's own dialog; the platform's dialog has none.
    const auto *nameEdit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString typed = nameEdit ? nameEdit->text() : QString();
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
