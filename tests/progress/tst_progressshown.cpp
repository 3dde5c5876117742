// SPDX-License-Identifier: MIT
// How the Progress window shows what it holds: field joints and joint counts worked out
// from a KP shown to a tenth as the main window shows them (stored and exported exact),
// the dates and times of a right-to-left region read as its readers read them with derived
// numbers drawn in a face that has their decimal separator, and a first size that shows
// the table.

#include "progressfixture.h"

#include "support/systemregionalsettings.h"
#include "tests/widgets/visualorder.h"
#include "ui/progress/progressdelegate.h"
#include "ui/progress/progresssummary.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

class TestProgressShown : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void workedOutJointsToATenth_data();
    void workedOutJointsToATenth();
    void rightToLeftRegion();
    void firstSizeShowsTheTable();

private:
    // A new entry with its KP typed (Insert opens the KP's editor).
    void addKp(const QString &kp)
    {
        f->entriesView()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f->entriesView(), Qt::Key_Insert);
        QTest::keyClicks(ProgressFixture::focus(), kp);
        ProgressFixture::pressEnter();
    }

    std::unique_ptr<ProgressFixture> f;
};

void TestProgressShown::cleanup()
{
    if (f)
        QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(QLatin1Char('\n'))));
    QVERIFY(ProgressFixture::noModalLeft());
    f.reset();
}

void TestProgressShown::workedOutJointsToATenth_data()
{
    QTest::addColumn<double>("pipeLength");
    QTest::addColumn<double>("startKp");
    QTest::addColumn<QString>("typedKp");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QString>("fieldJoint"); // shown
    QTest::addColumn<QString>("joints");     // shown
    QTest::addColumn<QByteArray>("exported"); // the entry's line in the CSV file, to the nano-joint
    // 900 m of 12.2 m joints: 73.77049180327869 joints, to field joint 74.77049180327869.
    QTest::newRow("12.2 m joints, KP rising") << 12.2 << 10.0 << "10.9" << "." << "74.8" << "73.8"
                                              << QByteArray("2024-05-01,18:00,10.9,74.770491803,73.770491803,");
    // 600 m of 12 m joints, the KP falling: 50.000000000000142 joints in binary.
    QTest::newRow("12 m joints, KP falling, decimal comma")
        << 12.0 << 50.0 << "49,4" << "," << "51,0" << "50,0"
        << QByteArray("2024-05-01,18:00,49.4,51,50,");
}

void TestProgressShown::workedOutJointsToATenth()
{
    QFETCH(double, pipeLength);
    QFETCH(double, startKp);
    QFETCH(QString, typedKp);
    QFETCH(QString, decimalSeparator);
    QFETCH(QString, fieldJoint);
    QFETCH(QString, joints);
    QFETCH(QByteArray, exported);
    f = std::make_unique<ProgressFixture>();
    f->settings.decimalSeparator = decimalSeparator.toStdString();
    kestrun::CrewStart start = crewStart(startKp > 40 ? kestrun::LayingDirection::Decreasing
                                                      : kestrun::LayingDirection::Increasing);
    start.kp = startKp;
    start.fieldJoint = 1;
    start.pipeLength = pipeLength;
    QVERIFY(f->start(start));
    addKp(typedKp);
    QCOMPARE(f->session->entries().size(), 1u);

    QCOMPARE(f->shown(0, EntryTableModel::FieldJoint), fieldJoint);
    QCOMPARE(f->shown(0, EntryTableModel::Joints), joints);
    QVERIFY2(f->window->summary()->latestText().endsWith(QStringLiteral("field joint ") + fieldJoint),
             qPrintable(f->window->summary()->latestText()));
    // Exported as the file's form writes it, every position filled: not to a tenth.
    const QByteArray csv = QByteArray::fromStdString(f->session->entriesCsv());
    QVERIFY2(csv.contains(exported), csv.constData());

    // A field joint typed shows as typed.
    ProgressFixture::enter(f->entriesView(), 0, EntryTableModel::FieldJoint, QStringLiteral("75"));
    QCOMPARE(f->shown(0, EntryTableModel::FieldJoint), QStringLiteral("75"));
    QVERIFY(f->window->summary()->latestText().endsWith(QStringLiteral("field joint 75")));
}

void TestProgressShown::rightToLeftRegion()
{
    f = std::make_unique<ProgressFixture>();
    f->settings = regionalSettingsFromLocale(QLocale(QStringLiteral("ar_EG")));
    QVERIFY(f->settings.rightToLeft);
    QVERIFY(f->start());
    f->addJoints(QStringLiteral("40"));
    QCOMPARE(f->session->entries().size(), 1u);

    // 1 May 2024 reads from the right within the table's left-to-right line.
    QCOMPARE(visualorder::visualOrder(f->shown(0, EntryTableModel::Date)), QStringLiteral("2024/5/1"));
    QCOMPARE(visualorder::visualOrder(f->shown(0, EntryTableModel::Time)), QStringLiteral("18:00"));
    // The editor gets the text to read back, without the marks of direction, and lays it
    // out from the right.
    QVERIFY(!f->cell(0, EntryTableModel::Date, Qt::EditRole).toString().contains(QChar(0x2067)));
    QTableView *view = f->entriesView();
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(f->entries()->index(0, EntryTableModel::Date));
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(ProgressFixture::focus());
    QVERIFY(editor);
    QCOMPARE(editor->layoutDirection(), Qt::RightToLeft);
    QTest::keyClick(editor, Qt::Key_Escape);

    // The summary's moments too: the latest entry's, and the rate's start.
    const QString latest = f->window->summary()->latestText();
    const QString seen = visualorder::visualOrder(latest, visualorder::documentDirection(latest));
    QVERIFY2(seen.startsWith(QStringLiteral("Latestentry18:002024/5/1:KP")), qPrintable(seen));

    // The derived KP, in italics where the face shows the Arabic decimal separator, else
    // upright: every character it holds is drawn.
    const QModelIndex kp = f->entries()->index(0, EntryTableModel::Kp);
    QVERIFY(kp.data(EntryTableModel::DerivedRole).toBool());
    const auto *delegate = qobject_cast<const ProgressDelegate *>(view->itemDelegate());
    QStyleOptionViewItem base;
    base.font = view->font();
    base.palette = view->palette();
    const QStyleOptionViewItem drawn = delegate->drawnOption(base, kp);
    QVERIFY(drawn.text.contains(QChar(0x066B)));
    const QFontMetrics metrics(drawn.font);
    for (const char32_t c : drawn.text.toUcs4())
        QVERIFY2(metrics.inFontUcs4(c), qPrintable(QStringLiteral("U+%1 in %2").arg(uint(c), 4, 16, QLatin1Char('0'))
                                                       .arg(drawn.font.toString())));
}

void TestProgressShown::firstSizeShowsTheTable()
{
    f = std::make_unique<ProgressFixture>();
    // Its owner stands where no side has room for it.
    QWidget owner;
    const QRect area = owner.screen()->availableGeometry();
    owner.setGeometry(area.adjusted(area.width() / 4, area.height() / 4, -area.width() / 4, -area.height() / 4));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    f->session = std::make_unique<ProjectSession>();
    f->session->create(f->projectPath(), crewStart());
    ProgressWindow window(*f->session, ProgressEnvironment{.errorHandler = [this](const QString &m) { f->errors << m; },
                                                           .regionalSettings = f->settings},
                          &owner);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(area.contains(window.frameGeometry()));
    QTableView *view = window.entriesView();
    const QSize room = view->viewport()->size();
    const int rows = ProgressWindow::kFirstRows * view->verticalHeader()->defaultSectionSize();
    const int scrollBar = view->horizontalScrollBar()->isVisible() ? view->horizontalScrollBar()->height() : 0;
    // Every column, and twelve rows, except where the screen has no room for them: then the
    // window takes the screen's whole width or height.
    QVERIFY2(room.width() >= view->horizontalHeader()->length() || window.frameGeometry().width() == area.width(),
             qPrintable(QStringLiteral("%1 < %2").arg(room.width()).arg(view->horizontalHeader()->length())));
    QVERIFY2(room.height() + scrollBar >= rows || window.frameGeometry().height() == area.height(),
             qPrintable(QStringLiteral("%1 < %2").arg(room.height()).arg(rows)));
    QVERIFY(window.width() > area.width() / 2 || window.height() > area.height() / 2);
}

QTEST_MAIN(TestProgressShown)
#include "tst_progressshown.moc"
