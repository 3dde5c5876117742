// SPDX-License-Identifier: MIT
#include "ui/main/chartsettings.h"

#include "support/inidocument.h"
#include "support/storevalue.h"
#include "ui/widgets/windowplacement.h"

#include <charconv>
#include <string>

namespace {

constexpr const char *kChartSection = "Chart";

std::optional<int> integer(const IniDocument::Section &section, const char *key)
{
    const IniDocument::Key *found = section.findKey(key);
    // A missing key and a value that readStoreInteger cannot read both give nullopt, so callers
    // fall back to their default.
    return found ? kestrun::readStoreInteger(found->value) : std::nullopt;
}

std::string text(int value)
{
    // 16 characters hold any int, the longest being "-2147483648" with 11, so to_chars cannot run
    // out of room; the string is taken from the start of the buffer up to the returned end, with
    // no terminator needed.
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace

std::optional<WindowSectionPlacement> readWindowSection(const IniDocument &document, const char *name)
{
    const IniDocument::Section *section = document.findSection(name);
    if (section == nullptr)
        return std::nullopt;
    WindowSectionPlacement placement;
    // A missing or unreadable Visible key counts as hidden, and any nonzero number as shown.
    placement.visible = integer(*section, "Visible").value_or(0) != 0;
    const auto left = integer(*section, "Left"), top = integer(*section, "Top");
    const auto width = integer(*section, "Width"), height = integer(*section, "Height");
    // All four keys are needed and the size must be positive; otherwise geometry stays an invalid
    // QRect, which tells the window to open at its first-time place.
    if (left && top && width && height && *width > 0 && *height > 0)
        placement.geometry = QRect(storedCoordinate(*left), storedCoordinate(*top), storedCoordinate(*width),
                                   storedCoordinate(*height));
    return placement;
}

void writeWindowSection(IniDocument &document, const char *name, const WindowSectionPlacement &placement)
{
    // Erasing every section of this name first leaves exactly one, and it stands last.
    document.eraseSectionsNamed(name);
    IniDocument::Section &section = document.addSection(name);
    section.add("Visible", placement.visible ? "1" : "0");
    // An invalid geometry is written as it is: a default QRect gives Left=0, Top=0, Width=0,
    // Height=0, and a width of 0 reads back as no geometry.
    section.add("Left", text(placement.geometry.left()));
    section.add("Top", text(placement.geometry.top()));
    section.add("Width", text(placement.geometry.width()));
    section.add("Height", text(placement.geometry.height()));
}

std::optional<ChartPlacement> readChartPlacement(const IniDocument &document)
{
    return readWindowSection(document, kChartSection);
}

void writeChartPlacement(IniDocument &document, const ChartPlacement &placement)
{
    writeWindowSection(document, kChartSection, placement);
}
