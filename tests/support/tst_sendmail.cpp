// SPDX-License-Identifier: MIT
#include "support/sendmail.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Takes the place of the desktop: keeps every address handed on.
struct RecordingOpener {
    // Every address the opener was called with, in call order; comparing the whole list against a
    // one-element list proves exactly one call with exactly that text.
    QStringList addresses;
    // The value each call returns; the lambda reads it through this at call time, so changing it
    // later changes what later calls return.
    bool answer = true;
    AddressOpener opener()
    {
        // The lambda captures this, so the RecordingOpener must outlive every use of the returned
        // opener; each test keeps it on its own stack for the call.
        return [this](const QString &address) {
            addresses.append(address);
            return answer;
        };
    }
};

} // namespace

class TestSendMail : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void handsOnTheExactAddress_data();
    void handsOnTheExactAddress();
    void feedbackSubjectsTakeTheApplicationTitle();
    void passesTheOpenersAnswer();
    void withoutAnOpenerNothingIsOpened();
};

// Without a GUI application, the title is the application's name.
void TestSendMail::initTestCase()
{
    // initTestCase runs before any data function or test, so bugReportMail() and
    // featureRequestMail() called without a title already see this name.
    QCoreApplication::setApplicationName(QStringLiteral("Kestrun"));
}

void TestSendMail::handsOnTheExactAddress_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("expected");

    // Rows built from the real message builders check the builders' text and SendMail's joining of
    // it together, not just hand-made strings.
    const MailMessage bug = bugReportMail(QStringLiteral("Kestrun"));
    QTest::newRow("bug report, blanks unencoded")
        << bug.subject << bug.body << bug.recipient
        << QStringLiteral("mailto:bugs@kestrun.example?subject=Kestrun v 2007.7.15.1"
                          "&body=Ahoy there matey, I would like to report a dastardly bug...");
    const MailMessage feature = featureRequestMail(QStringLiteral("Kestrun"));
    QTest::newRow("feature request")
        << feature.subject << feature.body << feature.recipient
        << QStringLiteral("mailto:features@kestrun.example?subject=Kestrun v 2007.7.15.1"
                          "&body=Ahoy there! I would like to suggest...");
    const MailMessage recommend = recommendMail();
    QTest::newRow("recommendation, no recipient, raw CR LF")
        << recommend.subject << recommend.body << recommend.recipient
        << QStringLiteral("mailto:?subject=Check this out!"
                          "&body=Ahoy there matey! You should check out \r\nhttp://www.kestrun.example/");
    // An empty recipient leaves nothing between the scheme and the question mark, but both keys
    // are still written.
    QTest::newRow("empty recipient") << QStringLiteral("s") << QStringLiteral("b") << QString()
                                     << QStringLiteral("mailto:?subject=s&body=b");
    // Nothing is percent-encoded: the subject and body are appended as given, so the body's own
    // "&body=" appears a second time in the address.
    QTest::newRow("reserved characters pass as they are")
        << QStringLiteral("a&b=c") << QStringLiteral("? # % &body=") << QStringLiteral("x@y.example")
        << QStringLiteral("mailto:x@y.example?subject=a&b=c&body=? # % &body=");
    // With every part empty the address still carries both keys, each with an empty value.
    QTest::newRow("all parts empty") << QString() << QString() << QString() << QStringLiteral("mailto:?subject=&body=");
}

void TestSendMail::handsOnTheExactAddress()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, recipient);
    QFETCH(QString, expected);

    RecordingOpener desktop;
    // The opener is handed in, so no desktop handler is started and the call records only the text
    // it would open.
    SendMail(nullptr, subject, body, recipient, desktop.opener());
    QCOMPARE(desktop.addresses, QStringList{expected});
}

void TestSendMail::feedbackSubjectsTakeTheApplicationTitle()
{
    QCOMPARE(bugReportMail().subject, QStringLiteral("Kestrun v 2007.7.15.1"));
    QCOMPARE(featureRequestMail().subject, QStringLiteral("Kestrun v 2007.7.15.1"));
    // An explicit title replaces the application name in the subject; the rest of the subject
    // stays the same.
    QCOMPARE(bugReportMail(QStringLiteral("Other")).subject, QStringLiteral("Other v 2007.7.15.1"));

    RecordingOpener desktop;
    // sendMailMessage takes a whole MailMessage and must hand on the same address that SendMail
    // gives for its parts.
    sendMailMessage(nullptr, bugReportMail(), desktop.opener());
    QCOMPARE(desktop.addresses.value(0),
             QStringLiteral("mailto:bugs@kestrun.example?subject=Kestrun v 2007.7.15.1"
                            "&body=Ahoy there matey, I would like to report a dastardly bug..."));
}

void TestSendMail::passesTheOpenersAnswer()
{
    RecordingOpener desktop;
    // SendMail returns the opener's answer: true here, false once answer is set to false.
    QVERIFY(SendMail(nullptr, QStringLiteral("s"), QStringLiteral("b"), QString(), desktop.opener()));
    desktop.answer = false;
    QVERIFY(!SendMail(nullptr, QStringLiteral("s"), QStringLiteral("b"), QString(), desktop.opener()));
}

void TestSendMail::withoutAnOpenerNothingIsOpened()
{
    // An empty AddressOpener cannot open anything, and SendMail reports false rather than calling
    // it.
    QVERIFY(!SendMail(nullptr, QStringLiteral("s"), QStringLiteral("b"), QString(), AddressOpener()));
}

QTEST_GUILESS_MAIN(TestSendMail)
#include "tst_sendmail.moc"
