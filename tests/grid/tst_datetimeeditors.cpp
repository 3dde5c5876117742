// SPDX-License-Identifier: MIT
// The grid's date and time editors as the user drives them: the date editor's calendar and
// text, the time editor's keys and steps.

#include "tst_verticalgridfixture.h"

#include "support/systemregionalsettings.h"
#include "tests/widgets/visualorder.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

#include <cmath>

// Built like the calculator tests: a fresh GridFixture for each row, and cleanup() checks for
// leftover popups or modal dialogs. The default regional settings give dates such as "3/15/2006"
// and twelve-hour times. The two locale tests build their fixture from QLocale instead of calling
// start().
class TestDateTimeEditors : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void calendarChoosesDate_data();
    void calendarChoosesDate();
    void typedDates_data();
    void typedDates();
    void shownDateTakenBack_data();
    void shownDateTakenBack();
    void spinSteps_data();
    void spinSteps();
    void timeKeyFilter_data();
    void timeKeyFilter();
    void timeEditorClipboard_data();
    void timeEditorClipboard();
    void spinButtonsAreUsable();
    void rightToLeftRegions_data();
    void rightToLeftRegions();

private:
    // Default RegionalSettings; the expected texts in the date and time rows depend on them.
    bool start()
    {
        f = std::make_unique<GridFixture>(kestrun::RegionalSettings{});
        return f->activate();
    }

    std::unique_ptr<GridFixture> f;
};

void TestDateTimeEditors::cleanup()
{
    QVERIFY(GridFixture::closeLeftoverPopup());
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
}

void TestDateTimeEditors::calendarChoosesDate_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<double>("initial");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    // 15 March 2006 is day 38791 (1 January 2006 is 38718).
    QTest::newRow("date-only row") << QByteArray("BaselineDate") << 38718.0 << "3/15/2006" << "38791";
    // 38719.875 is 2 January 2006 at 21:00, since 0.875 × 24 = 21. Choosing 15 March keeps the
    // fraction, giving 38791.875 and "9:00:00 PM".
    QTest::newRow("row keeping the time of day") << QByteArray("TargetDate") << 38719.875 << "3/15/2006 9:00:00 PM"
                                                 << "38791.875";
}

void TestDateTimeEditors::calendarChoosesDate()
{
    QFETCH(QByteArray, row);
    QFETCH(double, initial);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QVERIFY(start());
    GridEditorRow *dateRow = f->row(row.constData());
    dateRow->setValue(QVariant::fromValue(DateTimeValue{initial}));

    f->focusRow(row.constData());
    GridFixture::press(Qt::Key_F2);
    GridFixture::press(Qt::Key_F4);
    auto *calendar = f->grid->activeEditor()->findChild<QCalendarWidget *>();
    QVERIFY(calendar && calendar->isVisible());
    // The calendar opens on the row's own date: 38718 gives 1 January and 38719 gives 2 January.
    QCOMPARE(calendar->selectedDate(), QDate(2006, 1, int(initial) - 38717));

    calendar->setSelectedDate(QDate(2006, 3, 15));
    // Return goes to whichever calendar child has focus, which accepts the selected date.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(!calendar->isVisible());
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    const QString before = GridFixture::valueText(QVariant::fromValue(DateTimeValue{initial}));
    // Before Enter is pressed, the log already holds a change and a changed entry, and the row
    // value is already the chosen date: choosing in the calendar committed it.
    QCOMPARE(f->log, (QStringList{"change:" + before, "changed:" + text + "@" + before}));
    QCOMPARE(GridFixture::valueText(dateRow->value()), value);
    GridFixture::press(Qt::Key_Return);
    QVERIFY(!f->grid->isEditing());
}

void TestDateTimeEditors::typedDates_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("heard"); // the editor text the value-changed listener reads

    // 1 February 2006 is day 38749; 10:30 is 0.4375 of a day. A listener that reads the
    // editor text as a date (as the program's rows do) must not meet the dropped time.
    QTest::newRow("date-only row drops a typed time")
        << QByteArray("BaselineDate") << "2/1/2006 10:30:00" << "38749" << "2/1/2006" << "2/1/2006";
    // 10:30 is 0.4375 of a day, so 1 February 2006 at 10:30 is 38749.4375. The listener hears the
    // text as typed, without the AM suffix that the display adds.
    QTest::newRow("row keeping the time keeps it") << QByteArray("TargetDate") << "2/1/2006 10:30:00"
                                                   << "38749.4375" << "2/1/2006 10:30:00 AM" << "2/1/2006 10:30:00";
    QTest::newRow("date alone") << QByteArray("TargetDate") << "2/1/2006" << "38749" << "2/1/2006" << "2/1/2006";
}

void TestDateTimeEditors::typedDates()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(QString, display);
    QFETCH(QString, heard);
    QVERIFY(start());

    f->retype(row.constData(), typed);
    GridFixture::press(Qt::Key_Return);
    QVERIFY(f->errors.isEmpty());
    QVERIFY(!f->grid->isEditing());
    QCOMPARE(GridFixture::valueText(f->row(row.constData())->value()), value);
    QCOMPARE(f->row(row.constData())->displayText(), display);
    // Exactly one "changed" notification must be raised, and it must carry the heard text. For the
    // date-only row that text has no time in it.
    const QStringList changes = f->log.filter(QRegularExpression(QStringLiteral("^changed:")));
    QCOMPARE(changes.size(), 1);
    QVERIFY2(changes.front().startsWith(QStringLiteral("changed:%1@").arg(heard)), qPrintable(changes.front()));
}

void TestDateTimeEditors::shownDateTakenBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("row");

    // Formats with literal text: a full stop after the year, units or a word around the time.
    QTest::newRow("Hungarian date") << "hu_HU" << QByteArray("BaselineDate");
    QTest::newRow("Croatian date") << "hr_HR" << QByteArray("BaselineDate");
    QTest::newRow("Serbian date") << "sr_Latn_RS" << QByteArray("BaselineDate");
    QTest::newRow("Basque date and time") << "eu_ES" << QByteArray("TargetDate");
    QTest::newRow("Canadian French date and time") << "fr_CA" << QByteArray("TargetDate");
    QTest::newRow("Norwegian date and time") << "nn_NO" << QByteArray("TargetDate");
    QTest::newRow("Swiss French date and time") << "fr_CH" << QByteArray("TargetDate");
}

// The date editor takes the very text its row shows: typed back in, it is the same value.
void TestDateTimeEditors::shownDateTakenBack()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, row);
    // The fixture is built from the regional settings of the named locale, so the row displays in
    // that region's formats.
    f = std::make_unique<GridFixture>(regionalSettingsFromLocale(QLocale(locale)));
    QVERIFY(f->activate());
    GridEditorRow *edited = f->row(row.constData());
    // The time of day is 70205 seconds, which is about 0.81256 of a day.
    const double moment = 39156 + (19 * 3600 + 30 * 60 + 5) / 86400.0; // 15 March 2007 19:30:05
    edited->setValue(QVariant::fromValue(DateTimeValue{moment}));
    const QString shown = edited->displayText();
    QVERIFY(!shown.isEmpty());

    f->retype(row.constData(), shown);
    GridFixture::press(Qt::Key_Return);
    QCOMPARE(f->errors, QStringList());
    QVERIFY(!f->grid->isEditing());
    // A row that does not keep the time of day drops it, so its expected value is midnight, 39156.
    const double expected = edited->keepsTimeOfDay() ? moment : 39156;
    // Compared within 1e-8 of a day (under a millisecond), because the fraction of the day does
    // not survive the text exactly.
    QVERIFY2(std::abs(edited->value().value<DateTimeValue>().days - expected) < 1e-8, qPrintable(shown));
    QCOMPARE(edited->displayText(), shown);
}

// initialSeconds is the starting time of BaselineTime, and cursorKeys place the cursor before the
// step. step is "button" or "key" followed by "up" or "down". text is the editor text after the
// step, and seconds is the committed value. Stepping wraps over midnight: 0 stepped down in the
// seconds gives 86399, which is 23:59:59.
void TestDateTimeEditors::spinSteps_data()
{
    QTest::addColumn<bool>("immediatePost");
    QTest::addColumn<int>("initialSeconds");
    QTest::addColumn<QList<int>>("cursorKeys");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");

    const int nine = 9 * 3600;
    // Home and four Rights put the cursor at position 4 of "09:00:00", between the two minute
    // digits.
    const QList<int> minutes{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};
    QTest::newRow("opened editor: up button steps the hours") << true << nine << QList<int>{} << "button up"
                                                              << "10:00:00" << 10 * 3600;
    QTest::newRow("Down key steps the hours down") << true << nine << QList<int>{} << "key down" << "08:00:00"
                                                   << 8 * 3600;
    QTest::newRow("cursor in the minutes") << true << nine << minutes << "key up" << "09:01:00" << nine + 60;
    QTest::newRow("cursor in the seconds, back over midnight")
        << true << 0 << QList<int>{Qt::Key_End} << "button down" << "23:59:59" << 86399;
    QTest::newRow("hours forward over midnight") << true << 23 * 3600 + 1800 << QList<int>{} << "key up"
                                                 << "00:30:00" << 1800;
    // Without immediate posting the editor reads 10:00:00, but the committed value stays at nine
    // o'clock until Enter.
    QTest::newRow("without immediate posting") << false << nine << QList<int>{} << "button up" << "10:00:00"
                                               << nine;
}

void TestDateTimeEditors::spinSteps()
{
    QFETCH(bool, immediatePost);
    QFETCH(int, initialSeconds);
    QFETCH(QList<int>, cursorKeys);
    QFETCH(QString, step);
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QVERIFY(start());
    GridEditorRow *time = f->row("BaselineTime");
    time->setImmediatePost(immediatePost);
    time->setValue(QVariant::fromValue(DateTimeValue{initialSeconds / 86400.0}));
    // Taken after setValue so that it matches the old value recorded in the "change:" log entry.
    const QString before = GridFixture::valueText(time->value());

    f->focusRow("BaselineTime");
    GridFixture::press(Qt::Key_F2);
    for (int key : cursorKeys)
        GridFixture::press(Qt::Key(key));
    if (step.startsWith(QLatin1String("button"))) {
        const QString name = step.endsWith(QLatin1String("up")) ? QStringLiteral("spinUpButton")
                                                                : QStringLiteral("spinDownButton");
        QTest::mouseClick(f->grid->activeEditor()->findChild<QToolButton *>(name), Qt::LeftButton);
    } else {
        GridFixture::press(step.endsWith(QLatin1String("up")) ? Qt::Key_Up : Qt::Key_Down);
    }

    // Every step is a change and a new editor value; immediate posting commits it.
    QCOMPARE(f->grid->editingRow(), time);
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    QCOMPARE(f->log, (QStringList{"change:" + before, "changed:" + text + "@" + before}));
    // The day fraction is rounded back to whole seconds, because values such as 1800/86400 are not
    // exact in binary.
    auto committedSeconds = [&] { return int(std::lround(time->value().value<DateTimeValue>().days * 86400)); };
    QCOMPARE(committedSeconds(), seconds);

    // Enter commits the stepped value; it is no new value any more.
    GridFixture::press(Qt::Key_Return);
    QCOMPARE(f->log.size(), 2);
    // Once Enter has committed, the row shows the stepped time, also for the row without immediate
    // posting.
    QCOMPARE(time->displayText(), text);
}

void TestDateTimeEditors::timeKeyFilter_data()
{
    QTest::addColumn<QList<int>>("keys"); // pressed after the editor has opened on 09:00:00
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    const QList<int> none;
    const QList<int> home{Qt::Key_Home};
    QTest::newRow("typed over the opened editor") << none << "1430" << "14:30:00";
    QTest::newRow("a separator after one hour digit") << none << "9:30" << "09:30:00";
    QTest::newRow("digits beyond the seconds dropped") << none << "123456789" << "12:34:56";
    QTest::newRow("letters and other separators dropped") << none << "1a2.:3" << "12:30:00";
    // "25": the 2 is accepted and the 5 is refused, since an hour of 25 is over 23, leaving
    // "20:00:00".
    QTest::newRow("hour above 23 refused") << none << "25" << "20:00:00";
    // In "127" the 7 cannot be a minute tens digit, since it is above 5, so it becomes minutes 07.
    QTest::newRow("minute tens above 5 get a leading zero") << none << "127" << "12:07:00";
    QTest::newRow("overwrites the minutes at the cursor")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << "45" << "09:45:00";
    // Home and two Rights put the cursor on the colon at position 2, and typing continues in the
    // minutes.
    QTest::newRow("cursor on a separator types into the next section")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right} << "45" << "09:45:00";
    QTest::newRow("overwrites the hours in place") << home << "1" << "19:00:00";
    QTest::newRow("Delete zeroes the digit at the cursor")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Delete} << "" << "00:00:00";
    QTest::newRow("Backspace zeroes the digit before the cursor")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Backspace} << "" << "00:00:00";
    // With no cursor keys the whole text is selected when the editor opens, so Delete zeroes every
    // digit.
    QTest::newRow("Delete on the whole text") << QList<int>{Qt::Key_Delete} << "" << "00:00:00";
    // With the cursor after the last seconds digit there is no section left to type into.
    QTest::newRow("at the end nothing more goes in") << QList<int>{Qt::Key_End} << "5" << "09:00:00";
}

void TestDateTimeEditors::timeKeyFilter()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QVERIFY(start());

    f->focusRow("BaselineTime");
    GridFixture::press(Qt::Key_F2);
    for (int key : keys)
        GridFixture::press(Qt::Key(key));
    GridFixture::type(typed);
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    GridFixture::press(Qt::Key_Return);
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->row("BaselineTime")->displayText(), text);
}

// Two buttons in one row's height were 8 pixels each; side by side each has the cell's
// full height.
void TestDateTimeEditors::spinButtonsAreUsable()
{
    QVERIFY(start());
    f->focusRow("BaselineTime");
    GridFixture::press(Qt::Key_F2);
    QWidget *editor = f->grid->activeEditor();
    for (const char *name : {"spinUpButton", "spinDownButton"}) {
        auto *button = editor->findChild<QToolButton *>(QLatin1String(name));
        QVERIFY(button);
        // Each button must be at least 16 pixels in each direction.
        QVERIFY2(button->height() >= 16 && button->width() >= 16, name);
        // Each button's rectangle, mapped into the editor's coordinates, must lie inside the
        // editor.
        QVERIFY(editor->rect().contains(QRect(button->mapTo(editor, QPoint(0, 0)), button->size())));
    }
    GridFixture::press(Qt::Key_Escape);
}

// Paste takes a whole time or nothing (the mask stays whole); Cut copies the selection
// and zeroes its digits.
void TestDateTimeEditors::timeEditorClipboard_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("key"); // with Ctrl, on the editor opened on 09:00:00, all selected
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboardAfter");

    QTest::newRow("a time pasted") << "14:30:15" << int(Qt::Key_V) << "14:30:15" << "14:30:15";
    // Blanks around the pasted time are trimmed and the one-digit hour is padded to "07". Paste
    // leaves the clipboard as it was.
    QTest::newRow("a time with blanks around pasted") << " 7:05:00 " << int(Qt::Key_V) << "07:05:00" << " 7:05:00 ";
    QTest::newRow("no time: nothing pasted") << "noon" << int(Qt::Key_V) << "09:00:00" << "noon";
    // Cut puts the selected "09:00:00" on the clipboard and zeroes the editor's digits.
    QTest::newRow("cut copies and zeroes") << "" << int(Qt::Key_X) << "00:00:00" << "09:00:00";
}

void TestDateTimeEditors::timeEditorClipboard()
{
    QFETCH(QString, clipboard);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboardAfter);
    QVERIFY(start());
    // The clipboard is set before the editor opens, so Ctrl+V reads this text.
    QGuiApplication::clipboard()->setText(clipboard);

    f->focusRow("BaselineTime");
    GridFixture::press(Qt::Key_F2);
    // The editor opens with its whole text selected, so Ctrl+V replaces all of it and Ctrl+X cuts
    // all of it.
    GridFixture::press(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(f->grid->activeEditorText(), std::optional<QString>(text));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    GridFixture::press(Qt::Key_Escape);
}

void TestDateTimeEditors::rightToLeftRegions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("date");     // the ASCII characters of the cells, left to right
    QTest::addColumn<QString>("dateTime"); // a date row that keeps its time of day
    QTest::addColumn<bool>("mirrored");

    // 9 January 2006 at 15:00. Arabic reads from the right: 9/1/2006 3:00:00 PM.
    QTest::newRow("Arabic") << "ar_EG" << "2006/1/9" << "3:00:002006/1/9" << true;
    QTest::newRow("Hebrew") << "he_IL" << "9.1.2006" << "15:00:009.1.2006" << true;
    QTest::newRow("English") << "en_US" << "1/9/06" << "1/9/063:00:00PM" << false;
}

// The cells read as the region reads a date; the editor keeps the cell's side and the
// region's direction, and its calendar's week runs as the region's does.
void TestDateTimeEditors::rightToLeftRegions()
{
    QFETCH(QString, locale);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    QFETCH(bool, mirrored);
    f = std::make_unique<GridFixture>(regionalSettingsFromLocale(QLocale(locale)));
    QVERIFY(f->activate());
    // 38726 is 9 January 2006 (38718 + 8), and 0.625 × 24 = 15:00.
    const double moment = 38726.625;
    f->row("BaselineDate")->setValue(QVariant::fromValue(DateTimeValue{moment}));
    f->row("TargetDate")->setValue(QVariant::fromValue(DateTimeValue{moment}));
    QCOMPARE(visualorder::visualOrder(f->row("BaselineDate")->displayText()), date);
    QCOMPARE(visualorder::visualOrder(f->row("TargetDate")->displayText()), dateTime);
    // BaselineTime keeps its starting 09:00:00 and reads left to right in every region.
    QCOMPARE(visualorder::visualOrder(f->row("BaselineTime")->displayText()), QStringLiteral("09:00:00"));

    f->focusRow("BaselineDate");
    GridFixture::press(Qt::Key_F2);
    QLineEdit *line = f->editorLine();
    QVERIFY(line);
    // The editor takes the region's direction. visualAlignment resolves its alignment for that
    // direction, and the text must still sit on the left, the cell's side.
    QCOMPARE(line->layoutDirection(), mirrored ? Qt::RightToLeft : Qt::LeftToRight);
    QVERIFY(QStyle::visualAlignment(line->layoutDirection(), line->alignment()) & Qt::AlignLeft);
    GridFixture::press(Qt::Key_F4);
    auto *calendar = f->grid->activeEditor()->findChild<QCalendarWidget *>();
    QVERIFY(calendar && calendar->isVisible());
    QCOMPARE(calendar->layoutDirection(), mirrored ? Qt::RightToLeft : Qt::LeftToRight);
    // The first Escape closes the calendar and the second ends the edit.
    GridFixture::press(Qt::Key_Escape);
    GridFixture::press(Qt::Key_Escape);
    QVERIFY(!f->grid->isEditing());
}

// QTEST_MAIN supplies main(). The moc include provides the meta-object code for this Q_OBJECT
// class defined in the .cpp file.
QTEST_MAIN(TestDateTimeEditors)
#include "tst_datetimeeditors.moc"
