// SPDX-License-Identifier: MIT
// Replays the help file fuzzer's corpus (sound files, and the inputs that once crashed,
// hung or exhausted the help window) through the fuzzer's own checks, so that every one
// keeps passing in the ordinary test run.
#include "fuzz/helpcheck.h"

#include <QDir>
#include <QFile>
#include <QTest>

#ifndef KESTRUN_HELP_CORPUS
#error "KESTRUN_HELP_CORPUS must name the help file fuzzer's corpus folder"
#endif

class TestHelpFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void input_data()
    {
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(KESTRUN_HELP_CORPUS));
        const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
        QVERIFY2(names.size() >= 10, KESTRUN_HELP_CORPUS);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << corpus.filePath(name);
    }

    void input()
    {
        QFETCH(QString, path);
        const auto fileFailure = kestrun::helpcheck::helpFileFailure(path);
        QVERIFY2(!fileFailure, fileFailure ? fileFailure->c_str() : "");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto textFailure = kestrun::helpcheck::sitemapTextFailure(file.readAll());
        QVERIFY2(!textFailure, textFailure ? textFailure->c_str() : "");
    }
};

QTEST_APPLESS_MAIN(TestHelpFuzzCorpus)
#include "tst_helpfuzzcorpus.moc"
