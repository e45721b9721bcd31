/*
 * Runs the data entry program as a loop in which each screen function returns the screen to show
 * next. One LodemarState is passed by reference through all of them and carries what they share.
 * startUp has to come first, since it fills in the directory, colours and settings the others use.
 */
#include "entry/lodemar_app.h"

#include "entry/csv_export.h"
#include "entry/csv_import.h"
#include "entry/exit_menu.h"
#include "entry/grid_screen.h"
#include "entry/kill_file.h"
#include "entry/main_screen.h"
#include "entry/setup_change.h"

namespace vsl::entry {

Screen startUp(Machine& machine, LodemarState& state) {
    // This discards whatever the state held. configDir has to be set right after it, because
    // pathContext builds on it.
    state = LodemarState{};
    state.configDir = configDirFrom(machine.environment("VISTREL"));
    const PathContext context = state.pathContext(machine);
    machine.setTextMode();
    // The colours are read before the help page is drawn, so that the page can use them.
    const ColoursRead colours = readColours(context, 10, ProgramKind::Entry);
    state.colours = colours.colours;
    drawHelpPage(machine, state);
    machine.setColour(0, 0);
    machine.clearScreen();
    const SettingsRead settings = readSettings(context, ProgramKind::Entry);
    state.settings = settings.settings;
    state.panelMessage = keptFilesNotice(settings, colours);
    // The panel holds one message and the later assignment wins: a settings error replaces a
    // colours error, which replaces the notice about kept files.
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
        // There is no default case: a Screen value not listed here would leave next unchanged and
        // the loop would never end.
        switch (next) {
            case Screen::Startup: next = startUp(machine, state); break;
            case Screen::MainScreen: next = drawMainScreen(machine, state); break;
            case Screen::TickerEntry: next = tickerEntry(machine, state); break;
            case Screen::Help: next = helpScreen(machine, state); break;
            case Screen::SetupChange: next = setupChange(machine, state); break;
            case Screen::Directory: next = directoryScreen(machine, state); break;
            case Screen::KillFile: next = killFile(machine, state); break;
            case Screen::ImportCsv: next = importCsv(machine, state); break;
            case Screen::ExportCsv: next = exportCsv(machine, state); break;
            case Screen::Grid: next = openGrid(machine, state); break;
            case Screen::ExitMenu: next = exitMenu(machine, state); break;
            case Screen::ReturnToMain: next = returnToMainScreen(machine, state); break;
            case Screen::End: break;
        }
    }
}

}  // namespace vsl::entry
