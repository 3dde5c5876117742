// SPDX-License-Identifier: MIT
#include "ui/main/images.h"

#include <array>

namespace {

// The resource names, one per picture in the order of the enumeration.
constexpr std::array<const char *, static_cast<std::size_t>(Picture::Chart) + 1> kNames{
    "00-exit",      "01-numfj",        "02-kp",        "03-datetime",     "04-help",
    "05-about",     "06-fj",           "07-dayshours", "08-save",         "09-clipboard",
    "10-report-add", "11-report-clear", "12-bug",       "13-feature",      "14-recommend",
    "15-distance",  "16-baseline",     "17-target",    "18-construction", "19-delay",
    "20-prediction", "21-chart",
};

// A file's number is its picture's index.
constexpr bool numberedByIndex()
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (static_cast<std::size_t>((kNames[i][0] - '0') * 10 + (kNames[i][1] - '0')) != i)
            return false;
    return true;
}
static_assert(numberedByIndex());

} // namespace

QStringList kestrunImagePaths()
{
    QStringList paths;
    for (const char *name : kNames)
        paths << QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
    return paths;
}
