/*
 * Overwrites row 1 with the title, blanking it first so that nothing of an earlier prompt or menu
 * shows between the texts.
 */
#include "chart/output/title_line.h"

#include "chart/core/messages.h"

namespace vsl::chart {

void printTitleLine(Machine& machine) {
    machine.setForeground(15);
    machine.locate(1, 1);
    machine.print(kBlankLine);
    machine.locate(1, 10);
    machine.print("Vistrel Screen Print");
    machine.locate(1, 50);
    machine.print(machine.dateText() + "  " + machine.timeText());
}

}  // namespace vsl::chart
