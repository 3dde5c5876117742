// SPDX-License-Identifier: MIT
#include "ui/main/settingssections.h"

#include "support/inidocument.h"
#include "support/settingsfile.h"

void SettingsSections::restore(const SettingsFile &file, const ErrorHandler &errorHandler) const
{
    IniDocument document;
    guarded(errorHandler, [&] { document = file.read(); });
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
    file.write(document());
}
