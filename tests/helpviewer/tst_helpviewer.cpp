// SPDX-License-Identifier: MIT
// The help window as the user drives it: the contents tree, topics, links, history, keys, and
// files it cannot read; and the user's guide itself: every contents entry and link resolves.
#include "helpviewer/chmfile.h"
#include "helpviewer/chmtextbrowser.h"
#include "helpviewer/helpwindowsystem.h"
#include "helpviewer/helpviewer.h"

#include "samplehelp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Parent folders are created first. The function returns true only if the whole content was
// written.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Compiles a project with chmcmd; returns the compiled file's path, empty on failure.
QString compileHelp(const QString &chmcmd, const QString &project, const QString &outputDir, const QString &name)
{
    // chmcmd runs in outputDir, so the compiled file lands there.
    QProcess process;
    process.setWorkingDirectory(outputDir);
    process.start(chmcmd, {project});
    // Waits up to 60,000 ms; a compile that takes longer counts as a failure.
    if (!process.waitForFinished(60000))
        return {};
    const QString compiled = QDir(outputDir).filePath(name);
    // Success is judged by whether the expected file exists, not by the exit code.
    return QFileInfo::exists(compiled) ? compiled : QString();
}

// The contents tree as indented "caption" lines, two blanks per level.
QStringList treeLines(const QTreeWidgetItem *item, int depth = 0)
{
    // Captions come from column 0, each parent before its children.
    QStringList lines;
    for (int i = 0; i < item->childCount(); ++i) {
        lines.append(QString(depth * 2, u' ') + item->child(i)->text(0));
        lines.append(treeLines(item->child(i), depth + 1));
    }
    return lines;
}

// Every link of the document shown, as written in the topic.
QStringList linksOf(const QTextDocument *document)
{
    // Walks every fragment of every block. Anchors without an href, such as a named target, are
    // skipped, and duplicates are dropped, keeping the order of first appearance.
    QStringList links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty() && !links.contains(format.anchorHref()))
                links.append(format.anchorHref());
        }
    }
    return links;
}

QTreeWidgetItem *findEntry(QTreeWidget *tree, const QString &caption)
{
    // Searches every level, matching the caption exactly, and returns nullptr when nothing
    // matches.
    const auto items = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

// Clicks the link with the given text in the topic shown, as the user would.
bool clickLink(ChmTextBrowser *browser, const QString &text)
{
    // Returns false when the text is not in the topic shown.
    const QTextCursor found = browser->document()->find(text);
    if (found.isNull())
        return false;
    QTextCursor inside = found;
    // The click aims at the caret position halfway through the match, so it lands inside the link
    // rather than on its edge. The widget must already be shown and laid out for cursorRect to
    // match the screen.
    inside.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    const QPoint at = browser->cursorRect(inside).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    return true;
}

void clickToolButton(HelpViewer *viewer, QAction *action)
{
    // The toolbar is found by its object name. A failed QVERIFY here returns only from this
    // helper; the test still records the failure.
    auto *bar = viewer->findChild<QToolBar *>(QStringLiteral("HelpToolBar"));
    QWidget *button = bar ? bar->widgetForAction(action) : nullptr;
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();


    void contentsTreeFollowsTheSitemap();
    void contentsCallShowsTreeAndDefaultTopic();
    void defaultTopicComesFromTheSystemData();
    void defaultTopicFallsBackToFirstContentsEntry();
    void contextNumberOpensItsTopic_data();
    void contextNumberOpensItsTopic();
    void linkIsFollowedAndImagesLoad();
    void backAndForwardRetraceTheTopics();
    void linksStayInTheFileOrGoToTheDesktop_data();
    void linksStayInTheFileOrGoToTheDesktop();
    void arrowKeysInContentsShowTopics();
    void unreadableFileIsShownPlainly_data();
    void unreadableFileIsShownPlainly();
    void secondRequestReusesTheWindow();
    void usersGuideContentsAndLinksResolve();

private:
    // Set only after both sample files are compiled; REQUIRE_COMPILED_HELP skips each test while
    // it is false.
    bool m_compiled = false;
    QTemporaryDir m_dir;
    QString m_sample;
    QString m_sampleWithoutDefault;
    // Empty when chmcmd is not on the PATH.
    QString m_chmcmd;
};

// Skips the test, rather than failing it, when the sample could not be built. The do-while lets
// the macro be used like a single statement.
#define REQUIRE_COMPILED_HELP()                                                                       \
    do {                                                                                              \
        if (!m_compiled)                                                                              \
            QSKIP("chmcmd (package fp-utils) is needed to compile the sample help file");             \
    } while (false)

void TestHelpViewer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_chmcmd = QStandardPaths::findExecutable(QStringLiteral("chmcmd"));
    // Without chmcmd, the method returns with m_compiled still false, so the tests that need the
    // sample are skipped instead of failing.
    if (m_chmcmd.isEmpty())
        return;
    const QDir source(m_dir.filePath(QStringLiteral("source")));
    QVERIFY(writeFile(source.filePath(QStringLiteral("sample.hhp")), kProject));
    QVERIFY(writeFile(source.filePath(QStringLiteral("nodefault.hhp")), kProjectWithoutDefault));
    QVERIFY(writeFile(source.filePath(QStringLiteral("toc.hhc")), kContents));
    QVERIFY(writeFile(source.filePath(QStringLiteral("start.html")), kStart));
    QVERIFY(writeFile(source.filePath(QStringLiteral("guide/second.html")), kSecond));
    QVERIFY(writeFile(source.filePath(QStringLiteral("third.html")), kThird));
    // An 8 by 8 picture, the same size the second topic's img tag gives and that
    // linkIsFollowedAndImagesLoad later checks.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(source.filePath(QStringLiteral("pic.png"))));

    // Both projects compile into one output folder, separate from the sources.
    const QString output = m_dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(output));
    m_sample = compileHelp(m_chmcmd, source.filePath(QStringLiteral("sample.hhp")), output, QStringLiteral("sample.chm"));
    m_sampleWithoutDefault = compileHelp(m_chmcmd, source.filePath(QStringLiteral("nodefault.hhp")), output,
                                         QStringLiteral("nodefault.chm"));
    QVERIFY2(!m_sample.isEmpty() && !m_sampleWithoutDefault.isEmpty(), "chmcmd wrote no help file");
    m_compiled = true;
}

void TestHelpViewer::cleanup()
{
    // Runs after every test, so a dialog left open by one test is reported there and not blamed on
    // the next.
    QVERIFY2(!QApplication::activeModalWidget(), "a modal dialog was left open");
}

void TestHelpViewer::contentsTreeFollowsTheSitemap()
{
    REQUIRE_COMPILED_HELP();
    HelpViewer viewer;
    QVERIFY(viewer.openHelpFile(m_sample));
    QCOMPARE(treeLines(viewer.contentsTree()->invisibleRootItem()),
             (QStringList{QStringLiteral("Start"), QStringLiteral("Guide"), QStringLiteral("  Second page"),
                          QStringLiteral("  Third & last")}));
    QVERIFY(viewer.message().isEmpty());
}

void TestHelpViewer::contentsCallShowsTreeAndDefaultTopic()
{
    REQUIRE_COMPILED_HELP();
    // The sample's default topic, third.html, is not its first contents entry, so the checks below
    // show that the system data was used and that the tree selects the matching entry.
    HelpWindowSystem help(m_sample);
    help.showContents();
    HelpViewer *viewer = help.viewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->contentsTree()->isVisible());
    QCOMPARE(viewer->currentTopic(), QStringLiteral("/third.html"));
    QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Third topic")));
    QVERIFY(viewer->contentsTree()->currentItem());
    QCOMPARE(viewer->contentsTree()->currentItem()->text(0), QStringLiteral("Third & last"));

    // A second contents call keeps the topic the user went to.
    viewer->showTopic(QStringLiteral("start.html"));
    help.showContents();
    QCOMPARE(viewer->currentTopic(), QStringLiteral("/start.html"));
}

void TestHelpViewer::defaultTopicComesFromTheSystemData()
{
    REQUIRE_COMPILED_HELP();
    HelpWindowSystem help(m_sample);
    // 7 maps to IDH_SECOND through the project's [MAP] and [ALIAS] sections.
    help.showContext(7);
    QCOMPARE(help.viewer()->currentTopic(), QStringLiteral("/guide/second.html"));
    // The default-topic call moves away from the topic shown.
    help.showDefaultTopic();
    QCOMPARE(help.viewer()->currentTopic(), QStringLiteral("/third.html"));
    // The title is fixed, not the file's own "Sample Help".
    QCOMPARE(help.viewer()->windowTitle(), QStringLiteral("Kestrun Help"));
}

void TestHelpViewer::defaultTopicFallsBackToFirstContentsEntry()
{
    REQUIRE_COMPILED_HELP();
    // This project has no Default topic, so the first contents entry that has a topic, start.html,
    // is shown.
    HelpWindowSystem help(m_sampleWithoutDefault);
    help.showDefaultTopic();
    QCOMPARE(help.viewer()->currentTopic(), QStringLiteral("/start.html"));
}

void TestHelpViewer::contextNumberOpensItsTopic_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("message");

    // 7 and 42 come from the [MAP] section. Any number the map lacks, 0 and negative numbers
    // included, leaves no topic and gives a message naming the number.
    QTest::newRow("topic in a subfolder") << 7 << QStringLiteral("/guide/second.html") << QString();
    QTest::newRow("topic at the top") << 42 << QStringLiteral("/third.html") << QString();
    QTest::newRow("number the file lacks")
        << 99 << QString() << QStringLiteral("The help file has no topic for context number 99.");
    QTest::newRow("no context") << 0 << QString() << QStringLiteral("The help file has no topic for context number 0.");
    QTest::newRow("negative") << -1 << QString() << QStringLiteral("The help file has no topic for context number -1.");
}

void TestHelpViewer::contextNumberOpensItsTopic()
{
    REQUIRE_COMPILED_HELP();
    QFETCH(int, context);
    QFETCH(QString, topic);
    QFETCH(QString, message);

    HelpWindowSystem help(m_sample);
    help.showContext(context);
    QCOMPARE(help.viewer()->currentTopic(), topic);
    QCOMPARE(help.viewer()->message(), message);
}

void TestHelpViewer::linkIsFollowedAndImagesLoad()
{
    REQUIRE_COMPILED_HELP();
    HelpViewer viewer;
    viewer.openHelpFile(m_sample);
    // The window must be exposed before clickLink, so that cursor rectangles and clicks match
    // painted positions.
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.showTopic(QStringLiteral("start.html")));

    QVERIFY(clickLink(viewer.browser(), QStringLiteral("Go to the second page")));
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/guide/second.html"));
    QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("Second topic")));
    QCOMPARE(viewer.contentsTree()->currentItem()->text(0), QStringLiteral("Second page"));

    // The picture "../pic.png" of the topic in guide/ comes from the file's top folder.
    const QVariant picture =
        viewer.browser()->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("../pic.png")));
    // The document keeps a picture it has drawn as a pixmap.
    QSize pictureSize;
    // The resource may be stored as a pixmap, an image or raw bytes; each form is reduced to a
    // size.
    if (picture.userType() == QMetaType::QPixmap)
        pictureSize = picture.value<QPixmap>().size();
    else if (picture.userType() == QMetaType::QImage)
        pictureSize = picture.value<QImage>().size();
    else
        pictureSize = QImage::fromData(picture.toByteArray()).size();
    QCOMPARE(pictureSize, QSize(8, 8));

    QVERIFY(clickLink(viewer.browser(), QStringLiteral("Back to the start")));
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/start.html"));
}

void TestHelpViewer::backAndForwardRetraceTheTopics()
{
    REQUIRE_COMPILED_HELP();
    HelpViewer viewer;
    viewer.openHelpFile(m_sample);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // History is built as start.html, then guide/second.html by a link, then third.html by context
    // 42.
    viewer.showTopic(QStringLiteral("start.html"));
    // On the first topic there is nothing to go back to.
    QVERIFY(!viewer.backAction()->isEnabled());
    QVERIFY(clickLink(viewer.browser(), QStringLiteral("Go to the second page")));
    viewer.showContext(42);
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/third.html"));

    clickToolButton(&viewer, viewer.backAction());
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/guide/second.html"));
    QVERIFY(viewer.forwardAction()->isEnabled());
    clickToolButton(&viewer, viewer.backAction());
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/start.html"));
    QVERIFY(!viewer.backAction()->isEnabled());

    clickToolButton(&viewer, viewer.forwardAction());
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/guide/second.html"));
    // Alt+Right, as well as the button.
    viewer.activateWindow();
    QTest::keyClick(viewer.browser(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/third.html"));
    QVERIFY(!viewer.forwardAction()->isEnabled());

    // Back from a message returns to the topic shown before it.
    viewer.showContext(99);
    QVERIFY(!viewer.message().isEmpty());
    clickToolButton(&viewer, viewer.backAction());
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/guide/second.html"));
}

void TestHelpViewer::linksStayInTheFileOrGoToTheDesktop_data()
{
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QList<QUrl>>("opened");

    // Only the web link reaches the opener. The ms-its link is resolved inside the file to
    // third.html, and #end stays on start.html.
    QTest::newRow("web page") << QStringLiteral("Visit the web page") << QStringLiteral("/start.html")
                              << QList<QUrl>{QUrl(QStringLiteral("http://www.kestrun.example/"))};
    QTest::newRow("link written for the Windows viewer")
        << QStringLiteral("Open the third page") << QStringLiteral("/third.html") << QList<QUrl>();
    QTest::newRow("place in the same topic") << QStringLiteral("Jump to the end") << QStringLiteral("/start.html")
                                             << QList<QUrl>();
}

void TestHelpViewer::linksStayInTheFileOrGoToTheDesktop()
{
    REQUIRE_COMPILED_HELP();
    QFETCH(QString, linkText);
    QFETCH(QString, topic);
    QFETCH(QList<QUrl>, opened);

    HelpViewer viewer;
    QList<QUrl> desktop;
    // Records the URLs instead of handing them to the desktop, and reports success.
    viewer.setLinkOpener([&desktop](const QUrl &url) {
        desktop.append(url);
        return true;
    });
    viewer.openHelpFile(m_sample);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.showTopic(QStringLiteral("start.html"));
    QVERIFY(clickLink(viewer.browser(), linkText));
    QCOMPARE(desktop, opened);
    QCOMPARE(viewer.currentTopic(), topic);
    QVERIFY(viewer.message().isEmpty());
}

void TestHelpViewer::arrowKeysInContentsShowTopics()
{
    REQUIRE_COMPILED_HELP();
    HelpViewer viewer;
    viewer.openHelpFile(m_sample);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTreeWidget *tree = viewer.contentsTree();
    tree->setFocus();
    // Selecting an entry is enough to show its topic, without a click.
    tree->setCurrentItem(findEntry(tree, QStringLiteral("Start")));
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/start.html"));

    // Moving onto a heading without a topic leaves the topic shown unchanged.
    QTest::keyClick(tree, Qt::Key_Down); // the heading "Guide" has no topic of its own
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Guide"));
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/start.html"));
    QTest::keyClick(tree, Qt::Key_Right); // unfolds it
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Second page"));
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/guide/second.html"));
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(viewer.currentTopic(), QStringLiteral("/third.html"));
}

void TestHelpViewer::unreadableFileIsShownPlainly_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");

    // A null QByteArray means no file is written. The empty-file row uses QByteArray(""), which is
    // not null, so a zero-byte file is written.
    QTest::newRow("missing file") << QStringLiteral("missing.chm") << QByteArray();
    QTest::newRow("not a help file") << QStringLiteral("garbage.chm") << QByteArray("This is no compiled help file.");
    QTest::newRow("empty file") << QStringLiteral("empty.chm") << QByteArray("");
}

void TestHelpViewer::unreadableFileIsShownPlainly()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);

    const QString path = m_dir.filePath(fileName);
    if (!content.isNull())
        QVERIFY(writeFile(path, content));
    HelpWindowSystem help(path);
    help.showContents();
    HelpViewer *viewer = help.viewer();
    QVERIFY(viewer && viewer->isVisible());
    // The path in the message uses the platform's native separators.
    QCOMPARE(viewer->message(),
             QStringLiteral("The help file %1 could not be opened.").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(viewer->contentsTree()->topLevelItemCount(), 0);
    QVERIFY(viewer->currentTopic().isEmpty());
    // The other calls say the same and open no box.
    help.showDefaultTopic();
    help.showContext(42);
    QVERIFY(viewer->message().contains(QStringLiteral("could not be opened")));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHelpViewer::secondRequestReusesTheWindow()
{
    REQUIRE_COMPILED_HELP();
    // Counts the top-level widgets that are HelpViewers, so a second window would show up here.
    const auto viewerCount = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<HelpViewer *>(widget) != nullptr;
        return count;
    };
    QWidget mainWindow;
    mainWindow.show();
    HelpWindowSystem help(m_sample);
    help.showContents();
    HelpViewer *first = help.viewer();
    QVERIFY(first->isWindow());
    // The window has no parent, and WA_QuitOnClose is off, so closing it does not end the
    // application.
    QVERIFY(!first->parentWidget());
    QVERIFY(!first->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(mainWindow.isVisible()); // the help window stands beside the main window

    first->showTopic(QStringLiteral("start.html"));
    // Closing only hides the window; the next request shows the same object again on the default
    // topic.
    first->close();
    QVERIFY(!first->isVisible());
    help.showDefaultTopic();
    QCOMPARE(help.viewer(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->currentTopic(), QStringLiteral("/third.html"));
    help.showContext(7);
    QCOMPARE(help.viewer(), first);
    QCOMPARE(viewerCount(), 1);
    // The earlier topics stay in its history.
    QVERIFY(first->backAction()->isEnabled());
}

// The user's guide of the program: every contents entry, the default topic, every
// context number and every link inside a topic lead to a topic the file holds.
void TestHelpViewer::usersGuideContentsAndLinksResolve()
{
    REQUIRE_COMPILED_HELP();
    // The guide's project is found relative to this source file's path at build time, so the test
    // skips when the sources are not beside it.
    const QString project = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../docs/help/kestrun.hhp"));
    if (!QFileInfo::exists(project))
        QSKIP("the sources of the user's guide are not beside the tests");
    const QString output = m_dir.filePath(QStringLiteral("guide"));
    QVERIFY(QDir().mkpath(output));
    const QString compiled = compileHelp(m_chmcmd, project, output, QStringLiteral("kestrun.chm"));
    QVERIFY2(!compiled.isEmpty(), "chmcmd wrote no kestrun.chm");

    const auto file = ChmFile::open(compiled);
    QVERIFY(file);
    QCOMPARE(file->defaultTopic(), QStringLiteral("/index.html"));
    QCOMPARE(file->title(), QStringLiteral("Kestrun Help"));
    // Checks the nine context numbers 1000, 1010, and so on up to 1080.
    for (quint32 context = 1000; context <= 1080; context += 10)
        QVERIFY2(file->topicForContext(context), qPrintable(QString::number(context)));

    HelpViewer viewer;
    QVERIFY(viewer.openHelpFile(compiled));
    QVERIFY(viewer.contentsTree()->topLevelItemCount() > 0);
    QStringList topics;
    for (QTreeWidgetItemIterator it(viewer.contentsTree()); *it; ++it) {
        // Each tree item keeps its topic reference under Qt::UserRole; headings have none and are
        // skipped.
        const QString reference = (*it)->data(0, Qt::UserRole).toString();
        if (reference.isEmpty())
            continue;
        QVERIFY2(file->contains(ChmFile::objectPathOf(reference)), qPrintable(reference));
        topics.append(ChmFile::objectPathOf(reference));
    }
    // Every topic of the file is reachable from the contents.
    for (const QString &object : file->objectPaths()) {
        if (object.endsWith(QLatin1String(".html")))
            QVERIFY2(topics.contains(object), qPrintable(object));
    }
    for (const QString &topic : std::as_const(topics)) {
        QVERIFY(viewer.showTopic(topic));
        QVERIFY2(!viewer.browser()->toPlainText().trimmed().isEmpty(), qPrintable(topic));
        // Links are resolved against the topic's own URL, so relative links from subfolders work.
        // Topic URLs must name objects in the file, and every other link must be http.
        const QUrl base = viewer.browser()->source();
        for (const QString &href : linksOf(viewer.browser()->document())) {
            const QUrl target = base.resolved(QUrl(href));
            if (ChmTextBrowser::isTopicUrl(target))
                QVERIFY2(file->contains(target.path()), qPrintable(topic + QLatin1String(" -> ") + href));
            else
                QCOMPARE(target.scheme(), QStringLiteral("http"));
        }
    }
}

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
