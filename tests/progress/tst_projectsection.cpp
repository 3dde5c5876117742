// SPDX-License-Identifier: MIT
// The project of the last session in the settings file: no section for a user who never
// opened one, the path written back as read (UTF-8), and a project that is gone or
// refused reported once and forgotten.

#include "progressfixture.h"

#include "ui/progress/projectsection.h"

class TestProjectSection : public QObject {
    Q_OBJECT

private slots:
    void noProjectNoSection();
    void pathWrittenAfterTheOtherSections();
    void reopened();
    void goneOrRefusedReportedOnce_data();
    void goneOrRefusedReportedOnce();
};

void TestProjectSection::noProjectNoSection()
{
    const IniDocument before = IniDocument::parse("[WorkingTime]\r\nEnabled=1\r\n\r\n");
    IniDocument document = before;
    ProjectSection::read(document).writeTo(document);
    QCOMPARE(document.serialize(), before.serialize());
}

void TestProjectSection::pathWrittenAfterTheOtherSections()
{
    IniDocument document = IniDocument::parse("[Project]\r\nPath=/old.kestrun\r\n\r\n[Chart]\r\nVisible=1\r\n\r\n");
    ProjectSection section = ProjectSection::read(document);
    QCOMPARE(section.path(), QStringLiteral("/old.kestrun"));
    section.setPath(QStringLiteral("/home/site/Strecke Süd 4.kestrun"));
    section.writeTo(document);
    QCOMPARE(document.serialize(), std::string("[Chart]\r\nVisible=1\r\n\r\n"
                                               "[Project]\r\nPath=/home/site/Strecke S\xc3\xbc"
                                               "d 4.kestrun\r\n\r\n"));
    QCOMPARE(ProjectSection::read(document).path(), QStringLiteral("/home/site/Strecke Süd 4.kestrun"));
    // Closed before the end of the session: the section says so.
    section.setPath(QString());
    section.writeTo(document);
    QCOMPARE(document.serialize(), std::string("[Chart]\r\nVisible=1\r\n\r\n[Project]\r\nPath=\r\n\r\n"));
}

void TestProjectSection::reopened()
{
    ProgressFixture f;
    ProjectSession made;
    made.create(f.projectPath(), crewStart());
    made.close();
    ProjectSection section;
    section.setPath(f.projectPath());
    ProjectSession session;
    QVERIFY(reopenLastProject(session, section, [&](const QString &message) { f.errors << message; }));
    QVERIFY(session.isOpen());
    QCOMPARE(session.path(), f.projectPath());
    QCOMPARE(section.path(), f.projectPath());
    QVERIFY(f.errors.isEmpty());
}

void TestProjectSection::goneOrRefusedReportedOnce_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("gone") << QByteArray() << QStringLiteral("there is no such file");
    QTest::newRow("not a project") << QByteArray("Monday: 40 joints\n") << QStringLiteral("not a Kestrun project");
}

void TestProjectSection::goneOrRefusedReportedOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ProgressFixture f;
    if (!bytes.isEmpty())
        QVERIFY(writeBytes(f.projectPath(), bytes));
    IniDocument document;
    ProjectSection section;
    section.setPath(f.projectPath());
    section.writeTo(document);

    ProjectSection read = ProjectSection::read(document);
    ProjectSession session;
    QVERIFY(!reopenLastProject(session, read, [&](const QString &text) { f.errors << text; }));
    QVERIFY(!session.isOpen());
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors[0].startsWith(QStringLiteral("The project of the last session was not opened.")),
             qPrintable(f.errors[0]));
    QVERIFY2(f.errors[0].contains(message), qPrintable(f.errors[0]));
    QVERIFY2(f.errors[0].contains(f.projectPath()), qPrintable(f.errors[0]));
    // Forgotten: the next session starts without a word; the file is left as it was.
    read.writeTo(document);
    QVERIFY(!reopenLastProject(session, read, [&](const QString &text) { f.errors << text; }));
    QCOMPARE(ProjectSection::read(document).path(), QString());
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(bytesOf(f.projectPath()), bytes);
}

QTEST_MAIN(TestProjectSection)
#include "tst_projectsection.moc"
