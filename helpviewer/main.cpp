// SPDX-License-Identifier: MIT
// kestrun-help: the help window of Kestrun, in a process of its own.
//
//   kestrun-help <help file>
//
// Kestrun starts it at its first help call and sends it requests, one a line, on its
// standard input (see support/helprequest.h). It answers each with a line on its
// standard output: "shown <object path>" for the topic it shows, or "message <text>".
// It ends at "quit" and when its input closes, which happens when Kestrun ends in any
// way; closing the window alone keeps it for the next request.
#include "helpviewer/requestreader.h"
#include "helpviewer/helpviewer.h"
#include "helpviewer/helpwindowsystem.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // No display name: the window's title stays exactly "Kestrun Help".
    QApplication::setApplicationName(QStringLiteral("kestrun-help"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRUN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrun"));
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList arguments = QApplication::arguments();
    HelpWindowSystem help(arguments.value(1));
    QTextStream answers(stdout);

    RequestReader reader(fileno(stdin));
    QObject::connect(&reader, &RequestReader::inputClosed, &app, &QApplication::quit);
    QObject::connect(&reader, &RequestReader::requested, &app, [&](const HelpRequest &request) {
        switch (request.kind) {
        case HelpRequest::Kind::Contents:
            help.showContents();
            break;
        case HelpRequest::Kind::DefaultTopic:
            help.showDefaultTopic();
            break;
        case HelpRequest::Kind::Context:
            help.showContext(request.context);
            break;
        case HelpRequest::Kind::Quit:
            QApplication::quit();
            return;
        }
        const HelpViewer *viewer = help.viewer();
        if (!viewer->currentTopic().isEmpty())
            answers << "shown " << viewer->currentTopic() << Qt::endl;
        else
            answers << "message " << viewer->message().simplified() << Qt::endl;
    });
    return app.exec();
}
