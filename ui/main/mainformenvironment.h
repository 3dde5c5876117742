// SPDX-License-Identifier: MIT
#pragma once

#include "core/datetime.h"
#include "core/regionalsettings.h"
#include "support/sendmail.h"
#include "support/wholefile.h"
#include "ui/main/chartwindow.h"
#include "ui/main/projectcompanion.h"
#include "ui/widgets/desktopaddressopener.h"
#include "ui/widgets/errorhandler.h"

#include <QString>

#include <functional>

class HelpSystem;
class QWidget;

// A save dialog: proposes a name, returns the chosen path or an empty text when cancelled.
using FileChooser = std::function<QString(QWidget *owner, const QString &proposed)>;

// What the main window needs from outside. The defaults are the program's own (the system's
// regional settings and clock, the settings file where the program keeps it, the standard
// dialogs, message boxes); tests pass their own (a recorder for errors, fixed regional
// settings and clock, a settings file in a temporary folder, answering dialogs).
struct MainFormEnvironment {
    ErrorHandler errorHandler = messageBoxes();
    kestrun::RegionalSettings regionalSettings = systemSettings();
    QString settingsFile = settingsPath(); // read at start-up, written at close
    std::function<kestrun::DateTime()> now = localNow; // for report blocks and the chart
    HelpSystem *help = nullptr;             // the help calls; none: help commands do nothing
    AddressOpener mailOpener = desktopAddressOpener();
    FileChooser chooseReportFile = reportSaveDialog;
    // The chart's export dialog: the name and the type chosen.
    std::function<ExportChoice(QWidget *owner, const QString &proposed)> chooseChartFile = chartExportDialog;
    // The error handler with its box owned by the given window: the chart's errors show over
    // the chart and hand the focus back to it.
    std::function<ErrorHandler(QWidget *owner)> ownedErrorHandler = ownedMessageBoxes;
    // The system calls that put the settings file and saved reports on disk.
    WholeFileCalls fileCalls = {};
    // The dialogs of the project commands and the Progress window.
    ProjectDialogs projectDialogs = {};

    static ErrorHandler messageBoxes();
    static kestrun::RegionalSettings systemSettings();
    static QString settingsPath();
    static kestrun::DateTime localNow();
    static QString reportSaveDialog(QWidget *owner, const QString &proposed);
    static ErrorHandler ownedMessageBoxes(QWidget *owner);
};
