// SPDX-License-Identifier: MIT
#include "support/sendmail.h"

#include "support/appversion.h"

#include <QCoreApplication>
#include <QVariant>

QString mailtoAddress(const QString &subject, const QString &body, const QString &recipient)
{
    // Example: recommendMail's empty recipient gives "mailto:?subject=Check this out!&body="
    // followed by its body as it stands.
    return QStringLiteral("mailto:") + recipient + QStringLiteral("?subject=") + subject
        + QStringLiteral("&body=") + body;
}

bool SendMail(QWidget *owner, const QString &subject, const QString &body, const QString &recipient,
              const AddressOpener &opener)
{
    Q_UNUSED(owner);
    // With no opener nothing is built and the call reports false.
    if (!opener)
        return false;
    return opener(mailtoAddress(subject, body, recipient));
}

QString applicationTitle()
{
    // Asked through the application object's properties: QGuiApplication's display name
    // is there when the program has one, and this library does not link Qt Gui.
    if (const QCoreApplication *application = QCoreApplication::instance()) {
        // A plain QCoreApplication has no such property, so the QVariant is invalid and the
        // application name is used.
        const QVariant displayName = application->property("applicationDisplayName");
        if (displayName.isValid())
            return displayName.toString();
    }
    return QCoreApplication::applicationName();
}

namespace {

QString feedbackSubject(const QString &title)
{
    // Example: title "App" and version "1.2" give "App v 1.2".
    return title + QStringLiteral(" v ") + GetAppVersion();
}

} // namespace

MailMessage bugReportMail(const QString &title)
{
    // The default title argument is taken from applicationTitle() at each call, so it follows the
    // names set at start-up.
    return {QString::fromLatin1(kBugReportMailbox), feedbackSubject(title),
            QStringLiteral("Ahoy there matey, I would like to report a dastardly bug...")};
}

MailMessage featureRequestMail(const QString &title)
{
    return {QString::fromLatin1(kFeatureRequestMailbox), feedbackSubject(title),
            QStringLiteral("Ahoy there! I would like to suggest...")};
}

MailMessage recommendMail()
{
    return {QString(), QStringLiteral("Check this out!"),
            QStringLiteral("Ahoy there matey! You should check out \r\n")
                + QString::fromLatin1(kWebPageAddress)};
}

bool sendMailMessage(QWidget *owner, const MailMessage &message, const AddressOpener &opener)
{
    // The struct holds the recipient first, but SendMail takes it last, so the fields are passed
    // in a different order.
    return SendMail(owner, message.subject, message.body, message.recipient, opener);
}
