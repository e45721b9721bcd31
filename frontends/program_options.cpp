/*
 * Turns a program's argument list into a ProgramOptions record, and writes the --help text that
 * describes the same options. Parsing goes through the arguments once, from left to right, and
 * stops at the first one it cannot accept, with a message in ParsedOptions::error. The two helpers
 * in the unnamed namespace check dates and file extensions for it. A separate function fills a
 * ticker into a screenshot name pattern. Nothing is kept between calls, but the help text is plain
 * wording that must be changed by hand along with the parser.
 */
#include "frontends/program_options.h"

#include <cstdio>
#include <limits>

#include "shared/file_bytes.h"
#include "shared/settings.h"

namespace vsl {
namespace {

// Reads "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" into a calendar time.
std::optional<std::tm> parseTimestamp(const std::string& text, bool withTime) {
    std::tm t{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The final %c is there to catch leftovers: "2024-03-05x" reads four items instead of three
    // and fails the count below. For the same reason a --date value with a time after it is
    // refused.
    int read = withTime ? std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                      &second, &tail)
                        : std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail);
    if (read != (withTime ? 6 : 3)) return std::nullopt;
    // The lower bounds matter because %2d also accepts a sign, so "-5" reads as minus five.
    // Without a time, the hour, minute and second stay 0 and pass.
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out for itself whether daylight saving time applies.
    t.tm_isdst = -1;
    // mktime rewrites its argument, so it gets a copy. 2023-02-30 comes back as 2 March, and day 2
    // against 30 gives it away. The caller receives the fields as typed, with tm_wday and tm_yday
    // still 0.
    std::tm check = t;
    if (std::mktime(&check) == -1 || check.tm_mday != day) return std::nullopt;  // 02-30 and such
    return t;
}

// From the last dot of the file's own name on; empty when the name has none.
std::string_view extensionOfName(std::string_view file) {
    // Cutting the folders off first keeps a dot in a folder name out of the result: "data.v1/GM"
    // has no extension, rather than ".v1/GM". The result is a view into the caller's text and must
    // not outlive it.
    const auto slash = file.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

}  // namespace

// The arguments must come without the program's own name, since args[0] is read as an option. When
// an option that holds a single value is repeated, the last one wins. After an error, the options
// read before it are still filled in.
ParsedOptions parseProgramOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ProgramOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the first '=' splits, so "--keys=a=b" gives the value "a=b". "--keys=" counts as an
        // empty value and does not take the next argument.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Each branch below that reads *value relies on its name being listed here; a new option
        // with a value must be added in both places.
        const bool takesValue = name == "--frontend" || name == "--keys" || name == "--keys-file" ||
                                name == "--screenshot" || name == "--text-dump" || name == "--printer" ||
                                name == "--clock" || name == "--date" || name == "--chart";
        if (takesValue && !value) {
            if (i + 1 >= args.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            // The next argument is taken whatever it looks like, so "--keys --help" types "--help"
            // as keys.
            value = args[++i];
        }
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--frontend") {
            // An empty name is refused too, so an empty frontend field means the option was not
            // given.
            if (*value != "headless" && *value != "sdl" && *value != "terminal") {
                parsed.error = "unknown frontend \"" + *value + "\" (headless, sdl or terminal)";
                return parsed;
            }
            o.frontend = *value;
        } else if (name == "--keys") {
            // Set even for an empty TEXT, which stays distinct from no script at all. --keys-file
            // fills the same field, so the later of the two wins.
            o.keys = *value;
        } else if (name == "--keys-file") {
            std::optional<std::string> text = readFileBytes(*value, std::numeric_limits<std::size_t>::max());
            if (!text) {
                parsed.error = "cannot read the key script " + *value;
                return parsed;
            }
            o.keys = std::move(*text);
        } else if (name == "--screenshot") {
            o.screenshotFile = *value;
        } else if (name == "--text-dump") {
            o.textDumpFile = *value;
        } else if (name == "--chart") {
            // The name's extension becomes the setup's, which takes only a data file's.
            if (!isDataFileExtension(extensionOfName(*value))) {
                parsed.error = "--chart " + *value + ": the name needs an extension such as .VSL or .CSV";
                return parsed;
            }
            o.chartFiles.push_back(*value);
        } else if (name == "--printer") {
            o.printer = *value;
        } else if (name == "--clock" || name == "--date") {
            auto t = parseTimestamp(*value, name == "--clock");
            if (!t) {
                parsed.error = name + (name == "--clock" ? " needs YYYY-MM-DDTHH:MM:SS" : " needs YYYY-MM-DD");
                return parsed;
            }
            (name == "--clock" ? o.clock : o.date) = t;
        } else {
            // Plain words without dashes end here as well. The message quotes the whole argument,
            // with any "=value" part.
            parsed.error = "unknown option " + args[i];
            return parsed;
        }
    }
    return parsed;
}

std::string screenshotFileFor(const std::string& pattern, const std::string& ticker) {
    std::string file;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character compare sees only one character, so a lone '%' at the end is
        // copied as it stands. Inserted text is not searched again: a ticker containing "%t" stays
        // unchanged.
        if (pattern.compare(i, 2, "%t") == 0) {
            file += ticker;
            ++i;
        } else {
            file += pattern[i];
        }
    }
    return file;
}

// The charts flag decides both whether --chart is described and which example closes the text.
std::string helpText(const std::string& programName, const std::string& summary, bool charts) {
    std::string t;
    t += "Usage: " + programName + " [OPTIONS]\n\n" + summary + "\n\n";
    t += "Options:\n";
    t += "  --frontend=NAME     headless, sdl (a window) or terminal; default: VISTREL_FRONTEND,\n";
    t += "                      else sdl when a display is available, else terminal\n";
    t += "  --keys TEXT         key script for the headless frontend (see below)\n";
    t += "  --keys-file FILE    read the key script from FILE\n";
    t += "  --screenshot FILE   at the end of a headless run, write the screen as a 640 x 350 PNG\n";
    t += "  --text-dump FILE    at the end of a headless run, write the 25 text rows (UTF-8)\n";
    t += "  --printer TARGET    pdf:DIR (default: the PRINTER folder of the program directory),\n";
    t += "                      raw:FILE, lp, lp:QUEUE or none\n";
    t += "  --clock=YYYY-MM-DDTHH:MM:SS  start the program clock at this date and time\n";
    t += "  --date=YYYY-MM-DD   the date the programs use (the host's clock is never changed)\n";
    if (charts) {
        t += "  --chart FILE        chart FILE at once, as the setup screen and F10 would (its folder\n";
        t += "                      the data path, its name the ticker, its extension the kind);\n";
        t += "                      repeatable: one process charts them all, one PNG each when\n";
        t += "                      %t in --screenshot stands for the ticker; a key script goes on\n";
        t += "                      at the last chart's command loop\n";
    }
    t += "  --help, --version\n\n";
    t += "Environment:\n";
    t += "  VISTREL             program directory: settings, colours, saved screens, both programs\n";
    t += "  VISTREL_FRONTEND    frontend when --frontend is not given\n";
    t += "  VISTREL_DRIVE_X     host directory that drive letter X: of a DOS-style path stands for\n";
    t += "                      (without it, the folder X in the program directory)\n";
    t += "  VISTREL_PRINTER     printer when --printer is not given\n\n";
    t += "Key script: characters are typed as they stand; in braces, any letter case:\n";
    t += "  {Enter} {Esc} {Bksp} {Tab} {Space} {Up} {Down} {Left} {Right} {Home} {End}\n";
    t += "  {PgUp} {PgDn} {Ins} {Del} {F1}..{F10} {Alt-A}..{Alt-Z}, {{} for a literal {,\n";
    t += "  {wait S} holds what comes next (a key or a dump) until S seconds of the program's\n";
    t += "  clock have passed,\n";
    t += "  {shot FILE} {text FILE} {pixels FILE} write the screen at that moment.\n";
    t += "  Keys are released one at a time, only when the program waits for one.\n\n";
    t += "Example:\n";
    // Each program's own keys: the chart program's title box and F10, the data entry
    // program's ticker, its week grid and F10 out of it unsaved.
    if (charts) t += "  " + programName + " --frontend=headless --keys \"x{F10}{wait 1}{shot chart.png}\"\n";
    else t += "  " + programName + " --frontend=headless --keys \"GM{Enter}{text grid.txt}{F10}\"\n";
    return t;
}

}  // namespace vsl
