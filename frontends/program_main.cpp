/*
 * Takes a program from its command line to its exit status. runProgram checks the options, answers
 * help and version, makes the frontend and the printer, then runs the program's body on a Machine
 * and closes with endRun. What is refused before the body starts ends with status 2; a body that
 * fails with a std::exception, or that reports a problem and would otherwise end with 0, gives 1.
 * The machine works on the frontend made here, so the frontend has to outlive it.
 */
#include "frontends/program_main.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "frontends/headless/headless_frontend.h"
#include "frontends/sdl/sdl_module.h"
#include "frontends/sdl/window_placement.h"
#include "frontends/terminal/terminal_choice.h"
#include "shared/host_path.h"
#include "shared/services/module_loader.h"
#include "shared/settings.h"

namespace vsl {
namespace {

std::string environmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The window frontend from its module, loaded here and only here: no other run maps
// SDL2 and the window system's libraries.
std::unique_ptr<Frontend> openWindowFrontend(const std::string& programName, std::string* error) {
#ifdef VSL_HAVE_SDL
    // The window's place is kept in the program directory, beside the settings.
    const std::string configDir = configDirFrom(environmentValue("VISTREL"));
    const std::string placementFile =
        hostPath(configDir + kWindowPlacementFile, processPathContext(configDir)).string();
    const ModuleSymbol open = moduleSymbol(kSdlModule, kSdlFrontendSymbol);
    if (open.address == nullptr) {
        *error = "this build has no window frontend (" + open.error + ")";
        return nullptr;
    }
    // The address carries no type, so the module's function must have exactly the signature
    // SdlFrontendFunction names; the compiler cannot check it. A null result makes runProgram stop
    // with the text in error.
    return std::unique_ptr<Frontend>(
        reinterpret_cast<SdlFrontendFunction>(open.address)(programName, placementFile, *error));
#else
    (void)programName;
    *error = "this build has no window frontend (SDL2 was not found)";
    return nullptr;
#endif
}

// The programs' own lines on the standard streams go through stdio: the C++ streams
// would cost every start the set-up of their locale.
void writeOut(std::FILE* stream, const std::string& text) {
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
}

bool displayAvailable() { return !environmentValue("DISPLAY").empty() || !environmentValue("WAYLAND_DISPLAY").empty(); }

}  // namespace

// A name in the options wins over VISTREL_FRONTEND, and that over the guess from the display
// variables. With only DISPLAY set the choice is "sdl", and if the window cannot be opened there
// is no falling back to the terminal: the caller gets null and the error.
std::unique_ptr<Frontend> makeFrontend(const ProgramOptions& options, const ProgramInfo& info, std::string* error) {
    std::string name = options.frontend;
    if (name.empty()) name = environmentValue("VISTREL_FRONTEND");
    if (name.empty()) name = displayAvailable() ? "sdl" : "terminal";
    if (name == "headless") {
        HeadlessOptions headless;
        // Without keys the script stays empty, and the run ends with status 0 as soon as the
        // program waits for a key with no deadline.
        if (options.keys) {
            KeyScriptResult script = parseKeyScript(*options.keys);
            if (!script.ok()) {
                *error = script.error;
                return nullptr;
            }
            headless.script = std::move(script.items);
        }
        headless.screenshotFile = options.screenshotFile;
        headless.textDumpFile = options.textDumpFile;
        return std::make_unique<HeadlessFrontend>(std::move(headless));
    }
    if (name == "sdl") return openWindowFrontend(info.name, error);
    if (name == "terminal") return makeTerminalFrontend(info.name, error);
    *error = "unknown frontend \"" + name + "\" (headless, sdl or terminal)";
    return nullptr;
}

void endRun(Frontend& frontend, const ProgramInfo& info, const RunEnding& ending, bool screenWasShown, const Say& out,
            const Say& err) {
    // Shutdown comes first so that the frontend is done before text goes to the streams; for a
    // headless run it also writes the end-of-run files.
    frontend.shutdown();
    if (screenWasShown && !ending.lastWords.empty()) out(ending.lastWords + "\n");
    if (!ending.failure.empty()) err(info.name + ": internal failure: " + ending.failure + "\n");
}

int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Machine&, ProgramContext&)>& body) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseProgramOptions(args);
    if (!parsed.error.empty()) {
        writeOut(stderr, info.name + ": " + parsed.error + "\nTry '" + info.name + " --help'.\n");
        return 2;
    }
    const ProgramOptions& options = parsed.options;
    // These checks need the program's info or several options together, so they follow the parser.
    // They come before help, so a bad combination ends with 2 even with --help. Two charts are
    // refused with "out.png" but accepted with "out-%t.png".
    if (!options.chartFiles.empty() && !info.takesCharts) parsed.error = "unknown option --chart";
    // Several charts into one file would keep only the last picture.
    if (options.chartFiles.size() > 1 && !options.screenshotFile.empty() &&
        options.screenshotFile.find("%t") == std::string::npos)
        parsed.error = "--screenshot needs %t in its name (each chart's ticker) to write one picture per --chart";
    if (!parsed.error.empty()) {
        writeOut(stderr, info.name + ": " + parsed.error + "\nTry '" + info.name + " --help'.\n");
        return 2;
    }
    if (options.help) {
        writeOut(stdout, helpText(info.name, info.summary, info.takesCharts) + info.moreHelp);
        return 0;
    }
    if (options.version) {
        writeOut(stdout, info.name + " " + kVersion + "\n");
        return 0;
    }
    std::string error;
    std::unique_ptr<Frontend> frontend = makeFrontend(options, info, &error);
    if (!frontend) {
        writeOut(stderr, info.name + ": " + error + "\n");
        return 2;
    }

    MachineOptions machineOptions;
    machineOptions.startClock = options.clock;
    std::string printerSpec = options.printer.empty() ? environmentValue("VISTREL_PRINTER") : options.printer;
    if (!options.printer.empty()) machineOptions.handoverOptions = {"--printer", options.printer};
    if (options.clock) {
        // The next program's clock goes on from the same start, so runs stay reproducible.
        char buffer[32];
        // "--clock=2024-03-05T14:30:00" is 27 characters, 28 with its null, so 32 bytes hold a
        // four-digit year. The printer assignment above must stay before the push, or it would
        // drop the clock.
        std::strftime(buffer, sizeof buffer, "--clock=%Y-%m-%dT%H:%M:%S", &*options.clock);
        machineOptions.handoverOptions.push_back(buffer);
    }
    // The default printer folder is PRINTER in the program directory, found like every
    // other file the programs name.
    const std::string configDir = configDirFrom(environmentValue("VISTREL"));
    const std::filesystem::path defaultPdfDir = hostPath(configDir + "PRINTER", processPathContext(configDir));
    std::unique_ptr<Printer> printer = makePrinter(printerSpec, defaultPdfDir, &error);
    if (!printer) {
        writeOut(stderr, info.name + ": " + error + "\n");
        return 2;
    }

    RunEnding ending;
    // Null for the other frontends. The pointer owns nothing and the functions below keep it, so
    // they must not be called once the frontend is gone.
    auto* headless = dynamic_cast<HeadlessFrontend*>(frontend.get());
    bool reported = false;
    ProgramContext context{options, {}, {}, {}, {}};
    if (headless != nullptr && !options.screenshotFile.empty()) {
        context.nameScreenshot = [headless, &options](const std::string& ticker) {
            headless->setScreenshotFile(screenshotFileFor(options.screenshotFile, ticker));
        };
        context.dropScreenshot = [headless] { headless->setScreenshotFile(""); };
        context.writeScreenshotNow = [headless] { headless->writeScreenshotNow(); };
        // A chart's ticker reaches the picture's name only once its file has charted.
        if (!options.chartFiles.empty()) context.dropScreenshot();
    } else {
        // Empty functions let the body call these hooks without asking which frontend runs.
        context.nameScreenshot = [](const std::string&) {};
        context.dropScreenshot = [] {};
        context.writeScreenshotNow = [] {};
    }
    // Reporting does not stop the run; the flag later turns a final status of 0 into 1.
    context.report = [&info, &reported](const std::string& message) {
        writeOut(stderr, info.name + ": " + message + "\n");
        reported = true;
    };
    Machine machine(*frontend, machineOptions);
    machine.setPrinter(std::move(printer));
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 is held as 124, 2, 5.
    if (options.date) machine.setDate(options.date->tm_year + 1900, options.date->tm_mon + 1, options.date->tm_mday);
    try {
        body(machine, context);
    } catch (const RunEnded& ended) {
        // An ordinary ending can arrive as an exception too: the headless frontend throws
        // RunEnded{0} when its script is used up.
        ending.status = ended.exitStatus;
    } catch (const std::exception& e) {
        ending.failure = e.what();
        ending.status = 1;
    }
    if (reported && ending.status == 0) ending.status = 1;
    ending.lastWords = machine.lastWords();
    endRun(
        *frontend, info, ending, headless == nullptr, [](const std::string& text) { writeOut(stdout, text); },
        [](const std::string& text) { writeOut(stderr, text); });
    // Read after endRun, because shutdown may add failures of the end-of-run files. A status that
    // is already non-zero stays.
    if (headless) {
        for (const auto& message : headless->errors()) {
            writeOut(stderr, info.name + ": " + message + "\n");
            if (ending.status == 0) ending.status = 1;
        }
    }
    return ending.status;
}

}  // namespace vsl
