// The settings file vistrel.cfg and the colour file vistrel.clr, both in the program
// directory (configDir), each one comma-separated line: numbers plain, strings in double
// quotes, ended by CR LF. Missing or unreadable files are replaced by the calling
// program's defaults; when even that fails, the defaults are used in memory and the
// failure is reported, so a program can always go on.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/host_path.h"

namespace vsl {

enum class ProgramKind { Chart, Entry };

inline constexpr std::string_view kSettingsFileName = "vistrel.cfg";
inline constexpr std::string_view kColourFileName = "vistrel.clr";

// configDir from the value of the environment variable "VISTREL": empty stays empty,
// otherwise "\" is appended unless the value already ends in a separator.
std::string configDirFrom(std::string_view vistrelValue);

struct Settings {
    int menuText = 15;       // colour item 1 when written; not used on reading
    int menuBackground = 1;  // colour item 2 when written; not used on reading
    int reserved = 0;        // kept as read and written back
    std::string dataPath;    // directory of the price files, as typed
    std::string ticker = "GM";
    std::string beginAt;
    std::string endAt;
    std::string extension = ".VSL";
    int chartMode = 1;  // 1 daily, 2 weekly (0, before any was set, means daily)
    // The items after the ninth, each exactly as read (blanks and quotes included), written
    // back after the nine in order; none by default, so a file of defaults stays nine items.
    // A program that knows none of them (the data entry program) keeps them as they are.
    std::vector<std::string> laterItems;
    bool operator==(const Settings&) const = default;
};

Settings defaultSettings(ProgramKind program);

// Twelve colour numbers 0-15 in colour-file order.
using ColorSet = std::array<int, 12>;

// Positions in a ColorSet, named by their role.
struct ColourItem {
    static constexpr std::size_t mainMenuText = 0;
    static constexpr std::size_t menuBackground = 1;
    static constexpr std::size_t highlitedBars = 2;
    static constexpr std::size_t barText = 3;
    static constexpr std::size_t mainChartColor = 4;
    static constexpr std::size_t chartBorderColor = 5;
    static constexpr std::size_t firstTechColor = 6;
    static constexpr std::size_t secondTechColor = 7;
    static constexpr std::size_t helpScreenText = 8;
    static constexpr std::size_t helpBackground = 9;
    static constexpr std::size_t gridLinesPrices = 10;
    static constexpr std::size_t chartBackground = 11;
};

inline constexpr ColorSet kDefaultColours{15, 1, 3, 8, 14, 1, 10, 4, 15, 4, 4, 0};
// The chart program writes all twelve defaults, the data entry program the first eleven.
std::size_t defaultColourCount(ProgramKind program);

// ---- The text form

// An extension of a data file: "." and up to three letters or digits, as every extension
// the programs know (".VSL", ".DAT", ".FUT"). Anything else could make the file name
// reach out of the data folder ("DATA\\GM./../../X").
bool isDataFileExtension(std::string_view extension);

// One line ended by CR LF. A double quote, CR or LF inside a string cannot be stored
// and is left out, so the file always reads back.
std::string formatSettings(const Settings& settings);
// The first line (CR LF or LF alone), after a byte order mark some editors write; nothing
// when an item is missing, a number item holds text or is not a whole number, or a quoted
// string is not closed. Items after the ninth are kept in laterItems. An extension that is no data
// file extension reads as ".VSL".
std::optional<Settings> parseSettings(std::string_view text);

// The colours given, in order, as one line.
std::string formatColours(std::span<const int> colours);
// The first `count` (1-12) items, each a whole number 0-15 (after a byte order mark); the
// items after them come from the defaults. Nothing when an item is missing or unreadable.
std::optional<ColorSet> parseColours(std::string_view text, std::size_t count);

// ---- The files in configDir

// A file that exists but cannot be read is kept beside itself under this suffix
// ("vistrel.cfg.bad") before the defaults replace it, so nothing the user wrote is lost.
inline constexpr std::string_view kBadFileSuffix = ".bad";

struct SettingsRead {
    Settings settings;
    bool repaired = false;  // the file was missing or unreadable and the defaults were written
    std::string keptAs;     // the name the unreadable file was kept under; empty: none
    std::string error;      // not empty: the defaults could not be written or read back;
                            // `settings` then holds the defaults in memory
};

// Reads the settings; a missing or unreadable file is replaced by the program's defaults
// and read again (at most once).
SettingsRead readSettings(const PathContext& context, ProgramKind program);
// The same with the defaults given: the chart program writes its mode in use as the last
// item (0 before any has been set), which defaultSettings cannot know. With `repair`
// false a missing or unreadable file is left as it is and the defaults are used in memory.
SettingsRead readSettings(const PathContext& context, const Settings& defaults, bool repair = true);
// What the programs say when the settings could not be written ("Settings not saved: " and why).
std::string settingsNotSavedText(const std::string& error);
bool writeSettings(const PathContext& context, const Settings& settings, std::string* error);
bool writeDefaultSettings(const PathContext& context, ProgramKind program, std::string* error);

struct ColoursRead {
    ColorSet colours = kDefaultColours;
    bool repaired = false;
    std::string keptAs;  // as for SettingsRead; a file that is only short (the data
                         // entry program writes eleven colours) is no fault
    std::string error;   // as for SettingsRead
};

// Reads the first `count` colours (the data entry program needs 10, the chart program
// 12); a missing, short or unreadable file is replaced by the program's default colour
// file and read again (at most once). Colours after `count` are the defaults.
ColoursRead readColours(const PathContext& context, std::size_t count, ProgramKind program);
// Writes all twelve colours.
bool writeColours(const PathContext& context, const ColorSet& colours, std::string* error);
bool writeDefaultColours(const PathContext& context, ProgramKind program, std::string* error);

// One line saying which unreadable files were kept and that the defaults replaced them;
// empty when none was.
std::string keptFilesNotice(const SettingsRead& settings, const ColoursRead& colours);

// The data entry program's tidying before it saves: a path gets a final "\" (an empty
// one becomes "\"), an extension a leading ".".
std::string withTrailingBackslash(std::string path);
std::string withLeadingDot(std::string extension);

}  // namespace vsl
