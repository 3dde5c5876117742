// SPDX-License-Identifier: MIT
#pragma once

// The Progress window on a project in a temporary folder: the crew starts on 1 May 2024
// (a Wednesday) at 06:00 at KP 10 and field joint 1000, laying 12.5 m joints towards
// rising KPs (40 joints are 0.5 km); dates in the form 01/05/2024, a 24-hour clock. Errors
// are recorded instead of shown, and the dialogs answer what the test set.

#include "core/civildatetime.h"
#include "core/progressentry.h"
#include "ui/progress/entrytablemodel.h"
#include "ui/progress/milestonetablemodel.h"
#include "ui/progress/progresswindow.h"
#include "ui/progress/projectsession.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

inline kestrun::RegionalSettings britishSettings()
{
    kestrun::RegionalSettings s;
    s.shortDateFormat = "dd/MM/yyyy";
    s.longTimeFormat = "HH:mm:ss";
    s.firstDayOfWeek = 0;
    return s;
}

inline kestrun::DateTime may(int day, unsigned hour = 0, unsigned minute = 0)
{
    return kestrun::encodeDate(2024, 5, unsigned(day)) + kestrun::encodeTime(hour, minute, 0);
}

inline kestrun::CrewStart crewStart(kestrun::LayingDirection direction = kestrun::LayingDirection::Increasing)
{
    return {.date = may(1), .time = kestrun::encodeTime(6, 0, 0), .kp = 10, .fieldJoint = 1000, .pipeLength = 12.5,
            .direction = direction};
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ProgressFixture {
public:
    QString projectPath() const { return dir.filePath(QStringLiteral("section 4.kestrun")); }

    // Makes the project, opens it and shows the window; false when it did not become active.
    bool start(kestrun::CrewStart start = crewStart())
    {
        session = std::make_unique<ProjectSession>();
        session->create(projectPath(), start);
        return show();
    }

    bool show()
    {
        ProgressEnvironment environment{
            .errorHandler = [this](const QString &message) { errors << message; },
            .regionalSettings = settings,
            .now = [this] { return now; },
            .chooseOpenFile = [this](QWidget *, const QString &, const QString &) { return openPath; },
            .chooseSaveFile = [this](QWidget *, const QString &, const QString &proposed,
                                     const QString &) {
                proposedNames << proposed;
                return savePath;
            },
            .chooseForecast = [this](QWidget *, const ProjectSession &) { return forecastChoice; },
            .commitPendingEdit = [this] { return pendingEditCommits; },
            .applyForecast =
                [this](const BaselineForecast &forecast) {
                    forecasts.push_back(forecast);
                    return forecastTaken;
                },
            .ask =
                [this](QWidget *, const QString &, const QString &question) {
                    questions << question;
                    return answer;
                },
        };
        window = std::make_unique<ProgressWindow>(*session, std::move(environment));
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    QTableView *entriesView() const { return window->entriesView(); }
    QTableView *milestonesView() const { return window->milestonesView(); }
    EntryTableModel *entries() const { return window->entries(); }
    MilestoneTableModel *milestones() const { return window->milestones(); }

    QString shown(int row, int column) const { return entries()->index(row, column).data().toString(); }
    QVariant cell(int row, int column, int role) const { return entries()->index(row, column).data(role); }

    static QWidget *focus() { return QApplication::focusWidget(); }

    // Puts the cursor on a cell, opens its editor with F2 and types over its text; the
    // editor stays open.
    static void typeOver(QTableView *view, int row, int column, const QString &text)
    {
        view->setFocus(Qt::OtherFocusReason);
        view->setCurrentIndex(view->model()->index(row, column));
        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus(), Qt::Key_Delete);
        QTest::keyClicks(focus(), text);
    }
    // The same, committed with Enter.
    static void enter(QTableView *view, int row, int column, const QString &text)
    {
        typeOver(view, row, column, text);
        pressEnter();
    }
    // Enter in an editor: the view commits the value once the editor has seen the key.
    static void pressEnter()
    {
        QTest::keyClick(focus(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A new entry with Insert, its joints typed (Tab from the KP to the field joint to the
    // joints) and committed.
    void addJoints(const QString &joints)
    {
        entriesView()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(entriesView(), Qt::Key_Insert);
        QTest::keyClick(focus(), Qt::Key_Tab);
        QTest::keyClick(focus(), Qt::Key_Tab);
        QTest::keyClicks(focus(), joints);
        pressEnter();
    }

    // No dialog may stay open after a test.
    static bool noModalLeft()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal)
            modal->close();
        return modal == nullptr;
    }

    QTemporaryDir dir;
    kestrun::RegionalSettings settings = britishSettings();
    kestrun::DateTime now = may(20, 7, 30);
    QStringList errors;
    QString openPath;
    QString savePath;
    QStringList proposedNames;
    std::optional<ForecastRate> forecastChoice;
    bool pendingEditCommits = true; // what the main window's grid answers
    std::vector<BaselineForecast> forecasts; // handed to the main window
    bool forecastTaken = true;
    QStringList questions; // asked of the user, who answers `answer`
    bool answer = false;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<ProgressWindow> window;
};
