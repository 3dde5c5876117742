// SPDX-License-Identifier: MIT
// The grid's rows as the user meets them: moving between them, hidden rows, scrolling,
// read-only mode, hints, display and edit forms, and values assigned by the program.

#include "tst_verticalgridfixture.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

// Each test function, and each data row of a data-driven one, gets a fresh fixture from init, and
// cleanup checks that nothing is left open before dropping it. No grid state carries from one test
// to the next.
class TestGridRows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void upDownSkipHiddenAndHeadingRows_data();
    void upDownSkipHiddenAndHeadingRows();
    void hidingTheEditedRowAbandonsTheEdit();
    void focusedRowScrolledIntoView();
    void readOnlyGridTakesNoFocus();
    void toolTips_data();
    void toolTips();
    void displayAndEditForms_data();
    void displayAndEditForms();
    void assignValue_data();
    void assignValue();

private:
    // The fixture is owned here. It is rebuilt by init before every test function and data row and
    // released in cleanup.
    std::unique_ptr<GridFixture> f;
};

void TestGridRows::init()
{
    f = std::make_unique<GridFixture>();
    // activate must succeed before a test body runs; if it fails, the current test fails here.
    QVERIFY(f->activate());
}

void TestGridRows::cleanup()
{
    // No test may leave a drop-down or a dialog behind.
    QVERIFY(GridFixture::closeLeftoverPopup());
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

void TestGridRows::upDownSkipHiddenAndHeadingRows_data()
{
    QTest::addColumn<bool>("showHiddenRow");
    QTest::addColumn<QStringList>("order");

    // These are the rows on either side of TargetKp in focus order. CategoryDelay is in the
    // expected order, so Up and Down land on it as on any other row.
    const QStringList before{"PipeLength", "BaselineKp", "TargetFj"};
    const QStringList after{"CategoryDelay", "BaselineDate", "TargetDate", "BaselineTime", "DelayReason"};
    QTest::newRow("hidden row skipped") << false << before + after;
    QTest::newRow("shown row back in its place") << true << before + QStringList{"TargetKp"} + after;
}

void TestGridRows::upDownSkipHiddenAndHeadingRows()
{
    QFETCH(bool, showHiddenRow);
    QFETCH(QStringList, order);

    f->row("TargetKp")->setVisible(showHiddenRow);
    // Focusing the last row and then pressing Home puts focus on the first row, so the walk starts
    // from the top whatever the fixture focused.
    f->focusRow("DelayReason");
    GridFixture::press(Qt::Key_Home);
    QStringList down{f->grid->focusedRow()->objectName()};
    // Down is pressed order.size() times, one more than the moves needed. A name is recorded only
    // when focus changes, so the extra press checks that focus stays on the last row.
    for (int i = 0; i < order.size(); ++i) {
        GridFixture::press(Qt::Key_Down);
        if (f->grid->focusedRow()->objectName() != down.back())
            down << f->grid->focusedRow()->objectName();
    }
    QCOMPARE(down, order);

    // The walk back starts where Down ended. It is reversed below so both walks compare against
    // the same top-down order.
    QStringList up{f->grid->focusedRow()->objectName()};
    for (int i = 0; i < order.size(); ++i) {
        GridFixture::press(Qt::Key_Up);
        if (f->grid->focusedRow()->objectName() != up.back())
            up << f->grid->focusedRow()->objectName();
    }
    std::reverse(up.begin(), up.end());
    QCOMPARE(up, order);

    // A shown row stands between its neighbours; a hidden one takes no space.
    const QRect fj = f->grid->rowRect(f->row("TargetFj"));
    const QRect delay = f->grid->rowRect(f->grid->row(QStringLiteral("CategoryDelay")));
    if (showHiddenRow) {
        const QRect kp = f->grid->rowRect(f->row("TargetKp"));
        // QRect::bottom is top + height - 1, so bottom() + 1 is the first pixel of the next row:
        // neighbouring rows must touch with no gap or overlap.
        QCOMPARE(kp.top(), fj.bottom() + 1);
        QCOMPARE(delay.top(), kp.bottom() + 1);
    } else {
        // A hidden row has a null rect (no width, no height), and CategoryDelay starts right under
        // TargetFj.
        QVERIFY(f->grid->rowRect(f->row("TargetKp")).isNull());
        QCOMPARE(delay.top(), fj.bottom() + 1);
    }
}

void TestGridRows::hidingTheEditedRowAbandonsTheEdit()
{
    // Typing 5 opens the editor on TargetFj with one change entry. Hiding the row must then drop
    // the typed text, keep 80 and move focus to the next visible row, CategoryDelay.
    f->focusRow("TargetFj");
    GridFixture::type(QStringLiteral("5"));
    f->row("TargetFj")->setVisible(false);

    QVERIFY(!f->grid->isEditing());
    QCOMPARE(GridFixture::valueText(f->row("TargetFj")->value()), QStringLiteral("80"));
    QCOMPARE(f->grid->focusedRow(), f->grid->row(QStringLiteral("CategoryDelay")));
    // Only the keystroke's change entry is logged, with no validate or changed entry, so the
    // hidden edit never went through commit.
    QCOMPARE(f->log, QStringList{"change:80"});
}

void TestGridRows::focusedRowScrolledIntoView()
{
    // The window leaves room for about five rows plus a margin, fewer than the grid holds, so the
    // rows must scroll.
    f->window->resize(320, 5 * f->grid->rowHeight() + 60);
    // Wait for the layout to settle on the new size: a viewport of a row or two would leave
    // no room for a heading above the focused row.
    QTRY_VERIFY(f->grid->viewport()->height() < 6 * f->grid->rowHeight()
                && f->grid->viewport()->height() > 3 * f->grid->rowHeight());
    // A positive scroll range proves the rows no longer fit in the viewport.
    QVERIFY(f->grid->verticalScrollBar()->maximum() > 0);

    f->focusRow("PipeLength");
    // End focuses the last row and F2 opens its editor. The row must be wholly inside the
    // viewport, and the editor must sit exactly on the row's value rect.
    GridFixture::press(Qt::Key_End);
    GridFixture::press(Qt::Key_F2);
    const QRect last = f->grid->rowRect(f->row("DelayReason"));
    QVERIFY(f->grid->viewport()->rect().contains(last));
    QCOMPARE(f->grid->activeEditor()->geometry(), f->grid->valueRect(f->row("DelayReason")));

    GridFixture::press(Qt::Key_Escape);
    // After Escape closes the editor, Home must bring focus back to the first row with the scroll
    // bar at its top.
    GridFixture::press(Qt::Key_Home);
    QCOMPARE(f->grid->verticalScrollBar()->value(), 0);
}

void TestGridRows::readOnlyGridTakesNoFocus()
{
    f->focusRow("PipeLength");
    // Turning read-only on while a row is focused must clear the focused row and take focus off
    // the grid.
    f->grid->setReadOnly(true);
    QCOMPARE(f->grid->focusedRow(), nullptr);
    QVERIFY(!f->grid->hasFocus());

    // Focus starts on the other widget, so the click on the value must neither open an editor nor
    // pull focus into the grid.
    f->other->setFocus();
    f->clickValue("PipeLength");
    QVERIFY(!f->grid->isEditing());
    QCOMPARE(f->grid->focusedRow(), nullptr);
    QCOMPARE(QApplication::focusWidget(), f->other);

    // Tab from the other widget must skip the grid. The key click after it goes straight to the
    // grid, bypassing focus, and still opens nothing.
    GridFixture::press(Qt::Key_Tab);
    QVERIFY(!f->grid->hasFocus());
    QTest::keyClick(f->grid, Qt::Key_5);
    QVERIFY(!f->grid->isEditing());
    // The programmatic entry points refuse as well, each returning false.
    QVERIFY(!f->grid->showEditor());
    QVERIFY(!f->grid->setFocusedRow(f->row("PipeLength")));
    // No notification of any kind was raised during the whole test.
    QVERIFY(f->log.isEmpty());
}

void TestGridRows::toolTips_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("onCaption");
    QTest::addColumn<int>("captionWidth");
    QTest::addColumn<QString>("tip");

    // A row's hint shows over its caption, and the value area of the same row gives no tip. A
    // caption without a hint gets a tip only when it is cut off: at width 30 the tip is "Delay
    // Reason", at 132 it fits and there is none.
    QTest::newRow("hint on the caption") << QByteArray("PipeLength") << true << 132
                                         << "Length of a linepipe section in metres";
    QTest::newRow("nothing over the value") << QByteArray("PipeLength") << false << 132 << "";
    QTest::newRow("caption without hint that fits") << QByteArray("DelayReason") << true << 132 << "";
    QTest::newRow("caption without hint cut off") << QByteArray("DelayReason") << true << 30 << "Delay Reason";
    QTest::newRow("category row") << QByteArray("CategoryDelay") << true << 132
                                  << "Delay - any delay you may anticipate";
}

void TestGridRows::toolTips()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, onCaption);
    QFETCH(int, captionWidth);
    QFETCH(QString, tip);

    f->grid->setCaptionWidth(captionWidth);
    GridRow *r = f->grid->row(QString::fromLatin1(row));
    // The centre of the caption or value rect is used both for the direct query and for the help
    // event below.
    const QPoint pos = onCaption ? f->grid->captionRect(r).center() : f->grid->valueRect(r).center();
    QCOMPARE(f->grid->toolTipAt(pos), tip);

    // The same point is sent as a real tool-tip help event to the viewport, with its global
    // position mapped from the viewport, to check that the tip actually appears.
    QHelpEvent help(QEvent::ToolTip, pos, f->grid->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(f->grid->viewport(), &help);
    if (tip.isEmpty())
        QVERIFY(!QToolTip::isVisible());
    else
        QTRY_COMPARE(QToolTip::text(), tip);
    // The tip is hidden so that one data row's tip cannot satisfy the next.
    QToolTip::hideText();
}

void TestGridRows::displayAndEditForms_data()
{
    QTest::addColumn<EditorKind>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("keepsTime");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("edit");

    // The lambda wraps a day count as DateTimeValue. Its fraction is the time of day, so 0.375 of
    // a day is 9 hours (09:00:00) and 0.875 is 21 hours (9:00:00 PM).
    auto days = [](double d) { return QVariant::fromValue(DateTimeValue{d}); };
    // display is what the row shows at rest and edit is what the editor opens with. The pattern
    // applies only to display, so 12.5 under "0.000 m" shows "12.500 m" but edits as "12.5".
    QTest::newRow("pattern with unit") << EditorKind::Calculator << "0.000 m" << false << false << QVariant(12.5)
                                       << "12.500 m" << "12.5";
    QTest::newRow("decimal comma") << EditorKind::Calculator << "0.000 m" << false << true << QVariant(12.5)
                                   << "12,500 m" << "12,5";
    QTest::newRow("no pattern: general form") << EditorKind::Calculator << "" << false << false << QVariant(80.25)
                                              << "80.25" << "80.25";
    // 1.25 to one decimal becomes 1.3, not the 1.2 of round-half-to-even. The edit form keeps
    // every digit, under the comma as well.
    QTest::newRow("rounded half away from zero") << EditorKind::NumberDisplay << "0.0 days" << false << true
                                                 << QVariant(1.25) << "1,3 days" << "1,25";
    // -0.04 rounds to 0.0, shown without a minus sign, while the edit form keeps -0.04.
    QTest::newRow("rounded to zero shows no minus") << EditorKind::NumberDisplay << "0.0" << false << false
                                                    << QVariant(-0.04) << "0.0" << "-0.04";
    QTest::newRow("no value shows nothing") << EditorKind::Calculator << "0.000 m" << false << false << QVariant()
                                            << "" << "";
    QTest::newRow("date only") << EditorKind::Date << "" << false << false << days(38718.5) << "1/1/2006"
                               << "1/1/2006";
    // With keepsTime a Date row shows the time of a fractional value. A whole day count has no
    // time to show, so only the date appears.
    QTest::newRow("date keeping its time") << EditorKind::Date << "" << true << false << days(38719.875)
                                           << "1/2/2006 9:00:00 PM" << "1/2/2006 9:00:00 PM";
    QTest::newRow("date keeping time, none there") << EditorKind::Date << "" << true << false << days(38719)
                                                   << "1/2/2006" << "1/2/2006";
    // The display kinds split one value: DateDisplay shows only its date part, and TimeDisplay
    // only its time in 24-hour form.
    QTest::newRow("prediction date") << EditorKind::DateDisplay << "" << false << false << days(38719.875)
                                     << "1/2/2006" << "1/2/2006";
    QTest::newRow("prediction time, 24-hour") << EditorKind::TimeDisplay << "" << false << false << days(38719.875)
                                              << "21:00:00" << "21:00:00";
    QTest::newRow("time row") << EditorKind::Time << "" << false << false << days(0.375) << "09:00:00"
                              << "09:00:00";
}

void TestGridRows::displayAndEditForms()
{
    QFETCH(EditorKind, kind);
    QFETCH(QString, format);
    QFETCH(bool, keepsTime);
    QFETCH(bool, decimalComma);
    QFETCH(QVariant, value);
    QFETCH(QString, display);
    QFETCH(QString, edit);

    // Each data row builds its own grid outside the fixture, with the regional settings applied
    // before the row is added, so none of the fixture's handlers run.
    kestrun::RegionalSettings settings;
    if (decimalComma)
        settings.decimalSeparator = ",";
    VerticalGrid grid;
    grid.setRegionalSettings(settings);
    GridEditorRow *row = grid.addEditorRow(QStringLiteral("Row"), QStringLiteral("Row"), QString(), kind);
    row->setDisplayFormat(format);
    row->setKeepsTimeOfDay(keepsTime);
    row->setValue(value);
    QCOMPARE(row->displayText(), display);
    QCOMPARE(row->editText(), edit);
}

void TestGridRows::assignValue_data()
{
    QTest::addColumn<EditorKind>("kind");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("isDateTime");

    const QVariant days = QVariant::fromValue(DateTimeValue{38719.875});
    // Every row starts at 1 (the text "1" on text rows), so a refused input leaves "1" behind.
    // Under the decimal comma, "12,5" reads as 12.5, while "12.5" cannot be read and is refused.
    QTest::newRow("int into a number row") << EditorKind::Calculator << QVariant(5) << true << "5" << false;
    QTest::newRow("text under decimal comma") << EditorKind::Calculator << QVariant("12,5") << true << "12.5" << false;
    QTest::newRow("unreadable text keeps the value") << EditorKind::Calculator << QVariant("12.5") << false << "1"
                                                     << false;
    // A date-time put into a number row becomes its plain day count and loses the DateTimeValue
    // type.
    QTest::newRow("date-time into a number row") << EditorKind::NumberDisplay << days << true << "38719.875" << false;
    // A time row stores input as DateTimeValue. A number is taken as a day count, and "21:00:00"
    // becomes 21 / 24 = 0.875.
    QTest::newRow("number into a time row") << EditorKind::Time << QVariant(0.375) << true << "0.375" << true;
    QTest::newRow("time text into a time row") << EditorKind::Time << QVariant("21:00:00") << true << "0.875" << true;
    QTest::newRow("date text into a date row") << EditorKind::Date << QVariant("1/2/2006") << true << "38719" << true;
    // A number put into a text row is written with the comma separator, so 2.5 becomes "2,5". A
    // date-time is refused.
    QTest::newRow("number into a text row") << EditorKind::Text << QVariant(2.5) << true << "2,5" << false;
    QTest::newRow("date-time into a text row refused") << EditorKind::Text << days << false << "1" << false;
}

void TestGridRows::assignValue()
{
    QFETCH(EditorKind, kind);
    QFETCH(QVariant, input);
    QFETCH(bool, taken);
    QFETCH(QString, value);
    QFETCH(bool, isDateTime);

    kestrun::RegionalSettings settings;
    settings.decimalSeparator = ",";
    VerticalGrid grid;
    grid.setRegionalSettings(settings);
    GridEditorRow *row = grid.addEditorRow(QStringLiteral("Row"), QStringLiteral("Row"), QString(), kind);
    // The start value matches the row's kind: a string for text rows and a number otherwise.
    row->setValue(kind == EditorKind::Text ? QVariant(QStringLiteral("1")) : QVariant(1.0));

    // assignValue returns whether the input was taken. The stored value is then checked both as
    // text and by its meta type.
    QCOMPARE(row->assignValue(input), taken);
    QCOMPARE(GridFixture::valueText(row->value()), value);
    QCOMPARE(row->value().metaType() == QMetaType::fromType<DateTimeValue>(), isDateTime);
}

QTEST_MAIN(TestGridRows)
#include "tst_gridrows.moc"
