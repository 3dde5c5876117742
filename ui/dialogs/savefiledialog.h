// SPDX-License-Identifier: MIT
#pragma once

#include <QFileDialog>

// A save dialog that saves under the name the user typed. Qt's own file dialog reads a
// name with double quotes as a list of quoted names ("a" "b") and hands back only the
// part between the first two quotes, in the dialog's folder or elsewhere; a name that
// contains a double quote is taken here exactly as typed. The platform's own dialog, where
// there is one, is used as it is.
class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveFileDialog(QWidget *owner, const QString &caption, const QString &proposed, const QString &filter);

    // The chosen path, or an empty text when the dialog was cancelled.
    static QString getSaveFileName(QWidget *owner, const QString &caption, const QString &proposed,
                                   const QString &filter);

    QString chosenPath() const;

public slots:
    void accept() override;

private:
    QString m_typedPath;
};
