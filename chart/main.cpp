// vistrel, the chart program.
#include "chart/shell/vistrel_app.h"
#include "frontends/program_main.h"

int main(int argc, char** argv) {
    const vsl::ProgramInfo info{"vistrel",
                                "Charts daily stock and futures prices: bar charts with a volume pane,\n"
                                "technical studies, a data cursor, trend lines, printing and saved screens.",
                                true};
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
