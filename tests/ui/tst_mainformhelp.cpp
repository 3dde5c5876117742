// SPDX-License-Identifier: MIT
// F1 in the main window with a help window that crashes (as a fault in chmlib made it
// do): the main window stays, keeps the user's unsaved values and saves them at close,
// and the next F1 shows the help again.
#include "mainformfixture.h"
#include "support/helpprocess.h"
#include "tests/support/helpstandin.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#ifndef KESTRUN_HELP_CORPUS
#error "KESTRUN_HELP_CORPUS must name the help file fuzzer's corpus folder"
#endif
#ifndef KESTRUN_HELP_PROGRAM
#error "KESTRUN_HELP_PROGRAM must name the kestrun-help executable"
#endif

class TestMainFormHelp : public QObject {
    Q_OBJECT

private slots:
    void crashOfTheHelpWindowLeavesTheMainWindow();
};

void TestMainFormHelp::crashOfTheHelpWindowLeavesTheMainWindow()
{
    MainFormFixture f;
    // The help window's program crashes at its first request.
    const QString program = writeHelpStandIn(f.dir.path(), QStringLiteral("crashing-help"), kCrashAtFirstRequest,
                                             QStringLiteral(KESTRUN_HELP_PROGRAM));
    QVERIFY(!program.isEmpty());
    HelpProcess help(QStringLiteral(KESTRUN_HELP_CORPUS "/small_help_file.chm"), program);
    QSignalSpy ended(&help, &HelpProcess::ended);
    QSignalSpy answered(&help, &HelpProcess::answered);

    MainFormEnvironment environment{
        [&f](const QString &message) { f.errors << errorBoxText(message); },
        f.settings,
        f.settingsPath(),
        [&f] { return f.now; },
        &help,
        [](const QString &) { return true; },
        [](QWidget *, const QString &) { return QString(); },
    };
    f.form = std::make_unique<MainForm>(std::move(environment));
    f.form->show();
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.retype("EditorRowPipeLength", QStringLiteral("11.75"));
    MainFormFixture::press(Qt::Key_Return);

    MainFormFixture::press(Qt::Key_F1);
    QVERIFY(ended.wait(20000));
    QCOMPARE(ended.first().first().toBool(), true); // the help window crashed
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.form->jobParameters().PipeLength, 11.75);

    MainFormFixture::press(Qt::Key_F1);
    QVERIFY(answered.wait(20000));
    QCOMPARE(answered.first().first().toString(), QStringLiteral("shown /a.html"));

    f.close();
    QFile saved(f.settingsPath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("11.75"));
    QCOMPARE(f.errors, QStringList());
}

QTEST_MAIN(TestMainFormHelp)
#include "tst_mainformhelp.moc"
