// vistrel, the chart program.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/shell/scan_command.h"
#include "chart/shell/vistrel_app.h"
#include "frontends/program_main.h"
#include "shared/freed_memory.h"

int main(int argc, char** argv) {
    vsl::keepFreedMemoryForReuse();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool helpAsked = std::find(args.begin(), args.end(), "--help") != args.end() ||
                           std::find(args.begin(), args.end(), "-h") != args.end();
    if (vsl::chart::asksForScan(args) && !helpAsked) return vsl::chart::runScanCommand(args, stdout, stderr);
    const vsl::ProgramInfo info{"vistrel",
                                "Charts daily stock and futures prices: bar charts with a volume pane,\n"
                                "technical studies, a data cursor, trend lines, printing and saved screens.",
                                true, vsl::chart::scanHelpText()};
    return vsl::runProgram(argc, argv, info, [](vsl::Machine& machine, vsl::ProgramContext& context) {
        vsl::chart::ChartBatch batch;
        batch.files = context.options.chartFiles;
        batch.chartLoaded = context.nameScreenshot;
        batch.chartDrawn = context.writeScreenshotNow;
        batch.chartRefused = [&context](const std::string& message) {
            context.dropScreenshot();
            context.report(message);
        };
        vsl::chart::runVistrel(machine, batch);
    });
}
