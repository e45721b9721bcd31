// The command line both programs take (the headless contract and the frontend choice).
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace vsl {

struct ProgramOptions {
    std::string frontend;                 // --frontend=NAME, empty: chosen by environment
    std::optional<std::string> keys;      // --keys TEXT or the contents of --keys-file FILE
    std::string screenshotFile;           // --screenshot FILE
    std::string textDumpFile;             // --text-dump FILE
    std::string printer;                  // --printer TARGET, empty: VISTREL_PRINTER or the default
    std::optional<std::tm> clock;         // --clock=YYYY-MM-DDTHH:MM:SS, the program clock's start
    std::optional<std::tm> date;          // --date=YYYY-MM-DD, the programs' date (carried across)
    std::vector<std::string> chartFiles;  // --chart FILE, repeatable: the files to chart, in order
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    ProgramOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parseProgramOptions(const std::vector<std::string>& args);

// The --help text of a program; `charts` for the program that takes --chart.
std::string helpText(const std::string& programName, const std::string& summary, bool charts);

// The screenshot file of one chart: every "%t" in `pattern` replaced by the ticker.
std::string screenshotFileFor(const std::string& pattern, const std::string& ticker);

}  // namespace vsl
