// SPDX-License-Identifier: MIT
// The desktop's opener of mail addresses: what the mail program receives.
#include "ui/widgets/desktopaddressopener.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Receives what QDesktopServices would pass to the mail program.
class MailtoReceiver : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void openMailto(const QUrl &url) { urls.append(url); }
};

class TestDesktopAddressOpener : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void titleIsTheDisplayName();
    void desktopOpenerKeepsEveryPartForTheMailProgram();
    void mailProgramGetsTheEncodedAddress_data();
    void mailProgramGetsTheEncodedAddress();
};

void TestDesktopAddressOpener::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("kestrun-tests"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrun"));
}

// A GUI application's title is its display name, which the feedback subjects carry.
void TestDesktopAddressOpener::titleIsTheDisplayName()
{
    QCOMPARE(applicationTitle(), QStringLiteral("Kestrun"));
    QCOMPARE(bugReportMail().subject, QStringLiteral("Kestrun v 2007.7.15.1"));
}

// The default opener goes through QDesktopServices; a registered mailto handler stands
// in for the mail program and shows what it would receive once the URL is decoded.
void TestDesktopAddressOpener::desktopOpenerKeepsEveryPartForTheMailProgram()
{
    MailtoReceiver receiver;
    // QDesktopServices names the handler's slot as text; there is no other form.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &receiver, "openMailto");
    const MailMessage recommend = recommendMail();
    const bool opened = sendMailMessage(nullptr, recommend, desktopAddressOpener());
    const MailMessage bug = bugReportMail(QStringLiteral("Kestrun"));
    sendMailMessage(nullptr, bug, desktopAddressOpener());
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

    QVERIFY(opened);
    QCOMPARE(receiver.urls.size(), 2);
    const QUrl &recommendUrl = receiver.urls[0];
    QCOMPARE(recommendUrl.scheme(), QStringLiteral("mailto"));
    QCOMPARE(recommendUrl.path(), QString());
    const QUrlQuery recommendQuery(recommendUrl);
    QCOMPARE(recommendQuery.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), recommend.subject);
    QCOMPARE(recommendQuery.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), recommend.body);
    // What travels is encoded: no raw blank or line break reaches the mail program.
    const QByteArray encoded = recommendUrl.toEncoded();
    QVERIFY2(!encoded.contains(' ') && !encoded.contains('\r') && !encoded.contains('\n'), encoded.constData());
    QVERIFY2(encoded.contains("%0D%0A"), encoded.constData());

    const QUrl &bugUrl = receiver.urls[1];
    QCOMPARE(bugUrl.path(), QStringLiteral("bugs@kestrun.example"));
    QCOMPARE(QUrlQuery(bugUrl).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Kestrun v 2007.7.15.1"));
}

// Blanks, line breaks and the like are percent-encoded on their way to the mail program:
// raw, they make no valid URI for the desktop's mail handlers. Reserved characters that a
// query may hold (",", "!", "/", ":") stay as they are.
void TestDesktopAddressOpener::mailProgramGetsTheEncodedAddress_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("Bug Report") << "bug report"
                                << QByteArray("mailto:bugs@kestrun.example?subject=Kestrun%20v%202007.7.15.1"
                                              "&body=Ahoy%20there%20matey,%20I%20would%20like%20to%20report"
                                              "%20a%20dastardly%20bug...");
    QTest::newRow("Feature Request") << "feature request"
                                     << QByteArray("mailto:features@kestrun.example?subject=Kestrun%20v%202007.7.15.1"
                                                   "&body=Ahoy%20there!%20I%20would%20like%20to%20suggest...");
    QTest::newRow("Recommend") << "recommendation"
                               << QByteArray("mailto:?subject=Check%20this%20out!&body=Ahoy%20there%20matey!"
                                             "%20You%20should%20check%20out%20%0D%0Ahttp://www.kestrun.example/");
}

void TestDesktopAddressOpener::mailProgramGetsTheEncodedAddress()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, encoded);
    const MailMessage message = command == QLatin1String("bug report")        ? bugReportMail(QStringLiteral("Kestrun"))
                                : command == QLatin1String("feature request") ? featureRequestMail(QStringLiteral("Kestrun"))
                                                                              : recommendMail();
    MailtoReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &receiver, "openMailto");
    sendMailMessage(nullptr, message, desktopAddressOpener());
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(receiver.urls.size(), 1);
    QCOMPARE(receiver.urls[0].toEncoded(), encoded);
}

QTEST_MAIN(TestDesktopAddressOpener)
#include "tst_desktopaddressopener.moc"
