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
    // How the name typed becomes the name saved.
    enum class NameRule {
        AsTyped,
        // The chosen type names the file: see withFilterSuffix. The replace question is
        // asked for the name so completed.
        SuffixFromFilter,
    };

    SaveFileDialog(QWidget *owner, const QString &caption, const QString &proposed, const QString &filter,
                   NameRule rule = NameRule::AsTyped);

    // The chosen path, or an empty text when the dialog was cancelled; the chosen filter
    // in selectedFilter when it is given.
    static QString getSaveFileName(QWidget *owner, const QString &caption, const QString &proposed,
                                   const QString &filter, NameRule rule = NameRule::AsTyped,
                                   QString *selectedFilter = nullptr);

    // A name whose extension is none of the filters' (";;" between filters, patterns such
    // as "*.svg" in each) gets that of the chosen filter: "x" with "SVG Picture (*.svg)"
    // chosen is "x.svg", "x.txt" is "x.txt.svg", "x.PDF" stays as it is. A name ending in
    // a full stop gets the extension after it; a filter without an extension adds none.
    static QString withFilterSuffix(const QString &path, const QString &filters, const QString &selectedFilter);

    QString chosenPath() const;

public slots:
    void accept() override;

private:
    NameRule m_rule;
    QString m_typedPath;
};
