// SPDX-License-Identifier: MIT
#pragma once

#include "ui/widgets/propertiesstore.h"

#include <functional>
#include <vector>

class BarItem;
class GridEditorRow;
class QWidget;
class WindowPlacement;
struct ParameterRowSpec;

// What the main window keeps in the settings file, in the file's section order: the
// parameter rows (their table says in which order and under which key), the window's
// outer bounds, the target kind and the status bar's visibility.
struct StoredPropertyTargets {
    std::function<GridEditorRow *(const ParameterRowSpec &)> row;
    QWidget *window = nullptr;            // named after it
    WindowPlacement *placement = nullptr; // Height, Left, Top, Width: the outer bounds
    BarItem *predictionMenu = nullptr;    // its Tag carries the target kind
    QWidget *statusBar = nullptr;
};

std::vector<PropertiesStore::Entry> storedProperties(const StoredPropertyTargets &targets);
