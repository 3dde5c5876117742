// SPDX-License-Identifier: MIT
#include "helpviewer/helpwindowsystem.h"

#include "helpviewer/helpviewer.h"

HelpWindowSystem::HelpWindowSystem(QString helpFile) : HelpSystem(std::move(helpFile)) {}

HelpWindowSystem::~HelpWindowSystem() = default;

HelpViewer &HelpWindowSystem::openViewer()
{
    // No parent: the help window is a window of its own beside the main window.
    if (!m_viewer)
        m_viewer = std::make_unique<HelpViewer>();
    m_viewer->openHelpFile(helpFile());
    m_viewer->bringToFront();
    return *m_viewer;
}

void HelpWindowSystem::showContents()
{
    openViewer().showContents();
}

void HelpWindowSystem::showDefaultTopic()
{
    openViewer().showDefaultTopic();
}

void HelpWindowSystem::showContext(int context)
{
    openViewer().showContext(context);
}
