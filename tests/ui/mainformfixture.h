// SPDX-License-Identifier: MIT
#pragma once

// The main window on a settings file in a temporary folder, with fixed regional settings,
// a fixed clock and an error handler that records what the error box would show.

#include "core/civildatetime.h"
#include "support/helpsystem.h"
#include "ui/main/mainform.h"
#include "ui/widgets/errorhandler.h"
#include "ui/grid/verticalgrid.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Records the help calls instead of opening the help window.
class RecordingHelp : public HelpSystem {
public:
    void showContents() override { calls << QStringLiteral("contents"); }
    void showDefaultTopic() override { calls << QStringLiteral("default topic"); }
    void showContext(int context) override { calls << QStringLiteral("context %1").arg(context); }
    QStringList calls;
};

// A file's bytes (empty when it cannot be read), and writing them (false on failure).
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
// One store section of the settings file, as the properties store writes it.
inline QByteArray storeSection(const char *component, const QByteArray &keys)
{
    return QByteArray("[") + component + ": TcxPropertiesStoreComponent]\r\n=\r\n" + keys + "\r\n";
}

class MainFormFixture {
public:
    MainFormFixture() { QApplication::setApplicationDisplayName(QStringLiteral("Kestrun")); }

    QString settingsPath() const { return dir.filePath(QStringLiteral("kestrun.ini")); }

    // Creates (FormCreate runs) and shows the window; false when it did not become active.
    bool start()
    {
        MainFormEnvironment environment{
            .errorHandler = [this](const QString &message) { errors << errorBoxText(message); },
            .regionalSettings = settings,
            .settingsFile = settingsPath(),
            .now = [this] { return now; },
            .help = &help,
            .mailOpener =
                [this](const QString &address) {
                    mails << address;
                    return true;
                },
            .chooseReportFile =
                [this](QWidget *, const QString &proposed) {
                    proposedNames << proposed;
                    return saveAs;
                },
            .chooseChartFile = [this](QWidget *, const QString &) { return chartSaveAs; },
            .ownedErrorHandler =
                [this](QWidget *owner) {
                    return ErrorHandler([this, owner](const QString &message) {
                        errorOwners << owner;
                        errors << errorBoxText(message);
                    });
                },
            .fileCalls = fileCalls,
            .projectDialogs = projectDialogs,
        };
        form = std::make_unique<MainForm>(std::move(environment));
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    // Closes the window as its close box does (FormClose writes the settings file).
    void close()
    {
        form->close();
        form.reset();
    }

    // Makes the settings file one from before the newer commands existed: its toolbar
    // layout no longer says which of them the user removed.
    void forgetRemovedCommands()
    {
        QByteArray bytes = fileBytes(settingsPath());
        const qsizetype start = bytes.indexOf("[MainForm.BarManager.RemovedItems]\r\n");
        if (start < 0)
            return;
        const qsizetype end = bytes.indexOf("\r\n\r\n", start);
        bytes.remove(start, end < 0 ? bytes.size() - start : end + 4 - start);
        writeFileBytes(settingsPath(), bytes);
    }

    VerticalGrid *input() const { return form->findChild<VerticalGrid *>(QStringLiteral("VGridIn")); }
    VerticalGrid *output() const { return form->findChild<VerticalGrid *>(QStringLiteral("VGridOut")); }
    GridEditorRow *row(const char *name) const
    {
        if (GridEditorRow *r = input()->editorRow(QString::fromLatin1(name)))
            return r;
        return output()->editorRow(QString::fromLatin1(name));
    }
    QString shown(const char *name) const { return row(name)->displayText(); }

    void focusRow(const char *name) const
    {
        input()->setFocus(Qt::OtherFocusReason);
        input()->setFocusedRow(row(name));
    }
    static void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Opens the row's editor with its text selected and types over it (nothing typed: emptied).
    void retype(const char *name, const QString &text) const
    {
        focusRow(name);
        press(Qt::Key_F2);
        press(Qt::Key_Delete);
        type(text);
    }
    QLineEdit *editorLine() const
    {
        QWidget *editor = input()->activeEditor();
        return editor ? qobject_cast<QLineEdit *>(editor->focusProxy()) : nullptr;
    }

    void setTarget(kestrun::PredictTarget target) const
    {
        form->jobParameters().Target = target;
        form->ApplyPredictTarget();
    }

    QTemporaryDir dir;
    kestrun::RegionalSettings settings = kestrun::RegionalSettings::englishUnitedStates();
    kestrun::DateTime now = kestrun::encodeDate(2006, 1, 1) + kestrun::encodeTime(8, 30, 0);
    QStringList errors;
    RecordingHelp help;
    QStringList mails;          // addresses handed to the mail program
    QString saveAs;             // what the save dialog answers (empty: cancelled)
    QStringList proposedNames;  // what the save dialog proposed
    QString chartSaveAs;        // what the chart's export dialog answers (empty: cancelled)
    QList<QWidget *> errorOwners; // the windows the boxes of owned errors belong to
    WholeFileCalls fileCalls;     // what writes the settings file and reports (the system's calls)
    // The project commands' dialogs: each answers Cancel unless a test says otherwise.
    ProjectDialogs projectDialogs{
        .chooseNewFile = [](QWidget *, const QString &) { return QString(); },
        .chooseFileToOpen = [](QWidget *, const QString &) { return QString(); },
        .confirmStart = [](QWidget *, const kestrun::CrewStart &, const kestrun::RegionalSettings &) {
            return std::optional<kestrun::CrewStart>();
        },
        .chooseCsvToOpen = [](QWidget *, const QString &, const QString &) { return QString(); },
        .chooseCsvToSave = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); },
        .chooseForecast = [](QWidget *, const ProjectSession &) { return std::optional<ForecastRate>(); },
    };
    std::unique_ptr<MainForm> form;
};
