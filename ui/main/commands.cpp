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
     .picture = 0,
     .category = "File",
     .execute = &M::FileExitActionExecute},
};

// The commands after them.
const CommandSpec kOtherCommands[] = {
    {.action = "PredictWorkingTimeAction",
     .item = "PredictWorkingTime",
     .caption = "&Working Time...",
     .hint = "Count only working time: shift, working days and holidays",
     .picture = -1,
     .category = "Predict To",
     .execute = &M::PredictWorkingTimeActionExecute,
     .newerThanStoredLayouts = true},
    {.action = "PredictRateAction",
     .item = "PredictRate",
     .caption = "Production &Rate...",
     .hint = "Production rate: per day, and for a deadline",
     .picture = -1,
     .category = "Predict To",
     .execute = &M::PredictRateActionExecute,
     .newerThanStoredLayouts = true},
    {.action = "ReportAddAction",
     .item = "ReportAdd",
     .caption = "&Add",
     .hint = "Add to report",
     .picture = 10,
     .category = "Report",
     .execute = &M::ReportAddActionExecute},
    {.action = "ReportSaveAction",
     .item = "ReportSave",
     .caption = "&Save",
     .hint = "Save report to file",
     .picture = 8,
     .category = "Report",
     .execute = &M::ReportSaveActionExecute},
    {.action = "ReportClipboardAction",
     .item = "ReportClipboard",
     .caption = "&Clipboard",
     .hint = "Copy report to clipboard",
     .picture = 9,
     .category = "Report",
     .execute = &M::ReportClipboardActionExecute},
    {.action = "ReportClearAction",
     .item = "ReportClear",
     .caption = "Clea&r",
     .hint = "Clear report",
     .picture = 11,
     .category = "Report",
     .execute = &M::ReportClearActionExecute},
    {.action = "ViewStatusbarAction",
     .item = "ViewStatusbar",
     .caption = "&Statusbar",
     .hint = "Hide/show statusbar",
     .picture = -1,
     .category = "View",
     .checkable = true,
     .execute = &M::ViewStatusbarActionExecute,
     .update = &M::ViewStatusbarActionUpdate},
    {.action = "ViewChartAction",
     .item = "ViewChart",
     .caption = "&Chart",
     .hint = "Show the time-distance chart",
     .picture = 21,
     .category = "View",
     .checkable = true,
     .execute = &M::ViewChartActionExecute,
     .update = &M::ViewChartActionUpdate,
     .newerThanStoredLayouts = true},
    {.action = "HelpContentsAction",
     .item = "HelpContents",
     .caption = "&Contents",
     .hint = "Show help",
     .picture = 4,
     .shortcut = "F1",
     .category = "Help",
     .execute = &M::HelpContentsActionExecute},
    {.action = "FeedbackFeatureRequestAction",
     .item = "FeedbackFeatureRequest",
     .caption = "&Feature Request",
     .hint = "Email feature request",
     .picture = 13,
     .category = "Help",
     .execute = &M::FeedbackFeatureRequestActionExecute},
    {.action = "FeedbackBugReportAction",
     .item = "FeedbackBugReport",
     .caption = "&Bug Report",
     .hint = "Email bug report",
     .picture = 12,
     .category = "Help",
     .execute = &M::FeedbackBugReportActionExecute},
    {.action = "HelpRecommendAction",
     .item = "HelpRecommend",
     .caption = "&Recommend",
     .hint = "Recommend Kestrun",
     .picture = 14,
     .category = "Help",
     .execute = &M::HelpRecommendActionExecute},
    {.action = "HelpAboutAction",
     .item = "HelpAbout",
     .caption = "&About",
     .hint = "About Kestrun",
     .picture = 5,
     .category = "Help",
     .execute = &M::HelpAboutActionExecute},
};

std::vector<CommandSpec> allCommands()
{
    std::vector<CommandSpec> all(std::begin(kFileCommands), std::end(kFileCommands));
    for (const TargetCommand &kind : targetCommands())
        all.push_back({.action = kind.action,
                       .item = kind.item,
                       .caption = kind.caption,
                       .hint = kind.hint,
                       .picture = kind.picture,
                       .category = "Predict To",
                       .checkable = true,
                       .execute = kind.execute,
                       .update = kind.update});
    all.insert(all.end(), std::begin(kOtherCommands), std::end(kOtherCommands));
    return all;
}

} // namespace

std::span<const CommandSpec> commands()
{
    static const std::vector<CommandSpec> all = allCommands();
    return all;
}
