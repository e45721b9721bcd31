#include "entry/lodemar_app.h"

#include "entry/exit_menu.h"
#include "entry/grid_screen.h"
#include "entry/kill_file.h"
#include "entry/main_screen.h"
#include "entry/setup_change.h"

namespace vsl::entry {

Screen startUp(Machine& machine, LodemarState& state) {
    state = LodemarState{};
    state.configDir = configDirFrom(machine.environment("VISTREL"));
    const PathContext context = state.pathContext(machine);
    machine.setTextMode();
    const ColoursRead colours = readColours(context, 10, ProgramKind::Entry);
    state.colours = colours.colours;
    drawHelpPage(machine, state);
    machine.setColour(0, 0);
    machine.clearScreen();
    const SettingsRead settings = readSettings(context, ProgramKind::Entry);
    state.settings = settings.settings;
    if (!colours.error.empty()) state.panelMessage = colours.error;
    if (!settings.error.empty()) state.panelMessage = settings.error;
    machine.setColour(state.normal().foreground, state.normal().background);
    machine.clearScreen();
    return Screen::MainScreen;
}

void runLodemar(Machine& machine) {
    LodemarState state;
    Screen next = Screen::Startup;
    while (next != Screen::End) {
        switch (next) {
            case Screen::Startup: next = startUp(machine, state); break;
            case Screen::MainScreen: next = MainScreen(machine, state); break;
            case Screen::TickerEntry: next = TickerEntry(machine, state); break;
            case Screen::Help: next = HelpScreen(machine, state); break;
            case Screen::SetupChange: next = SetupChange(machine, state); break;
            case Screen::Directory: next = DirectoryScreen(machine, state); break;
            case Screen::KillFile: next = KillFile(machine, state); break;
            case Screen::Grid: next = GridScreen(machine, state); break;
            case Screen::ExitMenu: next = ExitMenu(machine, state); break;
            case Screen::ReturnToMain: next = ReturnToMainScreen(machine, state); break;
            case Screen::End: break;
        }
    }
}

}  // namespace vsl::entry
