// SPDX-License-Identifier: MIT
// Dates and times of right-to-left regions as their readers read them, inside the
// left-to-right lines of the program's windows; the same in every other region.

#include "ui/widgets/regionaldirection.h"

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/regionaltime.h"
#include "support/systemregionalsettings.h"
#include "tests/widgets/visualorder.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QtTest>

using visualorder::visualOrder;

namespace {

// 9 January 2006, 15:00: day, month and hour all tell apart.
const double kMoment = kestrun::encodeDate(2006, 1, 9) + 0.625;

kestrun::RegionalSettings region(const QString &name)
{
    return regionalSettingsFromLocale(QLocale(name));
}

} // namespace

class TestRegionalDirection : public QObject {
    Q_OBJECT

private slots:
    void datesReadAsTheRegionReadsThem_data();
    void datesReadAsTheRegionReadsThem();
    void textAroundKeepsItsOrder_data();
    void textAroundKeepsItsOrder();
    void editorsAndCalendarsFollowTheRegion_data();
    void editorsAndCalendarsFollowTheRegion();
};

void TestRegionalDirection::datesReadAsTheRegionReadsThem_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("withTime"); // the short date and the time without seconds
    QTest::addColumn<QString>("seen");  // the ASCII characters from left to right

    // Arabic: the day at the right, the year at the left, the time (then its designator)
    // to the left of the date; read from the right it is 9/1/2006 3:00 PM.
    QTest::newRow("Arabic (Egypt) date") << "ar_EG" << false << "2006/1/9";
    QTest::newRow("Arabic (Egypt) date and time") << "ar_EG" << true << "3:002006/1/9";
    QTest::newRow("Arabic (Saudi Arabia) date") << "ar_SA" << false << "2006/1/9";
    // Hebrew: the date keeps its digits' order; the time stands at its left, read second.
    QTest::newRow("Hebrew date") << "he_IL" << false << "9.1.2006";
    QTest::newRow("Hebrew date and time") << "he_IL" << true << "15:009.1.2006";
    QTest::newRow("English (United States), as it was") << "en_US" << true << "1/9/063:00PM";
    QTest::newRow("German, as it was") << "de_DE" << true << "09.01.0615:00";
}

// Shown in a line that runs left to right, as a painter, an item view and the grid lay out.
void TestRegionalDirection::datesReadAsTheRegionReadsThem()
{
    QFETCH(QString, locale);
    QFETCH(bool, withTime);
    QFETCH(QString, seen);
    const kestrun::RegionalSettings settings = region(locale);
    const std::string pattern = withTime ? kestrun::shortDateTimeFormatWithoutSeconds(settings) : settings.shortDateFormat;
    const QString text = QString::fromUtf8(kestrun::formatByPattern(kMoment, pattern, settings));
    const QString shown = inRegionalDirection(text, settings);
    QCOMPARE(visualOrder(shown, Qt::LeftToRight), seen);
    // A label takes its direction from the text, a text document (a label whose text can be
    // selected) too: the same reading there.
    QCOMPARE(visualOrder(shown, Qt::LayoutDirectionAuto), seen);
    QCOMPARE(visualOrder(shown, visualorder::documentDirection(shown)), seen);
    // What is read back and stored is the text itself.
    QString marksRemoved = shown;
    marksRemoved.remove(QChar(0x200E)).remove(QChar(0x2067)).remove(QChar(0x2069));
    QCOMPARE(marksRemoved, text);
}

void TestRegionalDirection::textAroundKeepsItsOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("seen");

    QTest::newRow("Arabic") << "ar_EG" << "Earlier:2006/1/9KP1";
    QTest::newRow("Hebrew") << "he_IL" << "Earlier:9.1.2006KP1";
    QTest::newRow("English") << "en_US" << "Earlier:1/9/06KP1";
}

// A date inside an English line, as the chart's read-out has it: the line stays left to
// right, "KP" after the date.
void TestRegionalDirection::textAroundKeepsItsOrder()
{
    QFETCH(QString, locale);
    QFETCH(QString, seen);
    const kestrun::RegionalSettings settings = region(locale);
    const QString date = QString::fromUtf8(kestrun::formatShortDate(kMoment, settings));
    const QString line = QStringLiteral("Earlier: ") + inRegionalDirection(date, settings) + QStringLiteral("  KP 1");
    QCOMPARE(visualOrder(line, Qt::LayoutDirectionAuto), seen);
    // Even when the date comes first, neither a label nor a text document turns the line
    // around.
    const QString first = inRegionalDirection(date, settings) + QStringLiteral("  KP 1");
    const QString firstSeen = QString(seen).remove(QStringLiteral("Earlier:"));
    QCOMPARE(visualOrder(first, Qt::LayoutDirectionAuto), firstSeen);
    QCOMPARE(visualOrder(first, visualorder::documentDirection(first)), firstSeen);
}

void TestRegionalDirection::editorsAndCalendarsFollowTheRegion_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("mirrored");

    QTest::newRow("Arabic") << "ar_EG" << true;
    QTest::newRow("Hebrew") << "he_IL" << true;
    QTest::newRow("English") << "en_US" << false;
}

// An editor keeps its text on the side of its cell, whatever the region; a calendar's week
// runs from the right in a right-to-left region, its first day (Saturday in Egypt, Sunday in
// Israel) at the right end.
void TestRegionalDirection::editorsAndCalendarsFollowTheRegion()
{
    QFETCH(QString, locale);
    QFETCH(bool, mirrored);
    const kestrun::RegionalSettings settings = region(locale);

    QLineEdit edit;
    edit.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    followRegionalDirection(&edit, settings);
    QCOMPARE(edit.layoutDirection(), mirrored ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(QStyle::visualAlignment(edit.layoutDirection(), edit.alignment()) & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft | Qt::AlignAbsolute);

    QCalendarWidget calendar;
    calendar.setLocale(QLocale(locale));
    calendar.setFirstDayOfWeek(QLocale(locale).firstDayOfWeek());
    calendar.setSelectedDate(QDate(2006, 1, 9));
    followRegionalDirection(&calendar, settings);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    auto *view = calendar.findChild<QTableView *>();
    QVERIFY(view);
    // Monday 9 and Tuesday 10 January stand in one week row.
    const auto cellOf = [&](int day) {
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QModelIndex index = view->model()->index(row, column);
                if (view->model()->data(index).toString() == QString::number(day))
                    return view->visualRect(index);
            }
        return QRect();
    };
    const QRect monday = cellOf(9);
    const QRect tuesday = cellOf(10);
    QVERIFY(monday.isValid() && tuesday.isValid());
    QCOMPARE(monday.top(), tuesday.top());
    QCOMPARE(tuesday.left() < monday.left(), mirrored);
}

QTEST_MAIN(TestRegionalDirection)
#include "tst_regionaldirection.moc"
