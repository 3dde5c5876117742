// SPDX-License-Identifier: MIT
#include "ui/progress/projectsection.h"

#include "ui/progress/projectsession.h"

// Without the section, m_present stays false and writeTo later writes nothing. A section without a
// Path key still counts as present, with an empty path.
ProjectSection ProjectSection::read(const IniDocument &document)
{
    ProjectSection section;
    const IniDocument::Section *found = document.findSection(kName);
    if (!found)
        return section;
    section.m_present = true;
    if (const IniDocument::Key *path = found->findKey("Path"))
        section.m_path = QString::fromStdString(path->value);
    return section;
}

void ProjectSection::writeTo(IniDocument &document) const
{
    // Erasing first removes duplicates and the old position, so exactly one section is appended at
    // the end.
    document.eraseSectionsNamed(kName);
    if (!m_present)
        return;
    document.addSection(kName).add("Path", m_path.toStdString());
}

void ProjectSection::setPath(const QString &path)
{
    m_present = true;
    m_path = path;
}

// An empty path returns false without touching the session. When the open fails, the handler gets
// the reason, and setPath empties the path while keeping the section present.
bool reopenLastProject(ProjectSession &session, ProjectSection &section, const ErrorHandler &errorHandler)
{
    if (section.path().isEmpty())
        return false;
    const QString path = section.path();
    const bool opened = guarded(
        [&](const QString &message) {
            if (errorHandler)
                errorHandler(QObject::tr("The project of the last session was not opened. %1").arg(message));
        },
        [&] { session.open(path); });
    if (!opened)
        section.setPath(QString());
    return opened;
}
