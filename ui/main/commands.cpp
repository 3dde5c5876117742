// SPDX-License-Identifier: MIT
#include "ui/main/commands.h"

#include "ui/main/mainform.h"
#include "ui/main/targetcommands.h"

#include <vector>

namespace {

using M = MainForm;

// The commands before the target kinds' commands.
const CommandSpec kFileCommands[] = {
    {.action = "FileExitAction",
     .item = "FileExit",
     .caption = "E&xit",
     .hint = "Exit Kestrun",
     .picture = Picture::Exit,
     .category = "File",
     .execute = &M::FileExitActionExecute},
};

// The commands after them.
const CommandSpec kOtherCommands[] = {
    {.action = "PredictWorkingTimeAction",
     .item = "PredictWorkingTime",
     .caption = "&Working Time...",
     .hint = "Count only working time: shift, working days and holidays",
     .category = "Predict To",
     .execute = &M::PredictWorkingTimeActionExecute,
     .newerThanStoredLayouts = true},
    {.action = "PredictRateAction",
     .item = "PredictRate",
     .caption = "Production &Rate...",
     .hint = "Production rate: per day, and for a deadline",
     .category = "Predict To",
     .execute = &M::PredictRateActionExecute,
     .newerThanStoredLayouts = true},
    {.action = "ReportAddAction",
     .item = "ReportAdd",
     .caption = "&Add",
     .hint = "Add to report",
     .picture = Picture::ReportAdd,
     .category = "Report",
     .execute = &M::ReportAddActionExecute},
    {.action = "ReportSaveAction",
     .item = "ReportSave",
     .caption = "&Save",
     .hint = "Save report to file",
     .picture = Picture::Save,
     .category = "Report",
     .execute = &M::ReportSaveActionExecute},
    {.action = "ReportClipboardAction",
     .item = "ReportClipboard",
     .caption = "&Clipboard",
     .hint = "Copy report to clipboard",
     .picture = Picture::Clipboard,
     .category = "Report",
     .execute = &M::ReportClipboardActionExecute},
    {.action = "ReportClearAction",
     .item = "ReportClear",
     .caption = "Clea&r",
     .hint = "Clear report",
     .picture = Picture::ReportClear,
     .category = "Report",
     .execute = &M::ReportClearActionExecute},
    {.action = "ViewStatusbarAction",
     .item = "ViewStatusbar",
     .caption = "&Statusbar",
     .hint = "Hide/show statusbar",
     .category = "View",
     .checkable = true,
     .execute = &M::ViewStatusbarActionExecute,
     .update = &M::ViewStatusbarActionUpdate},
    {.action = "ViewChartAction",
     .item = "ViewChart",
     .caption = "&Chart",
     .hint = "Show the time-distance chart",
     .picture = Picture::Chart,
     .category = "View",
     .checkable = true,
     .execute = &M::ViewChartActionExecute,
     .update = &M::ViewChartActionUpdate,
     .newerThanStoredLayouts = true},
    {.action = "HelpContentsAction",
     .item = "HelpContents",
     .caption = "&Contents",
     .hint = "Show help",
     .picture = Picture::Help,
     .shortcut = "F1",
     .category = "Help",
     .execute = &M::HelpContentsActionExecute},
    {.action = "FeedbackFeatureRequestAction",
     .item = "FeedbackFeatureRequest",
     .caption = "&Feature Request",
     .hint = "Email feature request",
     .picture = Picture::Feature,
     .category = "Help",
     .execute = &M::FeedbackFeatureRequestActionExecute},
    {.action = "FeedbackBugReportAction",
     .item = "FeedbackBugReport",
     .caption = "&Bug Report",
     .hint = "Email bug report",
     .picture = Picture::Bug,
     .category = "Help",
     .execute = &M::FeedbackBugReportActionExecute},
    {.action = "HelpRecommendAction",
     .item = "HelpRecommend",
     .caption = "&Recommend",
     .hint = "Recommend Kestrun",
     .picture = Picture::Recommend,
     .category = "Help",
     .execute = &M::HelpRecommendActionExecute},
    {.action = "HelpAboutAction",
     .item = "HelpAbout",
     .caption = "&About",
     .hint = "About Kestrun",
     .picture = Picture::About,
     .category = "Help",
     .execute = &M::HelpAboutActionExecute},
};

// Builds the commands in a fixed order: the file commands, then one command per target kind, then
// all the others.
std::vector<CommandSpec> allCommands()
{
    // Starts the list with a copy of every entry in kFileCommands.
    std::vector<CommandSpec> all(std::begin(kFileCommands), std::end(kFileCommands));
    // Each target kind becomes a checkable command in the "Predict To" category, marked as a
    // target kind. Its name, caption, hint, picture, execute and update come from the kind; every
    // other field keeps its default, so these commands have no shortcut and are not marked newer
    // than stored layouts.
    for (const TargetCommand &kind : targetCommands())
        all.push_back({.action = kind.action,
                       .item = kind.item,
                       .caption = kind.caption,
                       .hint = kind.hint,
                       .picture = kind.picture,
                       .category = "Predict To",
                       .checkable = true,
                       .execute = kind.execute,
                       .update = kind.update,
                       .targetKind = true});
    // The remaining commands follow the target kinds, so their "Predict To" entries come after the
    // kinds' own.
    all.insert(all.end(), std::begin(kOtherCommands), std::end(kOtherCommands));
    return all;
}

} // namespace

std::span<const CommandSpec> commands()
{
    // Built on the first call only and kept for the rest of the program, so every later call
    // returns a view of the same vector. A static local is initialised once even if two threads
    // call at the same time.
    static const std::vector<CommandSpec> all = allCommands();
    // The vector converts to a span of const entries, which stays valid because the vector lives
    // as long as the program.
    return all;
}
