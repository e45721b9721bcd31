#include "entry/exit_menu.h"

#include <filesystem>

#include "entry/key_reader.h"
#include "entry/screen_text.h"

namespace vsl::entry {
namespace {

void drawExitMenu(Machine& machine, const LodemarState& state) {
    using namespace box;
    printAt(machine, 7, 20, ruleLine(kTopLeft, kHorizontal, 40, kTopRight), state.help());
    for (int row = 8; row <= 14; ++row) printAt(machine, row, 20, ruleLine(kVertical, ' ', 40, kVertical));
    printAt(machine, 15, 20, ruleLine(kBottomLeft, kHorizontal, 40, kBottomRight));
    printAt(machine, 9, 25, "Hit <Esc> to return to DOS");
    printAt(machine, 11, 25, "Hit <Return> to go to Vistrel");
    printAt(machine, 13, 25, "Hit <Space> to return to Lodemar");
}

}  // namespace

void startChartProgram(Machine& machine, const LodemarState& state) {
    machine.replaceProgram(hostPath(state.configDir + "vistrel", state.pathContext(machine)));
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) machine.replaceProgram(self.parent_path() / "vistrel");
}

Screen exitMenu(Machine& machine, LodemarState& state) {
    machine.setFunctionKeysArmed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false);
    machine.setCursorVisible(false);
    drawExitMenu(machine, state);
    for (;;) {
        const Key key = readKey(machine);
        state.lastKey = key;
        if (key.is(kEsc)) {
            machine.setColour(machine.foreground(), 0);
            machine.clearScreen();
            printAt(machine, 1, 1, "Lodemar Terminated.");
            return Screen::End;
        }
        if (key.is(' ')) {
            machine.setColour(state.normal().foreground, state.normal().background);
            machine.clearScreen();
            return Screen::ReturnToMain;
        }
        if (!key.is(kEnter)) return Screen::End;

        startChartProgram(machine, state);
        // Still here: there is no chart program to start. Say so in the box and wait for
        // another choice.
        printAt(machine, 14, 25, "Sorry, Vistrel was not found.", state.help());
        pauseSeconds(machine, 3);
        printAt(machine, 14, 25, std::string(29, ' '));
    }
}

}  // namespace vsl::entry
