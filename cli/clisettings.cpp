// SPDX-License-Identifier: MIT
#include "cli/clisettings.h"

#include "core/error.h"
#include "core/regionalparse.h"
#include "support/settingsfile.h"
#include "support/storevalue.h"
#include "support/systemregionalsettings.h"
#include "support/workingtimesection.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>
#include <variant>

namespace {

// The linepipe length row's section, as the window's properties store names it.
constexpr const char *kPipeLengthSection = "EditorRowPipeLength: TcxPropertiesStoreComponent";
// The key, inside that section, that holds the row's stored value.
constexpr const char *kValueKey = "Properties.Value";

// The year of today's date on the system clock (UTC), which readStoreValue takes as its third
// argument.
int currentYear()
{
    using namespace std::chrono;
    return static_cast<int>(year_month_day{floor<days>(system_clock::now())}.year());
}

// The number a number row takes from a stored value, as the grid converts it.
std::optional<double> numberOf(const kestrun::StoreValue &value, const kestrun::RegionalSettings &settings)
{
    // One overload for each kind of stored value: text is parsed under the regional settings,
    // integers and doubles are taken as they are, and a date-time gives its day count. A boolean
    // gives nothing, so it reads as no number.
    struct Number {
        const kestrun::RegionalSettings &settings;
        std::optional<double> operator()(const std::string &text) const { return kestrun::parseFloat(text, settings); }
        std::optional<double> operator()(std::int32_t integer) const { return integer; }
        std::optional<double> operator()(double number) const { return number; }
        std::optional<double> operator()(kestrun::StoredDateTime moment) const { return moment.days; }
        std::optional<double> operator()(bool) const { return std::nullopt; }
    };
    // The overload chosen matches the kind of value readStoreValue returned.
    return std::visit(Number{settings}, value);
}

// Why a name is no settings file to read, in the words the window's reader uses.
std::string notAFileReason(const std::filesystem::file_status &status, const std::error_code &error)
{
    using std::filesystem::file_type;
    // The reason follows from the file type that status reported.
    switch (status.type()) {
    case file_type::not_found: return "There is no such file";
    // Type none means status itself failed, so its error's message is the reason when there is
    // one.
    case file_type::none: return error ? error.message() : "There is no such file";
    case file_type::directory: return "Is a folder, not a regular file";
    case file_type::fifo: return "Is a named pipe, not a regular file";
    case file_type::socket: return "Is a socket, not a regular file";
    case file_type::block:
    case file_type::character: return "Is a device, not a regular file";
    // Regular files never reach here; a symlink or an unknown type gets the general reason below.
    case file_type::regular:
    case file_type::symlink:
    case file_type::unknown: break;
    }
    return "Is not a regular file";
}

} // namespace

// Reads the settings file and throws, naming the file, for whatever it holds that does not read.
CliSettings readCliSettings(const std::filesystem::path &path)
{
    std::error_code error;
    // status follows symbolic links, so a link to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::is_regular_file(status))
        throw kestrun::Error("Cannot open file \"" + path.string() + "\". " + notAFileReason(status, error));
    // Read with the same settings-file reader as the window.
    const IniDocument document = SettingsFile(QString::fromStdString(path.string())).read();
    const auto cannotRead = [&](const std::string &what) {
        return kestrun::Error("Cannot read the settings file \"" + path.string() + "\": " + what);
    };

    CliSettings settings;
    // With no length row, pipeLength stays empty and no error is raised.
    if (const auto text = document.value(kPipeLengthSection, kValueKey)) {
        // The system's regional settings serve both to read the stored value and to parse a number
        // held as text.
        const kestrun::RegionalSettings regional = systemRegionalSettings();
        const auto number = numberOf(kestrun::readStoreValue(*text, regional, currentYear()), regional);
        const std::string where = std::string("[") + kPipeLengthSection + "] " + kValueKey + "=" + *text;
        // The error quotes the stored text, for example "[EditorRowPipeLength:
        // TcxPropertiesStoreComponent] Properties.Value=18,5", together with the decimal separator
        // it was read with.
        if (!number)
            throw cannotRead("the linepipe length " + where + " is not a number with the decimal separator \""
                             + regional.decimalSeparator + "\" of the regional settings in use");
        // The row refuses a length that is not positive; only a hand-edited file holds one.
        if (!(*number > 0))
            throw kestrun::Error("The linepipe length in \"" + path.string() + "\" is not positive");
        // Stored only after both checks have passed.
        settings.pipeLength = *number;
    }
    // Read even when the file has no such section, in which case the calendar is off.
    const WorkingTimeSection workingTime = WorkingTimeSection::read(document);
    // Every unread value is listed in one error, joined by "; ", such as "[WorkingTime] a; b do
    // not read".
    if (const std::vector<std::string> &unread = workingTime.unreadValues(); !unread.empty()) {
        std::string values;
        for (const std::string &value : unread)
            values += (values.empty() ? "" : "; ") + value;
        throw cannotRead(std::string("[") + WorkingTimeSection::kName + "] " + values
                         + (unread.size() == 1 ? " does not read" : " do not read"));
    }
    // Taken only when every working-time value has been read.
    settings.calendar = workingTime.calendar();
    return settings;
}
