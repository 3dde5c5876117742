// SPDX-License-Identifier: MIT
#pragma once

#include "support/helpsystem.h"

#include <memory>

class HelpViewer;

// The help calls answered by a help window in this process: the one window, made at the
// first call and reused by every later one. The help window is a widget, so the
// HelpWindowSystem goes before the QApplication does. Only the help process
// (kestrun-help) and tests use it: the program itself keeps the help file, and chmlib
// with it, out of its own process (HelpProcess).
class HelpWindowSystem : public HelpSystem {
public:
    explicit HelpWindowSystem(QString helpFile = {});
    ~HelpWindowSystem() override;

    void showContents() override;
    void showDefaultTopic() override;
    void showContext(int context) override;

    // The help window, null before the first call.
    HelpViewer *viewer() const { return m_viewer.get(); }

private:
    HelpViewer &openViewer();

    std::unique_ptr<HelpViewer> m_viewer;
};
