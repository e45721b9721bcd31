// lodemar, the data entry program.
#include "entry/lodemar_app.h"
#include "frontends/program_main.h"

int main(int argc, char** argv) {
    const vsl::ProgramInfo info{"lodemar",
                                "Creates and edits price files one calendar week per page, adjusts them for\n"
                                "stock splits, removes their earliest days, deletes them, lists the data files, and\n"
                                "imports and exports them as CSV.",
                                false, ""};
    // The lambda leaves the program context unused, because runLodemar needs the machine alone.
    // Whatever runProgram returns becomes the exit status of the process, so a result has to
    // travel through that value.
    return vsl::runProgram(argc, argv, info,
                           [](vsl::Machine& machine, vsl::ProgramContext&) { vsl::entry::runLodemar(machine); });
}
