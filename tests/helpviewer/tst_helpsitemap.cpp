// SPDX-License-Identifier: MIT
// Reading a help file's contents list, and turning a link into the path of the topic it
// names inside the file.
#include "helpviewer/chmfile.h"
#include "helpviewer/helpsitemap.h"

#include "samplehelp.h"

#include <QTest>

namespace {

// The sitemap as indented "name=local" lines, two blanks per level.
QStringList sitemapLines(const std::vector<HelpSitemapEntry> &entries, int depth = 0)
{
    // Depth first: each entry's line comes before its children's lines. An entry without a topic
    // gives a line ending in "=".
    QStringList lines;
    for (const HelpSitemapEntry &entry : entries) {
        lines.append(QString(depth * 2, u' ') + entry.name + u'=' + entry.local);
        lines.append(sitemapLines(entry.children, depth + 1));
    }
    return lines;
}

} // namespace

class TestHelpSitemap : public QObject {
    Q_OBJECT

private slots:
    void sitemapReadsNestedEntries_data();
    void sitemapReadsNestedEntries();
    void objectPathOfReference_data();
    void objectPathOfReference();
};

void TestHelpSitemap::sitemapReadsNestedEntries_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("expected");

    // The heading "Guide" has no Local, the site properties object adds no entry, and &amp;
    // arrives decoded.
    QTest::newRow("nested lists") << QString::fromLatin1(kContents)
                                  << QStringList{QStringLiteral("Start=start.html"), QStringLiteral("Guide="),
                                                 QStringLiteral("  Second page=guide/second.html"),
                                                 QStringLiteral("  Third & last=third.html")};
    // Tag and attribute names are matched without regard to case, and values may use single quotes
    // or none at all.
    QTest::newRow("lower case, single and bare quotes")
        << QStringLiteral("<ul><li><object type='text/sitemap'><param name=name value='A b'>"
                          "<param name=local value=a.html></object></ul>")
        << QStringList{QStringLiteral("A b=a.html")};
    QTest::newRow("two levels down and back")
        << QStringLiteral("<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"1\"></OBJECT>"
                          "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"1.1\"></OBJECT>"
                          "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"1.1.1\"></OBJECT>"
                          "</UL></UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"2\"></OBJECT></UL>")
        << QStringList{QStringLiteral("1="), QStringLiteral("  1.1="), QStringLiteral("    1.1.1="),
                       QStringLiteral("2=")};
    // Later Name and Local params are ignored, and the fragment stays on the topic.
    QTest::newRow("first Name and Local win, other params ignored")
        << QStringLiteral("<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"One\">"
                          "<param name=\"ImageNumber\" value=\"11\"><param name=\"Name\" value=\"Two\">"
                          "<param name=\"Local\" value=\"one.html#part\"><param name=\"Local\" value=\"two.html\">"
                          "</OBJECT></UL>")
        << QStringList{QStringLiteral("One=one.html#part")};
    // Without a Name param, the entry's name is taken from its Local value.
    QTest::newRow("entry without a name takes its topic")
        << QStringLiteral("<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"x.html\"></OBJECT></UL>")
        << QStringList{QStringLiteral("x.html=x.html")};
    // The commented-out object and the site properties object give no entries. &#38; is decimal
    // for "&" and &#x41; is hex for "A".
    QTest::newRow("comments and other objects skipped")
        << QStringLiteral("<!-- <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"hidden\"></OBJECT> -->"
                          "<OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"props\"></OBJECT>"
                          "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"&lt;b&gt; &#38; &#x41;\">"
                          "</OBJECT></UL>")
        << QStringList{QStringLiteral("<b> & A=")};
    // A list opened straight inside a list, with no entry between, still puts its entry on the top
    // level.
    QTest::newRow("list straight inside a list") << QStringLiteral(
        "<UL><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"a\"></OBJECT></UL></UL>")
                                                 << QStringList{QStringLiteral("a=")};
    // Missing </UL> tags are treated as if the lists were closed at the end of the text.
    QTest::newRow("unclosed lists keep their entries")
        << QStringLiteral("<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"a\"></OBJECT>"
                          "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"b\"></OBJECT>")
        << QStringList{QStringLiteral("a="), QStringLiteral("  b=")};
    // A null string gives an empty tree.
    QTest::newRow("empty") << QString() << QStringList();
}

void TestHelpSitemap::sitemapReadsNestedEntries()
{
    QFETCH(QString, html);
    QFETCH(QStringList, expected);
    QCOMPARE(sitemapLines(parseHelpSitemap(html)), expected);
}

void TestHelpSitemap::objectPathOfReference_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("expected");

    // The result always starts with "/". A fragment or query is dropped, backslashes become
    // slashes, and everything up to "::" is removed.
    QTest::newRow("relative") << QStringLiteral("report.html") << QStringLiteral("/report.html");
    QTest::newRow("absolute") << QStringLiteral("/report.html") << QStringLiteral("/report.html");
    QTest::newRow("fragment dropped") << QStringLiteral("report.html#add") << QStringLiteral("/report.html");
    QTest::newRow("query dropped") << QStringLiteral("/a.html?x=1") << QStringLiteral("/a.html");
    QTest::newRow("backslashes") << QStringLiteral("guide\\second.html") << QStringLiteral("/guide/second.html");
    QTest::newRow("ms-its prefix") << QStringLiteral("ms-its:kestrun.chm::/guide/second.html")
                                   << QStringLiteral("/guide/second.html");
    QTest::newRow("MSITStore prefix") << QStringLiteral("mk:@MSITStore:C:\\x\\kestrun.chm::/a.html#b")
                                      << QStringLiteral("/a.html");
}

void TestHelpSitemap::objectPathOfReference()
{
    QFETCH(QString, reference);
    QFETCH(QString, expected);
    QCOMPARE(ChmFile::objectPathOf(reference), expected);
}

QTEST_GUILESS_MAIN(TestHelpSitemap)
#include "tst_helpsitemap.moc"
