// Both programs in the browser: the chart program starts (or the one the page names),
// and each one the running program starts takes its place in the same page.
#include <exception>
#include <string>

#include "chart/shell/vistrel_app.h"
#include "entry/lodemar_app.h"
#include "frontends/web/browser_storage.h"
#include "frontends/web/download_printer.h"
#include "frontends/web/program_switch.h"
#include "frontends/web/web_frontend.h"
#include "shared/services/machine.h"

namespace {

using namespace vsl;

// Runs `program` until it ends or starts the other program; returns the next one to
// run, or empty when it ended (with `ending` saying how, when it failed).
std::string runOnce(WebFrontend& frontend, const std::string& program, std::optional<std::tm>& date,
                    std::string& ending) {
    frontend.announceProgram(program);
    try {
        MachineOptions options;
        options.programStarter = &pageProgramSwitch();
        Machine machine(frontend, options);
        machine.setPrinter(makeDownloadPrinter());
        if (date) machine.setDate(date->tm_year + 1900, date->tm_mon + 1, date->tm_mday);
        try {
            if (program == "lodemar") entry::runLodemar(machine);
            else chart::runVistrel(machine);
        } catch (const RunEnded&) {
        }
        frontend.shutdown();
    } catch (const ProgramSwitch& next) {
        date = next.date;
        return next.program;
    } catch (const std::exception& e) {
        frontend.shutdown();
        ending = program + ": internal failure: " + e.what() + ".";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    installBrowserStorage();
    WebFrontend frontend;
    std::string first = argc > 1 && isWebProgram(argv[1]) ? argv[1] : "vistrel";
    for (;;) {
        std::optional<std::tm> date;
        std::string program = first;
        std::string ending = "The program has ended.";
        for (;;) {
            const std::string next = runOnce(frontend, program, date, ending);
            if (next.empty()) break;
            program = next;
        }
        frontend.waitForRestart(program, ending);
        first = program;
    }
}
