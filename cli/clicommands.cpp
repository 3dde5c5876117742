// SPDX-License-Identifier: MIT
#include "cli/clicommands.h"

#include "cli/clisettings.h"
#include "cli/statusreport.h"
#include "core/plainnumber.h"
#include "core/progresscsv.h"
#include "core/progressentries.h"
#include "core/valueforms.h"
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

// Exit statuses of runCli: kDone when a command succeeds, kRefused when a command turns down its
// input or any other exception reaches runCli, kUsage when parse turns down the command line.
constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

// Goes to `out` for a lone --help or -h, and to `err` after every UsageError; when that error
// carries no reason, this text is all the user is told.
constexpr std::string_view kUsageText =
    "Usage: kestrun-cli import PROJECT ENTRIES.csv [--settings kestrun.ini | --pipe-length METRES]\n"
    "                          [--direction increasing|decreasing] [--add-loss-reasons]\n"
    "       kestrun-cli import-milestones PROJECT MILESTONES.csv\n"
    "       kestrun-cli export PROJECT\n"
    "       kestrun-cli status PROJECT [--settings kestrun.ini]\n"
    "\n"
    "import             adds the entries of a CSV file to the project; all or nothing. A\n"
    "                   project that does not exist is made with one crew, which starts\n"
    "                   where the file's earliest entry began: give its linepipe length\n"
    "                   (--pipe-length or --settings), and its direction of laying when the\n"
    "                   file's KPs do not show it\n"
    "import-milestones  adds the milestones of a CSV file; all or nothing\n"
    "export             writes the entries as CSV, every position filled\n"
    "status             writes the project's figures, one \"name<TAB>value\" a line\n"
    "--settings FILE    a settings file as Kestrun writes it. import takes only its linepipe\n"
    "                   length, for a new project's crew; status only its working-time\n"
    "                   calendar, for the rates and forecasts\n"
    "--pipe-length M    the linepipe length of a new project's crew in metres, such as 12.2\n"
    "--direction D      the way a new project's crew lays: towards increasing or decreasing\n"
    "                   KPs (without it, the way the file's KPs move)\n"
    "--add-loss-reasons adds the file's loss reasons that the project does not list to its\n"
    "                   list (without it, such a line is refused)\n"
    "\n"
    "A crew's linepipe length and direction are set when its project is made, and every\n"
    "figure uses them; a settings file or a plan with another length gets a warning on\n"
    "standard error. The positions a line types must agree to within a joint.\n"
    "\n"
    "Entries CSV header: date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n"
    "Milestones CSV header: name,kp,kind,due\n"
    "Comma-separated, UTF-8 (or Windows-1252), dates YYYY-MM-DD, times HH:MM, numbers with a\n"
    "full stop.\n";

// A command line this program does not take: the reason (none: the usage alone says it).
class UsageError : public Error {
public:
    using Error::Error;
};

// A command line split into its words: the command, its operands and its options.
struct CommandLine {
    // The first argument, always one of the names in kCommands once parse returns.
    std::string command;
    // Every word that does not start with '-', or is "-" alone, in the order given; parse checks
    // their count against the command's.
    std::vector<std::string> operands;
    // Each of these stays empty until its option is given, which is how the option's `given` finds
    // a second use of it.
    std::optional<fs::path> settings;
    std::optional<double> pipeLength;
    std::optional<LayingDirection> direction;
    // Refused unless --add-loss-reasons appears; runImport passes it unchanged to importEntries or
    // createFromEntries.
    NewLossReasons newLossReasons = NewLossReasons::Refused;
};

// Bit flags: a Command's `options` ORs together the ones it accepts, and parse tests each option's
// flag against that mask.
enum OptionFlag : unsigned { kSettings = 1, kPipeLength = 2, kDirection = 4, kAddLossReasons = 8 };

// One entry of kOptions; parse finds it by the part of the word before any '='.
struct Option {
    std::string_view name;
    OptionFlag flag;
    // Takes the option's value into the line (none for a switch); throws UsageError for a
    // value it is not.
    void (*take)(CommandLine &, const std::string &value);
    // Whether the option has already set its field in the line, so that giving it twice is
    // refused.
    bool (*given)(const CommandLine &);
    // False for a switch: parse then refuses "--name=value" and calls `take` with an empty string.
    bool takesValue = true;
};

// Looked up by name in parse; an option's `take` writes only its own field of CommandLine.
const Option kOptions[] = {
    {.name = "--settings",
     .flag = kSettings,
     .take = [](CommandLine &line, const std::string &value) { line.settings = value; },
     .given = [](const CommandLine &line) { return line.settings.has_value(); }},
    {.name = "--pipe-length",
     .flag = kPipeLength,
     .take =
         [](CommandLine &line, const std::string &value) {
             // The value must read as a plain number with a full stop; anything else is a usage
             // error naming the value.
             const auto length = parsePlainNumber(value);
             // Written as !(x > 0) so that zero, negatives and NaN are all refused, since any
             // comparison with NaN is false.
             if (!length || !(*length > 0))
                 throw UsageError("--pipe-length takes a linepipe length in metres with a full stop, such as 12.2, "
                                  "not \"" + value + "\"");
             // Only stored once parse has checked that the option is not given twice.
             line.pipeLength = *length;
         },
     .given = [](const CommandLine &line) { return line.pipeLength.has_value(); }},
    {.name = "--direction",
     .flag = kDirection,
     .take =
         [](CommandLine &line, const std::string &value) {
             // Only these two exact lowercase words are taken.
             if (value == "increasing")
                 line.direction = LayingDirection::Increasing;
             else if (value == "decreasing")
                 line.direction = LayingDirection::Decreasing;
             else
                 throw UsageError("--direction takes increasing or decreasing, not \"" + value + "\"");
         },
     .given = [](const CommandLine &line) { return line.direction.has_value(); }},
    {.name = "--add-loss-reasons",
     .flag = kAddLossReasons,
     .take = [](CommandLine &line, const std::string &) { line.newLossReasons = NewLossReasons::Added; },
     .given = [](const CommandLine &line) { return line.newLossReasons == NewLossReasons::Added; },
     .takesValue = false},
};

// `operands` is the exact number of operands required, `options` the OptionFlag mask of options
// accepted, and `run` returns the exit status runCli passes on.
struct Command {
    std::string_view name;
    std::size_t operands;
    unsigned options;
    int (*run)(const CommandLine &, std::ostream &, std::ostream &);
};

// A bad line of an input file, as compilers report one.
int badLine(std::ostream &err, const std::string &file, std::size_t line, std::string_view reason)
{
    // Written as "FILE:LINE: reason", such as "entries.csv:7: ..."; returning kRefused lets the
    // callers return its result directly.
    err << file << ':' << line << ": " << reason << '\n';
    return kRefused;
}

std::string readFile(const fs::path &path)
{
    // Binary mode hands the bytes over as stored, so the CSV reader sees the file's own line
    // endings and encoding.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("Cannot open file \"" + path.string() + "\". " + std::strerror(errno));
    // The whole file, read into one string.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() signals only a real read error; reaching the end of the file, which every complete
    // read does, does not set it.
    if (in.bad())
        throw Error("Cannot read file \"" + path.string() + "\". " + std::strerror(errno));
    return text;
}

// The number as formatPlainNumber writes it, followed by " m", for messages.
std::string metres(double length)
{
    return formatPlainNumber(length) + " m";
}

// Lengths the same to the micrometre: the same row typed twice.
bool sameLength(double a, double b)
{
    // Both lengths are rounded to six decimal places of a metre, so lengths that differ only
    // beyond that count as one.
    return roundedForDisplay(a, 6) == roundedForDisplay(b, 6);
}

// A settings file or a plan that gives another linepipe length than the crew's. The
// figures stay right (they take the crew's, with which its entries were recorded), so a
// scripted report goes on; standard error tells the planner, apart from the figures.
void warnOfOtherLength(std::ostream &err, const std::string &whose, double length, const fs::path &project,
                       double crewLength, std::string_view uses)
{
    // Equal lengths print nothing.
    if (sameLength(length, crewLength))
        return;
    // Only a warning: the caller goes on, and the exit status does not change.
    err << "kestrun-cli: warning: " << whose << " a linepipe length of " << metres(length) << ", but the crew of "
        << quoted(project) << " lays " << metres(crewLength) << " joints; " << uses << '\n';
}

// Silent when no settings file was given or it has no length row; `settings` is only ever read
// from `line.settings`, so dereferencing it here holds.
void warnOfSettingsLength(std::ostream &err, const CommandLine &line, const std::optional<CliSettings> &settings,
                          const fs::path &project, double crewLength)
{
    if (settings && settings->pipeLength)
        warnOfOtherLength(err, quoted(*line.settings) + " gives", *settings->pipeLength, project, crewLength,
                          "the project's figures use " + metres(crewLength));
}

// Used in messages to match the words --direction takes.
std::string directionText(LayingDirection direction)
{
    return direction == LayingDirection::Increasing ? "increasing" : "decreasing";
}

// An import into an existing project told a length or direction its crew does not have:
// the user means another project, or a crew this one is not.
void refuseOtherCrew(const CommandLine &line, const Crew &crew, const fs::path &project)
{
    // Appended to both refusals.
    const std::string fixed = ": a crew's linepipe length and direction are set when its project is made";
    // Only options actually given are compared; an absent one accepts the crew's value.
    if (line.pipeLength && !sameLength(*line.pipeLength, crew.start.pipeLength))
        throw Error("The crew of " + quoted(project) + " lays " + metres(crew.start.pipeLength) + " joints, not "
                    + metres(*line.pipeLength) + " as --pipe-length says" + fixed);
    // The existing crew's direction, set when its project was made, against the option's.
    if (line.direction && *line.direction != crew.start.direction)
        throw Error("The crew of " + quoted(project) + " lays towards " + directionText(crew.start.direction)
                    + " KPs, not " + directionText(*line.direction) + " ones as --direction says" + fixed);
}

// The linepipe length of a new project's crew: the option's, else the settings file's.
double newCrewLength(const CommandLine &line, const std::optional<CliSettings> &settings, const fs::path &project)
{
    // The option wins. parse refuses --pipe-length together with --settings, so the settings file
    // is consulted only when the option is absent.
    if (line.pipeLength)
        return *line.pipeLength;
    // Neither was given: a UsageError, so the usage text follows the reason and the exit status is
    // 2.
    if (!settings)
        throw UsageError(quoted(project) + " does not exist; to make it, give its crew's linepipe length with "
                         "--pipe-length METRES or --settings kestrun.ini");
    // A settings file without a length row is an Error with exit status 1, not a usage error.
    if (!settings->pipeLength)
        throw Error("The settings file " + quoted(*line.settings)
                    + " holds no linepipe length to make the project's crew with; give it with --pipe-length");
    return *settings->pipeLength;
}

// Adds the CSV's entries either to the existing project's first crew or to a new project made from
// them.
int runImport(const CommandLine &line, std::ostream &, std::ostream &err)
{
    // PROJECT and then ENTRIES.csv; parse guarantees exactly two operands.
    const fs::path project = line.operands[0];
    const std::string &file = line.operands[1];
    std::optional<CliSettings> settings;
    // Read first, so a bad settings file refuses the command before the project or the CSV is
    // touched.
    if (line.settings)
        settings = readCliSettings(*line.settings);
    // With the error_code overload, a failed check returns false, so the path is then treated as a
    // project to be made.
    std::error_code exists;
    const bool made = fs::exists(project, exists);
    // Needed only for a new project, and worked out before the CSV is read, so a missing length is
    // reported first.
    const std::optional<double> newLength =
        made ? std::nullopt : std::optional<double>(newCrewLength(line, settings, project));
    // Outside the try below: a file that will not open or read reaches runCli's std::exception
    // handler and exits with 1.
    const std::string csv = readFile(file);
    try {
        if (made) {
            // An existing project: check the options against its crew, warn of another length in
            // the settings file, then import.
            ProjectFile projectFile = ProjectFile::open(project);
            const Crew crew = projectFile.firstCrew();
            refuseOtherCrew(line, crew, project);
            warnOfSettingsLength(err, line, settings, project, crew.start.pipeLength);
            importEntries(projectFile, crew.id, csv, line.newLossReasons);
        } else {
            // A new project: `direction` may be empty, and then the creator takes it from the
            // file's KPs, or throws UnknownDirectionError.
            createFromEntries(project, csv, *newLength, line.direction, line.newLossReasons);
        }
    } catch (const UnknownLossReasonError &error) {
        // Reported as a bad line, with a hint at the switch that would accept the reason.
        return badLine(err, file, error.line(),
                       std::string(error.what()) + " (--add-loss-reasons adds the file's new reasons to the list)");
    } catch (const CsvError &error) {
        // Any other CSV error, reported against its line.
        return badLine(err, file, error.line(), error.what());
    } catch (const UnknownDirectionError &error) {
        // This error has no line of its own, so only the file is named, followed by the options
        // that settle it.
        err << file << ": " << error.what() << "; give the direction with --direction increasing or --direction "
            << "decreasing\n";
        // The direction error refuses the import with status 1.
        return kRefused;
    }
    // Reached only when the import or the creation returned without throwing.
    return kDone;
}

int runImportMilestones(const CommandLine &line, std::ostream &, std::ostream &err)
{
    // The CSV is read before the project is opened, so a missing CSV is reported first.
    const std::string &file = line.operands[1];
    const std::string csv = readFile(file);
    // Only CsvError becomes FILE:LINE; errors from opening the project go on to runCli.
    ProjectFile project = ProjectFile::open(line.operands[0]);
    try {
        importMilestones(project, csv);
    } catch (const CsvError &error) {
        return badLine(err, file, error.line(), error.what());
    }
    return kDone;
}

// A stored entry the checks refuse (one an older Kestrun took: a KP of 1e300), named with
// the project it is in, as a bad line is with its file.
int badEntry(std::ostream &err, const std::string &project, const ProgressCheckError &error)
{
    // Written as "PROJECT: reason" so that it reads like a bad line of a file.
    err << project << ": " << error.what() << '\n';
    return kRefused;
}

int runExport(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    // Opens the project and exports the entries of its first crew.
    const ProjectFile project = ProjectFile::open(line.operands[0]);
    const Crew crew = project.firstCrew();
    std::vector<ProgressEntry> entries;
    // Only the entry part of each stored entry is kept for resolving.
    for (StoredEntry &stored : project.entries(crew.id))
        entries.push_back(std::move(stored.entry));
    try {
        // resolveEntries works out the positions from the crew's start, and filledEntries writes
        // them into every entry. The CSV is built in full before `<<`, so a failed check writes
        // nothing to `out`.
        out << writeEntriesCsv(filledEntries(entries, resolveEntries(crew.start, entries)));
    } catch (const ProgressCheckError &error) {
        // A stored entry that fails a check is reported against the project, with exit status 1.
        return badEntry(err, line.operands[0], error);
    }
    return kDone;
}

int runStatus(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    // The single operand, PROJECT.
    const fs::path path = line.operands[0];
    std::optional<CliSettings> settings;
    if (line.settings)
        settings = readCliSettings(*line.settings);
    // Reads the whole project; the first crew is the one reported, as in the other commands.
    const ProjectContents project = ProjectFile::open(path).read();
    const ProjectContents::CrewContents &crew = project.crews.front();
    const double crewLength = crew.crew.start.pipeLength;
    warnOfSettingsLength(err, line, settings, path, crewLength);
    // Only the last plan is compared, and only when the crew has one.
    if (!crew.plans.empty())
        warnOfOtherLength(err, "the plan has", crew.plans.back().plan.parameters.PipeLength, path, crewLength,
                          "the rates and the forecast use " + metres(crewLength) + ", the plan's own positions "
                              + metres(crew.plans.back().plan.parameters.PipeLength));
    try {
        // The settings, when given, reach the report, whose rates and forecasts use their
        // calendar.
        out << statusReport(project, settings);
    } catch (const ProgressCheckError &error) {
        // A stored entry that fails a check becomes "PROJECT: reason" with status 1.
        return badEntry(err, line.operands[0], error);
    }
    return kDone;
}

// Looked up by the first argument; import-milestones and export accept no options, so any option
// given to them is a usage error.
constexpr Command kCommands[] = {
    {.name = "import",
     .operands = 2,
     .options = kSettings | kPipeLength | kDirection | kAddLossReasons,
     .run = runImport},
    {.name = "import-milestones", .operands = 2, .options = 0, .run = runImportMilestones},
    {.name = "export", .operands = 1, .options = 0, .run = runExport},
    {.name = "status", .operands = 1, .options = kSettings, .run = runStatus},
};

// The command and its words, when they make a command line this program takes; throws
// UsageError otherwise.
std::pair<const Command *, CommandLine> parse(std::span<const std::string> arguments)
{
    // An empty reason makes runCli print the usage text alone.
    if (arguments.empty())
        throw UsageError("");
    // The command must match one of kCommands' names exactly.
    const auto command = std::ranges::find(kCommands, arguments[0], &Command::name);
    if (command == std::end(kCommands))
        throw UsageError("");
    // Every other field keeps its default until a word sets it.
    CommandLine line{.command = arguments[0]};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &word = arguments[i];
        // Any other word starting with '-' is taken as an option, so an operand cannot start with
        // '-'.
        if (!word.starts_with("-") || word == "-") {
            line.operands.push_back(word);
            continue;
        }
        // "--pipe-length=12.2" gives the name "--pipe-length" and the value "12.2"; with no '=',
        // find returns npos and the whole word is the name.
        const std::string name = word.substr(0, word.find('='));
        const auto option = std::ranges::find(kOptions, name, &Option::name);
        // An option of another command, one given twice, or one without its value.
        if (option == std::end(kOptions) || !(command->options & option->flag) || option->given(line))
            throw UsageError("");
        // A switch sets its field from its name alone.
        if (!option->takesValue) {
            // A switch given a value, such as "--add-loss-reasons=yes", is refused.
            if (name.size() < word.size())
                throw UsageError("");
            // Otherwise the value follows '=' in the same word or is the next argument, which is
            // then skipped; an option at the very end, with no value, is refused.
            option->take(line, {});
        } else if (name.size() < word.size())
            option->take(line, word.substr(name.size() + 1));
        else if (i + 1 < arguments.size())
            option->take(line, arguments[++i]);
        else
            throw UsageError("");
    }
    // Counted only after every word, so options and operands may come in any order.
    if (line.operands.size() != command->operands)
        throw UsageError("");
    // Refused even when both would give the same length.
    if (line.settings && line.pipeLength)
        throw UsageError("--pipe-length and --settings both give the linepipe length: give one of them");
    // Points into kCommands, which lives for the whole run.
    return {&*command, std::move(line)};
}

} // namespace

// Parses the arguments, runs the chosen command and turns every exception into a message and an
// exit status.
int runCli(std::span<const std::string> arguments, std::ostream &out, std::ostream &err)
{
    // Help is given only as the sole argument; "import --help" goes through parse as an unknown
    // option, so the usage goes to `err` with status 2.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << kUsageText;
        return kDone;
    }
    try {
        // Exceptions thrown by parse and by the command's run are both caught below.
        const auto [command, line] = parse(arguments);
        return command->run(line, out, err);
    } catch (const UsageError &error) {
        // A reason, when there is one, goes before the usage text.
        if (*error.what())
            err << "kestrun-cli: " << error.what() << "\n\n";
        err << kUsageText;
        return kUsage;
    } catch (const std::exception &error) {
        err << "kestrun-cli: " << error.what() << '\n';
        return kRefused;
    }
}
