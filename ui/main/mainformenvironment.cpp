// SPDX-License-Identifier: MIT
#include "ui/main/mainformenvironment.h"

#include "support/filelocations.h"
#include "support/systemregionalsettings.h"
#include "ui/dialogs/savefiledialog.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/errormessagebox.h"

#include <QDateTime>

// Message boxes with no owning window; ownedMessageBoxes is the variant that ties them to a
// window.
ErrorHandler MainFormEnvironment::messageBoxes() { return messageBoxErrorHandler(); }
kestrun::RegionalSettings MainFormEnvironment::systemSettings() { return systemRegionalSettings(); }
QString MainFormEnvironment::settingsPath() { return FileLocations::settingsFile(); }
kestrun::DateTime MainFormEnvironment::localNow() { return dateTimeOf(QDateTime::currentDateTime()); }
ErrorHandler MainFormEnvironment::ownedMessageBoxes(QWidget *owner)
{
    // The owner is handed over as a callable returning the captured pointer, so the handler holds
    // the window's address rather than a copy of the window.
    return messageBoxErrorHandler([owner] { return owner; });
}
QString MainFormEnvironment::reportSaveDialog(QWidget *owner, const QString &proposed)
{
    // Offers only text files, and passes the dialog's answer through unchanged, empty when
    // cancelled.
    return SaveFileDialog::getSaveFileName(owner, QStringLiteral("Save Report"), proposed,
                                           QStringLiteral("Text Files (*.txt)"));
}
