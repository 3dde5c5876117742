// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The program's three help calls, with the help file's path, set at start-up from
// FileLocations::helpFile(). The calls look at no result and raise nothing: the help
// window itself tells the user when the file or a topic is missing. Windows that make
// help calls take a HelpSystem by reference. The program answers them with a help
// window in a process of its own (HelpProcess); that process answers them with its
// window (HelpWindowSystem); tests pass a subclass that records the calls.
class HelpSystem {
public:
    explicit HelpSystem(QString helpFile = {}) : m_helpFile(std::move(helpFile)) {}
    virtual ~HelpSystem() = default;
    HelpSystem(const HelpSystem &) = delete;
    HelpSystem &operator=(const HelpSystem &) = delete;

    void setHelpFile(const QString &path) { m_helpFile = path; }
    QString helpFile() const { return m_helpFile; }

    // Contents call: the table of contents.
    virtual void showContents() = 0;
    // Default-topic call.
    virtual void showDefaultTopic() = 0;
    // Context call: the topic of a context number.
    virtual void showContext(int context) = 0;

private:
    QString m_helpFile;
};
