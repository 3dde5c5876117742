// SPDX-License-Identifier: MIT
// The second yardstick of the start-up benchmark: the least that a window like Kestrun's
// does before it is shown. A splash screen is shown and painted first, as Kestrun's start
// does (the same size and flags, nothing drawn on it), then a main window with one line
// of text, which brings the system's fonts in as any text does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.setFixedSize(256, 253);
    splash.show();
    splash.repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Beading time per joint")));
    window.setWindowTitle(QStringLiteral("Qt window with text"));
    window.resize(531, 406);
    window.show();
    return app.exec();
}
