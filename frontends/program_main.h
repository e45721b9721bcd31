// What both programs' main() share: the command line, the choice of frontend, the
// machine, and the end of the run (exit status 0, 1 for an internal failure, 2 for bad
// options or script).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frontends/program_options.h"
#include "shared/services/frontend.h"
#include "shared/services/machine.h"

namespace vsl {

struct ProgramInfo {
    std::string name;          // "vistrel" or "lodemar"
    std::string summary;       // one line for --help
    bool takesCharts = false;  // --chart FILE is an option of this program
    std::string moreHelp;      // a section of its own after the options, in --help
};

// What a program's body gets besides its machine: the command line, and a hand on the
// screenshot a headless run writes at its end, so that one run can write one per chart.
struct ProgramContext {
    const ProgramOptions& options;
    // Names the end-of-run screenshot: the --screenshot pattern with the ticker for %t.
    // Nothing without --screenshot or outside a headless run. A run with --chart files
    // has no screenshot until a chart names one.
    std::function<void(const std::string& ticker)> nameScreenshot;
    // No screenshot at the end of the run (until one is named again).
    std::function<void()> dropScreenshot;
    // Writes the screenshot as named now, rather than at the end of the run.
    std::function<void()> writeScreenshotNow;
    // A problem the user must hear of: printed on stderr, and the run ends with status 1.
    std::function<void(const std::string& message)> report;
};

inline constexpr const char* kVersion = "1.0.0";

// The frontend the options ask for: --frontend, else VISTREL_FRONTEND, else sdl when a
// display is available, else terminal. Nothing, with `error` set, when it cannot start.
std::unique_ptr<Frontend> makeFrontend(const ProgramOptions& options, const ProgramInfo& info, std::string* error);

// How a run ended, for the words said after it.
struct RunEnding {
    int status = 0;
    std::string lastWords;  // the machine's, for the person at the terminal
    std::string failure;    // an internal failure's description
};

// Where a run's words go: standard output or error, or a test's record.
using Say = std::function<void(const std::string&)>;

// Shuts the frontend down first, so the terminal is itself again, then says the last words
// on `out` (unless the screen was never shown to anyone, as in a headless run) and any
// failure on `err`.
void endRun(Frontend& frontend, const ProgramInfo& info, const RunEnding& ending, bool screenWasShown, const Say& out,
            const Say& err);

// Runs `body` on a machine built from the command line; returns the exit status.
int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Machine&, ProgramContext&)>& body);

}  // namespace vsl
