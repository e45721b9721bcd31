#include "entry/exit_menu.h"

#include "entry/csv_export.h"
#include "entry/csv_import.h"
#include "entry/key_reader.h"
#include "entry/kill_file.h"
#include "entry/main_screen.h"
#include "entry/screen_text.h"
#include "entry/setup_change.h"
#include "shared/partner_program.h"

namespace vsl::entry {
namespace {

void drawExitMenu(Machine& machine, const LodemarState& state) {
    using namespace box;
    printWithinRowAt(machine, 7, 20, ruleLine(kTopLeft, kHorizontal, 40, kTopRight), state.help());
    for (int row = 8; row <= 14; ++row) printWithinRowAt(machine, row, 20, ruleLine(kVertical, ' ', 40, kVertical));
    printWithinRowAt(machine, 15, 20, ruleLine(kBottomLeft, kHorizontal, 40, kBottomRight));
    printWithinRowAt(machine, 9, 25, "Hit <Esc> to return to DOS");
    printWithinRowAt(machine, 11, 25, "Hit <Return> to go to Vistrel");
    printWithinRowAt(machine, 13, 25, "Hit <Space> to return to Lodemar");
}

// The main screen's keys stay armed while the menu waits, as they were in the ticker
// entry: each is served over the menu as it is on the main screen, and the keys a
// listing hands on are served in turn.
void serveMainScreenKey(Machine& machine, LodemarState& state, int functionKey) {
    Screen next = Screen::TickerEntry;
    switch (functionKey) {
        case 1: next = Screen::Help; break;
        case 2: next = Screen::SetupChange; break;
        case 3: next = Screen::Directory; break;
        case 7: next = Screen::KillFile; break;
        case 8: next = Screen::ImportCsv; break;
        case 9: next = Screen::ExportCsv; break;
        default: return;
    }
    for (;;) {
        switch (next) {
            case Screen::Help: next = helpScreen(machine, state); break;
            case Screen::SetupChange: next = setupChange(machine, state); break;
            case Screen::Directory: next = directoryScreen(machine, state); break;
            case Screen::KillFile: next = killFile(machine, state); break;
            case Screen::ImportCsv: next = importCsv(machine, state); break;
            case Screen::ExportCsv: next = exportCsv(machine, state); break;
            default: return;
        }
    }
}

}  // namespace

void startChartProgram(Machine& machine, const LodemarState& state) {
    startPartnerProgram(machine, "vistrel", state.pathContext(machine));
}

Screen exitMenu(Machine& machine, LodemarState& state) {
    setMainKeysArmed(machine, true);
    machine.setCursorVisible(false);
    drawExitMenu(machine, state);
    for (;;) {
        const Key key = readKey(machine);
        state.lastKey = key;
        if (key.functionKeyEvent) {
            serveMainScreenKey(machine, state, functionKeyNumber(key));
            // The kill box closes by blanking rows 8-14, across the menu: the menu is
            // drawn again, so it is whole whichever key was served.
            machine.setCursorVisible(false);
            drawExitMenu(machine, state);
            continue;
        }
        if (key.is(kEsc)) {
            machine.setColour(machine.foreground(), 0);
            machine.clearScreen();
            printWithinRowAt(machine, 1, 1, "Lodemar Terminated.");
            machine.setLastWords("Lodemar Terminated.");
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
        printWithinRowAt(machine, 14, 25, "Sorry, Vistrel was not found.", state.help());
        pauseSeconds(machine, 3);
        printWithinRowAt(machine, 14, 25, std::string(29, ' '));
    }
}

}  // namespace vsl::entry
