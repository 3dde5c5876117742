// SPDX-License-Identifier: MIT
#include "ui/main/settingssections.h"

#include "support/inidocument.h"
#include "support/settingsfile.h"

#include "core/error.h"

void SettingsSections::restore(const SettingsFile &file, const ErrorHandler &errorHandler)
{
    IniDocument document;
    // guarded returns false when the read failed. m_keepFile then stays set for store(), and the
    // document stays empty, so every reader sees no values.
    m_keepFile = !guarded(errorHandler, [&] {
        try {
            document = file.read();
        } catch (const kestrun::Error &e) {
            throw kestrun::Error(errorBoxText(QString::fromUtf8(e.what())).toStdString()
                                 + " The file is left as it is; the settings are not saved into it at close.");
        }
    });
    // Each reader runs under its own guard, so one failure is reported and the later readers still
    // run.
    for (const Reader &reader : m_readers)
        guarded(errorHandler, [&] { reader(document); });
}

IniDocument SettingsSections::document() const
{
    IniDocument document;
    for (const Writer &writer : m_writers)
        writer(document);
    return document;
}

void SettingsSections::store(const SettingsFile &file) const
{
    // A file that could not be read at start-up is never overwritten.
    if (m_keepFile)
        return;
    // The whole document is built in memory before the file is written in one call.
    file.write(document());
}
