// vistrel, the chart program.
#include "chart/shell/vistrel_app.h"
#include "frontends/program_main.h"

int main(int argc, char** argv) {
    const vsl::ProgramInfo info{"vistrel", "Charts daily stock and futures prices: bar charts with a volume pane,\n"
                                           "technical studies, a data cursor, trend lines, printing and saved screens."};
    return vsl::runProgram(argc, argv, info, [](vsl::Machine& machine, vsl::ProgramContext&) { vsl::chart::runVistrel(machine); });
}
