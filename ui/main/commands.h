// SPDX-License-Identifier: MIT
#pragma once

#include "ui/main/images.h"

#include <span>

class MainForm;

// One command of the main window: its action, the bar item that presents it, and the
// handlers named after the action.
struct CommandSpec {
    const char *action;   // PredictKPAction
    const char *item;     // FavouriteAdd: the name the toolbar layout uses
    const char *caption;  // "&" marks the access key
    const char *hint;
    Picture picture = Picture::None;
    const char *shortcut = "";
    const char *category = "";
    bool checkable = false;
    void (MainForm::*execute)() = nullptr;
    void (MainForm::*update)() = nullptr;
    // One of the target kinds' commands: exactly one of them is checked at a time.
    bool targetKind = false;
    // A command added after toolbar layouts were first stored: a stored layout that names
    // it nowhere still shows it where it is designed.
    bool newerThanStoredLayouts = false;
};

std::span<const CommandSpec> commands();

// The prefix of every toolbar layout section in the settings file.
inline constexpr const char *kBarLayoutPrefix = "MainForm.BarManager.";
