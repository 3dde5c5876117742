// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <optional>

class IniDocument;

// The chart window's place in the settings file: a section "[Chart]" of its own after
// the toolbar layout, in plain integers (no regional forms):
//   Visible=0 or 1, Left=, Top=, Width=, Height= (the window's inner rectangle).
struct ChartPlacement {
    bool visible = false;
    QRect geometry; // invalid: none stored
    friend bool operator==(const ChartPlacement &, const ChartPlacement &) = default;
};

// Nothing when the file has no such section (the chart then starts hidden). A key that is
// missing or no whole number leaves its part at the default.
std::optional<ChartPlacement> readChartPlacement(const IniDocument &document);
// Replaces the section, which then stands last.
void writeChartPlacement(IniDocument &document, const ChartPlacement &placement);
