#include "chart/shell/boxes.h"

#include <array>
#include <span>
#include <string_view>

#include "chart/core/messages.h"
#include "chart/core/saved_settings.h"
#include "chart/shell/setup_screen.h"
#include "shared/host_path.h"
#include "shared/partner_program.h"

namespace vsl::chart {
namespace {

// The boxes' texts are constants, not strings built when the program starts.
constexpr auto kHelpText = std::to_array<std::string_view>({
    "Use any of the following commands:",
    "   Cursor up arrow - Move the highlited cursor up one field.",
    "   Cursor dn arrow - Move the highlited cursor down one field.   ",
    "   Return ---------- Accepts latest entry into data field.",
    "   Backspace ------- Backspace to correct typo's.",
    "",
    "Enter:",
    "- Ticker symbols only, no file name extensions.",
    "- If no dates are entered, chart will show last 150 entries. Or",
    "- A single beginning number will show that number of entries. Or",
    "- Two numbers will show file entries between those two points. Or",
    "- One or two dates, in Mo/Da/Yr format only.",
    "Special Keys:",
    "   <Esc> to return to previous menu or terminate program.",
    "   <F2> to bring up `Go Elsewhere' menu.",
    "   <F6> to step daily/weekly/monthly.",
    "   <F10> to create a chart.",
    "   <PgDn>/<PgUp> on a chart to show the next/previous file.",
    "   <F5> to let studies use the days shown or all history.",
    "   <N> in study menu: new pane; <Up>/<Down> in Data: each pane.",
});

constexpr auto kElsewhereText = std::to_array<std::string_view>({
    "Select any of the following:",
    "",
    "R - Return to Vistrel",
    "D - Go to Data Entry Program",
    "C - Select New Colors",
    "A - Autoprint Charts",
});

// Replaces this program by the data entry program; returns only when it cannot be started.
void startDataEntryProgram(Machine& machine, const VistrelState& state) {
    startPartnerProgram(machine, "lodemar", machinePathContext(machine, state.configDir));
}

}  // namespace

Screen titleScreen(Machine& machine, VistrelState& state) {
    setSetupKeysArmed(machine, false);
    machine.setTextMode();
    machine.setColour(state.colour(ColourItem::mainMenuText), 0);
    machine.clearScreen();
    machine.setColour(state.colour(ColourItem::mainMenuText), state.colour(ColourItem::menuBackground));
    constexpr auto kTitleText =
        std::to_array<std::string_view>({"V I S T R E L", "", "Technical Charting Program", "", "", "", "", ""});
    showTextBox(machine, kTitleText, BoxLines::EachCentred);
    machine.setColour(state.colour(ColourItem::mainMenuText), 0);
    machine.locate(22, 26);
    machine.print("Strike any key to continue...");
    machine.locate(23, 26);
    machine.print("... or <Esc> to end");
    if (!state.startupProblem.empty()) {
        // A settings or colour file that cannot be written (the run goes on with the values
        // in memory, and the person learns why nothing will be remembered), or one that could
        // not be read and was kept aside.
        machine.setColour(14, 0);
        machine.locate(25, 1);
        machine.print(state.startupProblem.substr(0, 79));
        machine.setColour(state.colour(ColourItem::mainMenuText), 0);
    }
    const Key key = waitForKey(machine);
    if (key.is(kEsc)) {
        // What row 25 said is still worth reading once the screen has gone.
        machine.setLastWords(state.startupProblem);
        return Screen::End;
    }
    machine.setColour(machine.foreground(), 0);
    machine.clearScreen();
    return Screen::Setup;
}

Screen helpScreen(Machine& machine, VistrelState& state) {
    setSetupKeysArmed(machine, false);
    machine.setCursorVisible(false);
    machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));
    showTextBox(machine, kHelpText);
    (void)machine.waitKey();
    setSetupKeysArmed(machine, true);
    return Screen::Setup;
}

Screen elsewhereMenu(Machine& machine, VistrelState& state) {
    setSetupKeysArmed(machine, false);
    machine.setCursorVisible(false);
    machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));
    showTextBox(machine, kElsewhereText);
    for (;;) {
        const Key key = waitForKey(machine);
        if (key.is('R') || key.is(kEsc)) {
            setSetupKeysArmed(machine, true);
            return Screen::Setup;
        }
        if (key.is(kEnter) || key.is('D')) {
            startDataEntryProgram(machine, state);
            // Still here: no data entry program to start. Say so below the boxes, wait, and
            // leave the menu waiting for another key.
            machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));
            machine.locate(24, 12);
            machine.print(" Sorry, the data entry program (lodemar) was not found. ");
            pauseThreeSeconds(machine);
            machine.setColour(state.colour(ColourItem::mainMenuText), 0);
            machine.locate(24, 12);
            machine.print(std::string(57, ' '));
            machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));
            continue;
        }
        if (key.is('C')) return Screen::ColourMenu;
        if (key.is('A')) return Screen::Autoprint;
    }
}

}  // namespace vsl::chart
