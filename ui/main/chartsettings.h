// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <optional>

class IniDocument;

// A window's place in the settings file: a section of its own after the toolbar layout
// ("[Chart]" for the chart window, "[Progress]" for the Progress window), in plain
// integers (no regional forms):
//   Visible=0 or 1, Left=, Top=, Width=, Height= (the window's inner rectangle).
struct WindowSectionPlacement {
    bool visible = false;
    QRect geometry; // invalid: none stored
    friend bool operator==(const WindowSectionPlacement &, const WindowSectionPlacement &) = default;
};
using ChartPlacement = WindowSectionPlacement;

// Nothing when the file has no such section (the window then starts hidden). A key that
// is missing or no whole number leaves its part at the default.
std::optional<WindowSectionPlacement> readWindowSection(const IniDocument &document, const char *name);
// Replaces the section, which then stands last.
void writeWindowSection(IniDocument &document, const char *name, const WindowSectionPlacement &placement);

// The chart window's section, "[Chart]".
std::optional<ChartPlacement> readChartPlacement(const IniDocument &document);
void writeChartPlacement(IniDocument &document, const ChartPlacement &placement);
