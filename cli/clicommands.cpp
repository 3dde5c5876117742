// SPDX-License-Identifier: MIT
#include "cli/clicommands.h"

#include "cli/clisettings.h"
#include "cli/statusreport.h"
#include "core/jobparameters.h"
#include "core/progresscsv.h"
#include "core/progressentries.h"
#include "store/projectfile.h"
#include "store/projectimport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

using namespace kestrun;
namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

constexpr std::string_view kUsageText =
    "Usage: kestrun-cli import PROJECT ENTRIES.csv [--settings kestrun.ini]\n"
    "       kestrun-cli import-milestones PROJECT MILESTONES.csv\n"
    "       kestrun-cli export PROJECT\n"
    "       kestrun-cli status PROJECT [--settings kestrun.ini]\n"
    "\n"
    "import             adds the entries of a CSV file to the project (made with one crew\n"
    "                   when it does not exist); all or nothing\n"
    "import-milestones  adds the milestones of a CSV file; all or nothing\n"
    "export             writes the entries as CSV, every position filled\n"
    "status             writes the project's figures, one \"name<TAB>value\" a line\n"
    "--settings FILE    a settings file as Kestrun writes it: its linepipe length and\n"
    "                   working-time calendar (import: for a new project's crew)\n"
    "\n"
    "Entries CSV header: date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n"
    "Milestones CSV header: name,kp,kind,due\n";

// A command line split into its words: the command, its operands and --settings.
struct CommandLine {
    std::string command;
    std::vector<std::string> operands;
    std::optional<fs::path> settings;
};

struct Command {
    std::string_view name;
    std::size_t operands;
    bool takesSettings;
    int (*run)(const CommandLine &, std::ostream &, std::ostream &);
};

// A bad line of an input file, as compilers report one.
int badLine(std::ostream &err, const std::string &file, std::size_t line, std::string_view reason)
{
    err << file << ':' << line << ": " << reason << '\n';
    return kRefused;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("Cannot open file \"" + path.string() + "\". " + std::strerror(errno));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw Error("Cannot read file \"" + path.string() + "\". " + std::strerror(errno));
    return text;
}

double pipeLengthFor(const CommandLine &line)
{
    return line.settings ? readCliSettings(*line.settings).pipeLength : jobParameterDefaults().PipeLength;
}

int runImport(const CommandLine &line, std::ostream &, std::ostream &err)
{
    const fs::path project = line.operands[0];
    const std::string &file = line.operands[1];
    const std::string csv = readFile(file);
    std::error_code exists;
    try {
        if (fs::exists(project, exists)) {
            ProjectFile projectFile = ProjectFile::open(project);
            importEntries(projectFile, projectFile.crews().front().id, csv);
        } else {
            createFromEntries(project, csv, pipeLengthFor(line));
        }
    } catch (const CsvError &error) {
        return badLine(err, file, error.line(), error.what());
    }
    return kDone;
}

int runImportMilestones(const CommandLine &line, std::ostream &, std::ostream &err)
{
    const std::string &file = line.operands[1];
    const std::string csv = readFile(file);
    ProjectFile project = ProjectFile::open(line.operands[0]);
    try {
        importMilestones(project, csv);
    } catch (const CsvError &error) {
        return badLine(err, file, error.line(), error.what());
    }
    return kDone;
}

int runExport(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const ProjectFile project = ProjectFile::open(line.operands[0]);
    const Crew crew = project.crews().front();
    std::vector<ProgressEntry> entries;
    for (StoredEntry &stored : project.entries(crew.id))
        entries.push_back(std::move(stored.entry));
    out << writeEntriesCsv(filledEntries(entries, resolveEntries(crew.start, entries)));
    return kDone;
}

int runStatus(const CommandLine &line, std::ostream &out, std::ostream &)
{
    std::optional<CliSettings> settings;
    if (line.settings)
        settings = readCliSettings(*line.settings);
    out << statusReport(ProjectFile::open(line.operands[0]).read(), settings);
    return kDone;
}

constexpr Command kCommands[] = {
    {.name = "import", .operands = 2, .takesSettings = true, .run = runImport},
    {.name = "import-milestones", .operands = 2, .takesSettings = false, .run = runImportMilestones},
    {.name = "export", .operands = 1, .takesSettings = false, .run = runExport},
    {.name = "status", .operands = 1, .takesSettings = true, .run = runStatus},
};

// The command and its words, when they make a command line this program takes.
std::optional<std::pair<const Command *, CommandLine>> parse(std::span<const std::string> arguments)
{
    if (arguments.empty())
        return std::nullopt;
    const auto command = std::ranges::find(kCommands, arguments[0], &Command::name);
    if (command == std::end(kCommands))
        return std::nullopt;
    CommandLine line{arguments[0], {}, {}};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &word = arguments[i];
        if (word == "--settings" && command->takesSettings && !line.settings && i + 1 < arguments.size()) {
            line.settings = arguments[++i];
        } else if (word.starts_with("--settings=") && command->takesSettings && !line.settings) {
            line.settings = word.substr(std::string_view("--settings=").size());
        } else if (word.starts_with("-") && word != "-") {
            return std::nullopt;
        } else {
            line.operands.push_back(word);
        }
    }
    if (line.operands.size() != command->operands)
        return std::nullopt;
    return std::pair{&*command, std::move(line)};
}

} // namespace

int runCli(std::span<const std::string> arguments, std::ostream &out, std::ostream &err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << kUsageText;
        return kDone;
    }
    const auto parsed = parse(arguments);
    if (!parsed) {
        err << kUsageText;
        return kUsage;
    }
    try {
        return parsed->first->run(parsed->second, out, err);
    } catch (const std::exception &error) {
        err << "kestrun-cli: " << error.what() << '\n';
        return kRefused;
    }
}
