// SPDX-License-Identifier: MIT
#include "app/lazyiconstyle.h"
#include "app/splashform.h"
#include "support/filelocations.h"
#include "support/helpprocess.h"
#include "support/systemregionalsettings.h"
#include "support/wholefile.h"
#include "ui/main/mainform.h"
#include "ui/widgets/errormessagebox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>

#include <thread>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new LazyIconStyle);

    // The system's fonts are listed (fontconfig reads its configuration and caches) on a
    // thread of their own while the splash screen, which draws no text, is shown: the main
    // window's first text would otherwise wait for them. QFontDatabase is thread-safe; the
    // first use on this thread waits until the list is complete.
    const std::jthread fontList([] { QFontDatabase::families(); });

    // The splash screen comes first and is painted at once, while the main window is built.
    QPointer<SplashForm> splash = new SplashForm;
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The application title. Set as the name, not as the display name: the X11 platform
    // appends a display name to every window title ("Save Report — Kestrun"). The window
    // class was taken from the executable's name when the splash screen was shown.
    QApplication::setApplicationName(QStringLiteral("Kestrun"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRUN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrun"));

    // The help file: beside the executable, or in the installation's data folder. The help
    // window runs in a process of its own, which ends with this one.
    HelpProcess help(FileLocations::helpFile());

    // A save killed while it replaced the settings file (a power cut, kill -9) left its
    // temporary file beside it: those no save holds any more go at the start. Reading the
    // file removes nothing, and every save cleans its folder before it writes.
    const QString settingsFile = FileLocations::settingsFile();
    removeStaleTemporaryFiles(settingsFile);

    MainForm *mainWindow = nullptr;
    // While the splash screen is up it is the topmost window: a box that belongs to it
    // shows above it instead of hiding under it. Otherwise a box belongs to its window.
    const auto boxOwner = [&splash](QWidget *owner) -> QWidget * {
        if (splash && splash->isVisible())
            return splash.data();
        return owner;
    };
    MainFormEnvironment environment{
        .errorHandler = messageBoxErrorHandler([&boxOwner, &mainWindow] { return boxOwner(mainWindow); }),
        .regionalSettings = systemRegionalSettings(),
        .settingsFile = settingsFile,
        .help = &help,
        .ownedErrorHandler =
            [&boxOwner](QWidget *owner) { return messageBoxErrorHandler([&boxOwner, owner] { return boxOwner(owner); }); },
    };
    MainForm window(std::move(environment));
    mainWindow = &window;
    // Closing the main window ends the program, the splash screen included if still up.
    QObject::connect(&window, &MainForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);

    window.show();
    if (splash)
        splash->raise();
    const int result = app.exec();
    delete splash; // still up when the main window closed first
    return result;
}
