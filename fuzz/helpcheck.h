// SPDX-License-Identifier: MIT
#pragma once

// What must hold for any help file, shared by the help file fuzzer and by the test that
// replays its corpus: the file opens or is refused, every object it lists reads within
// the size limit, and its table of contents parses within the depth and entry limits.
// Faults inside the reader (crashes, overflows, hangs) show as the sanitizers' reports.

#include "helpviewer/chmfile.h"
#include "helpviewer/chmlayout.h"
#include "helpviewer/helpsitemap.h"
#include "helpviewer/helptext.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace kestrun::helpcheck {

using Failure = std::optional<std::string>;

inline Failure contentsFailure(const std::vector<HelpSitemapEntry> &entries)
{
    const HelpSitemapStats stats = helpSitemapStats(entries);
    if (stats.depth > HelpSitemapLimits::maxDepth)
        return "contents nested " + std::to_string(stats.depth) + " levels deep";
    if (stats.entries > HelpSitemapLimits::maxEntries)
        return "contents hold " + std::to_string(stats.entries) + " entries";
    return std::nullopt;
}

// The help file at path, read as the help window reads it.
inline Failure helpFileFailure(const QString &path)
{
    const auto file = ChmFile::open(path);
    if (!file)
        return std::nullopt;
    const QStringList objects = file->objectPaths();
    if (objects.size() > ChmLimits::maxObjects)
        return "the file lists " + std::to_string(objects.size()) + " objects";
    for (const QString &object : objects) {
        const auto data = file->read(object);
        if (data && data->size() > ChmLimits::maxObjectBytes)
            return "object " + object.toStdString() + " is larger than the limit";
    }
    if (!file->contentsFile().isEmpty()) {
        if (const auto sitemap = file->read(file->contentsFile()))
            return contentsFailure(parseHelpSitemap(decodeHelpText(*sitemap)));
    }
    for (quint32 context = 0; context < 4; ++context)
        file->topicForContext(context);
    return std::nullopt;
}

// Bytes taken as the text of a table of contents.
inline Failure sitemapTextFailure(const QByteArray &bytes)
{
    return contentsFailure(parseHelpSitemap(decodeHelpText(bytes)));
}

} // namespace kestrun::helpcheck
