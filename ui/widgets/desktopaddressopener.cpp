// SPDX-License-Identifier: MIT
#include "ui/widgets/desktopaddressopener.h"

#include <QDesktopServices>
#include <QUrl>

AddressOpener desktopAddressOpener()
{
    // Returns the desktop's success, so the caller learns when nothing opened.
    return [](const QString &address) { return QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode)); };
}
