// SPDX-License-Identifier: MIT
#pragma once

#include "ui/widgets/errorhandler.h"

#include <functional>
#include <vector>

class IniDocument;
class SettingsFile;

// The owners of the settings file's sections. Start-up reads the file once and hands the
// document to each reader in the order they were added; close builds the whole file in
// memory from the writers, in the order they were added (which is the file's order), and
// replaces the file in one step. A feature with its own section adds it with add(): its
// reader runs after the others, its sections follow theirs.
class SettingsSections {
public:
    using Reader = std::function<void(const IniDocument &)>;
    using Writer = std::function<void(IniDocument &)>;

    void addReader(Reader reader) { m_readers.push_back(std::move(reader)); }
    void addWriter(Writer writer) { m_writers.push_back(std::move(writer)); }
    void add(Reader reader, Writer writer)
    {
        addReader(std::move(reader));
        addWriter(std::move(writer));
    }

    // A file that cannot be read is reported once and read as empty, so every reader
    // keeps its design values; a reader that fails is reported and the next one runs.
    void restore(const SettingsFile &file, const ErrorHandler &errorHandler);
    // The document the writers build from nothing.
    IniDocument document() const;
    // Throws kestrun::Error when a writer fails or the file cannot be written; the file
    // keeps its previous content then. A file that could not be read at start-up is left
    // as it is (the user's settings may all be in it; the message at start said so).
    void store(const SettingsFile &file) const;
    // Whether restore() found a file it could not read, which store() then leaves alone.
    bool keepsUnreadFile() const { return m_keepFile; }

private:
    std::vector<Reader> m_readers;
    std::vector<Writer> m_writers;
    bool m_keepFile = false;
};
