// SPDX-License-Identifier: MIT
#pragma once

#include "support/inidocument.h"
#include "ui/widgets/errorhandler.h"

#include <QString>

class ProjectSession;

// The project of the last session in its own section of the settings file, after the
// newer sections:
//
//   [Project]
//   Path=/home/site/spread 4/section 4.kestrun
//
// The path is UTF-8 text, as the file is. A user who never opened a project gets no
// section, so the file stays byte for byte as before; once a project was used the section
// is written, with an empty path when none was open at the close.
class ProjectSection {
public:
    static constexpr const char *kName = "Project";

    static ProjectSection read(const IniDocument &document);
    // Replaces any section of this name (appended at the end), or writes none when no
    // project was ever used.
    void writeTo(IniDocument &document) const;

    // The project to open at the start; empty for none.
    const QString &path() const { return m_path; }
    // A project was opened, made or closed (empty): from now on the section is written.
    void setPath(const QString &path);

private:
    bool m_present = false;
    QString m_path;
};

// Opens the project of the last session, if there was one. A file that is gone or that
// the project refuses is reported once, and the section forgets it (the program goes on
// without a project). Returns whether a project was opened.
bool reopenLastProject(ProjectSession &session, ProjectSection &section, const ErrorHandler &errorHandler);
