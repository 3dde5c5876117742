// SPDX-License-Identifier: MIT
#pragma once

#include "core/predicttarget.h"
#include "ui/main/images.h"

#include <span>

class MainForm;

// The user interface's facts about one kind of target: the command that chooses it and
// the bar item that presents the command. Row for row beside the core's kinds table
// (kestrun::kTargetKinds), which holds the kind's name and its target fields.
struct TargetCommand {
    kestrun::PredictTarget target;
    const char *action;      // PredictKPAction
    const char *item;        // the bar item's name in the toolbar layout
    const char *caption;     // "&" marks the access key
    const char *hint;
    Picture picture;
    bool recentlyUsed = true; // shown in the Predict menu's short form from the start
    void (MainForm::*execute)() = nullptr;
    void (MainForm::*update)() = nullptr;
};

// One row per kind, in the order of kestrun::PredictTarget.
std::span<const TargetCommand> targetCommands();
// The row whose command has the given handler (its execute or its update handler).
const TargetCommand &targetCommandOf(void (MainForm::*handler)());
