// SPDX-License-Identifier: MIT
// The regional settings taken from the system: the time format without its time zone,
// and the date separator read from the short date format. In every locale Qt knows they
// match what the patterns below describe, as a regular expression reads them.
#include "support/systemregionalsettings.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {

// The reference: the rules as regular expressions.
QString referenceTimeFormat(const QString &format)
{
    QString cleaned;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u't')
            continue;
        else if (!quoted && c == u'B') {
            cleaned += QStringLiteral("AP");
            continue;
        }
        cleaned += c;
    }
    cleaned.replace(QRegularExpression(QStringLiteral("\\(\\s*\\)|\\[\\s*\\]")), QString());
    cleaned.remove(QRegularExpression(QStringLiteral("[\\s,]+$")));
    return cleaned.trimmed();
}

QString referenceSeparator(const QString &format, const QString &pattern, const QString &otherwise)
{
    const auto match = QRegularExpression(pattern).match(format);
    QString separator = match.hasMatch() ? match.captured(1) : otherwise;
    separator.remove(u'\'');
    return separator;
}

} // namespace

class TestSystemRegionalSettings : public QObject
{
    Q_OBJECT

private slots:
    void formatsAndSeparators_data();
    void formatsAndSeparators();
};

void TestSystemRegionalSettings::formatsAndSeparators_data()
{
    QTest::addColumn<QLocale>("locale");
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        QTest::newRow(qPrintable(locale.name() + u' ' + locale.timeFormat(QLocale::LongFormat))) << locale;
}

void TestSystemRegionalSettings::formatsAndSeparators()
{
    QFETCH(QLocale, locale);
    const kestrun::RegionalSettings settings = regionalSettingsFromLocale(locale);
    const QString timeFormat = referenceTimeFormat(locale.timeFormat(QLocale::LongFormat));
    QCOMPARE(QString::fromStdString(settings.longTimeFormat), timeFormat);
    QCOMPARE(QString::fromStdString(settings.dateSeparator),
             referenceSeparator(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("[dMy]+([^dMy]+)[dMy]"),
                                QStringLiteral("/")));
}

QTEST_MAIN(TestSystemRegionalSettings)
#include "tst_systemregionalsettings.moc"
