/*
 * Draws the main screen and the help page and handles the keys pressed while the main screen
 * waits. Each screen function returns the Screen to run next instead of calling it, so control
 * goes back to the dispatcher in between. The ticker in LodemarState links them: drawMainScreen
 * empties it, tickerEntry edits it key by key, directoryScreen can replace it with a picked name,
 * and Screen::Grid follows once it is filled. drawHelpPage has to run before helpScreen, which
 * merely switches the view to display page 1.
 */
#include "entry/main_screen.h"

#include "entry/key_reader.h"
#include "entry/screen_text.h"
#include "shared/calendar.h"
#include "shared/directory_listing.h"

namespace vsl::entry {
namespace {

constexpr int kTickerRow = 6;
constexpr int kTickerColumn = 46;
constexpr std::size_t kTickerLength = 8;

void drawFrame(Machine& machine) {
    using namespace box;
    printWithinRowAt(machine, 1, 1, ruleLine(kTopLeft, kHorizontal, 78, kTopRight));
    printWithinRowAt(machine, 2, 1, ruleLine(kVertical, ' ', 78, kVertical));
    printWithinRowAt(machine, 2, 26, "Lodemar - Data Entry Program");
    printWithinRowAt(machine, 3, 1, ruleLine(kLeftTee, kHorizontal, 78, kRightTee));
    printWithinRowAt(machine, 4, 1, ruleLine(kVertical, ' ', 78, kVertical));
    printWithinRowAt(machine, 4, 3, " F1 - Help    F2 - Change Setup                                 Esc - Exit ");
    printWithinRowAt(machine, 5, 1, ruleLine(kLeftJoin, kThinHorizontal, 78, kRightJoin));
    for (int row = 6; row <= 16; ++row) printWithinRowAt(machine, row, 1, ruleLine(kVertical, ' ', 78, kVertical));
    // Fills of 19, 39 and 18 with two ends and two joins make 80 columns, which puts the joins at
    // columns 21 and 61, right above the dividers.
    printWithinRowAt(machine, 17, 1,
                     ruleLine(kLeftJoin, kThinHorizontal, 19, kDownJoin) + std::string(39, kThinHorizontal) +
                         kDownJoin + std::string(18, kThinHorizontal) + kRightJoin);
    for (int row = 18; row <= 24; ++row) printWithinRowAt(machine, row, 1, ruleLine(kVertical, ' ', 78, kVertical));
    // The dividers have to follow the loop above, whose full-width rows would wipe them.
    for (int row = 18; row <= 24; ++row) {
        printWithinRowAt(machine, row, 21, std::string(1, kThinVertical));
        printWithinRowAt(machine, row, 61, std::string(1, kThinVertical));
    }
    printWithinRowAt(machine, 25, 1,
                     ruleLine(kBottomLeft, kHorizontal, 19, kUpJoin) + std::string(39, kHorizontal) + kUpJoin +
                         std::string(18, kHorizontal) + kBottomRight);
}

}  // namespace

void showMessagePanel(Machine& machine, LodemarState& state) {
    // Columns 23 to 60 are blanked even when there is no message, so an older one disappears. The
    // text takes the colours now set, so a caller sets the normal ones first.
    for (int row = 18; row <= 22; ++row) printWithinRowAt(machine, row, 23, std::string(38, ' '));
    if (state.panelMessage.empty()) return;
    // A settings or colour file that could not be written (the run goes on with the
    // values in memory, and the user learns why they will not be remembered), or one that
    // could not be read and was kept aside.
    int row = 18;
    for (const std::string& line : wrappedLines(state.panelMessage, 38)) {
        // Rows 18 to 22 hold five lines; what wraps beyond them is dropped.
        if (row > 22) break;
        printWithinRowAt(machine, row++, 23, line);
    }
    // Emptied once shown, so that the next drawing of the main screen does not repeat it.
    state.panelMessage.clear();
}

void setMainKeysArmed(Machine& machine, bool armed) { machine.setFunctionKeysArmed({1, 2, 3, 7, 8, 9}, armed); }

// The help colours stay set on return; drawMainScreen sets the normal ones itself before it
// prints.
void drawHelpPage(Machine& machine, const LodemarState& state) {
    using namespace box;
    machine.setActivePage(1);
    machine.setColour(state.help().foreground, state.help().background);
    machine.clearScreen();
    printWithinRowAt(machine, 1, 1, ruleLine(kTopLeft, kHorizontal, 78, kTopRight));
    for (int row = 2; row <= 24; ++row) printWithinRowAt(machine, row, 1, ruleLine(kVertical, ' ', 78, kVertical));
    // The loop above gave row 3 plain side lines, so this rule must come after it.
    printWithinRowAt(machine, 3, 1, ruleLine(kLeftTee, kHorizontal, 78, kRightTee));
    printWithinRowAt(machine, 25, 1, ruleLine(kBottomLeft, kHorizontal, 78, kBottomRight));
    printWithinRowAt(machine, 2, 31, "Lodemar - Help Menu");
    printWithinRowAt(machine, 4, 9, "When prompt is visible on screen, the following keys work as shown:");
    // One row a key, so that the nine keys and the two lines under them fit the page.
    printWithinRowAt(machine, 6, 9, "<F1> - This Help Menu.");
    printWithinRowAt(machine, 7, 9, "<F2> - Change Date, Path, and Data File Extension Settings.");
    printWithinRowAt(machine, 8, 9, "<F3> - View a Directory of the Data Files");
    printWithinRowAt(machine, 9, 9, "<F4> - Adjust a Data File for a Stock Split.");
    printWithinRowAt(machine, 10, 9, "<F5> - Remove Earliest Data from a File / Shrink the File.");
    printWithinRowAt(machine, 11, 9, "<F7> - Select a file to be deleted.");
    printWithinRowAt(machine, 12, 9, "<F8> - Import a CSV File into a Data File.");
    printWithinRowAt(machine, 13, 9, "<F9> - Export a Data File as a CSV File.");
    printWithinRowAt(machine, 14, 9, "<F10> - Abandon Changes, No Save.");
    printWithinRowAt(machine, 16, 9, "<Esc> - Back up to previous menu, save file if necessary.");
    printWithinRowAt(machine, 18, 9, "Use Up, Down, PgUp, PgDn, Home and End keys to move hilighted bar.");
    printWithinRowAt(machine, 24, 19, "... Hit any key to return to main menu ...");
    machine.setActivePage(0);
    machine.setVisiblePage(0);
}

Screen drawMainScreen(Machine& machine, LodemarState& state) {
    machine.setColour(state.normal().foreground, state.normal().background);
    drawFrame(machine);
    // Emptied together with the blank field drawn below, so that state and screen agree.
    state.ticker.clear();
    printWithinRowAt(machine, kTickerRow, 30, "Ticker Symbol - ");
    printWithinRowAt(machine, kTickerRow, kTickerColumn, std::string(kTickerLength, ' '), state.highlight());
    state.todayText = todayText(machine.dateText());
    // Passing the normal colours here also ends the highlight of the ticker field; the prints that
    // follow name no colours and rely on it.
    printWithinRowAt(machine, 7, 30, std::string(24, box::kThinHorizontal), state.normal());
    printWithinRowAt(machine, 18, 3, "- Current Setup -");
    printWithinRowAt(machine, 20, 3, "Date: " + state.todayText);
    printWithinRowAt(machine, 21, 3, "Path: " + state.settings.dataPath);
    printWithinRowAt(machine, 22, 3, "Ext.: " + state.settings.extension);
    // The path starts at column 9, so one of 54 characters or more reaches column 62. Blanking
    // after it is printed clears its tail from under the commands.
    for (int row = 18; row <= 24; ++row) printWithinRowAt(machine, row, 62, std::string(18, ' '));
    printWithinRowAt(machine, 18, 62, " More Commands:");
    printWithinRowAt(machine, 20, 62, " <F3> Directory");
    printWithinRowAt(machine, 21, 62, " <F7> Kill File");
    printWithinRowAt(machine, 22, 62, " <F8> Import CSV");
    printWithinRowAt(machine, 23, 62, " <F9> Export CSV");
    // Comes after the path for the same reason: the panel is blanked before its message is
    // written.
    showMessagePanel(machine, state);
    setMainKeysArmed(machine, true);
    return Screen::TickerEntry;
}

// Starts from the ticker as it stands, so coming back from help or a command goes on with what was
// typed.
Screen tickerEntry(Machine& machine, LodemarState& state) {
    for (;;) {
        setMainKeysArmed(machine, true);
        // The cursor stands after the last character: with "AB" typed it is at column 48. With
        // eight characters it would be at column 54, outside the field, so the next line hides it.
        machine.locate(kTickerRow, kTickerColumn + static_cast<int>(state.ticker.size()));
        machine.setCursorVisible(state.ticker.size() < kTickerLength);
        const Key key = readKey(machine);
        state.lastKey = key;
        if (key.functionKeyEvent) {
            switch (functionKeyNumber(key)) {
                case 1: return Screen::Help;
                case 2: return Screen::SetupChange;
                case 3: return Screen::Directory;
                case 7: return Screen::KillFile;
                case 8: return Screen::ImportCsv;
                case 9: return Screen::ExportCsv;
                // This continue belongs to the for loop: a function key without a screen here is
                // ignored and the next key is read.
                default: continue;
            }
        }
        // Passed over without the beep that other refused characters get.
        if (key.isExtended() || key.is(' ')) continue;
        const std::uint8_t code = key.character;
        if (code == kBackspace) {
            if (state.ticker.empty()) continue;
            state.ticker.pop_back();
            // The added blank overwrites the character just removed.
            printWithinRowAt(machine, kTickerRow, kTickerColumn, state.ticker + " ", state.highlight());
            continue;
        }
        if (code == kEnter) {
            // An empty ticker names no file, so Enter does nothing until something is typed.
            if (state.ticker.empty()) continue;
            machine.setFunctionKeysArmed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false);
            return Screen::Grid;
        }
        if (code == kEsc) return Screen::ExitMenu;
        // ":" and "\" would make the ticker a path: a ticker names a file of the data path.
        if (state.ticker.size() < kTickerLength && code >= 48 && code <= 122 && code != ':' && code != '\\') {
            // The codes 48 to 122 run from "0" to "z", so "." (46) and "-" (45) are refused, as is
            // a ninth character. The case is kept as typed.
            state.ticker += static_cast<char>(code);
            printWithinRowAt(machine, kTickerRow, kTickerColumn, state.ticker, state.highlight());
        } else {
            machine.beep();  // refused: without a sound "..\X" would silently become "X"
        }
    }
}

Screen helpScreen(Machine& machine, LodemarState& state) {
    machine.setFunctionKeysArmed({2, 3, 7, 8, 9}, false);
    // The cursor may be hidden already, behind a full ticker, so its state is noted and put back
    // rather than just switched on.
    const bool cursorVisible = machine.display().cursorVisible();
    machine.setCursorVisible(false);
    machine.setVisiblePage(1);
    // The key that closes the page is noted in lastKey but not acted on: a letter pressed here
    // does not enter the ticker.
    state.lastKey = readKey(machine);
    machine.setVisiblePage(0);
    machine.setCursorVisible(cursorVisible);
    machine.setFunctionKeysArmed({2, 3, 7, 8, 9}, true);
    return Screen::TickerEntry;
}

// Whether `name` could have been typed as the ticker (so a picked name opens what typing
// it would, and a name of the folder that no ticker can be is refused as typing it is).
bool typeableTicker(const std::string& name) {
    // These limits repeat those of tickerEntry; a change to one has to be made in both.
    if (name.empty() || name.size() > kTickerLength) return false;
    for (const char c : name) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code < 48 || code > 122 || c == ':' || c == '\\') return false;
    }
    return true;
}

Screen directoryScreen(Machine& machine, LodemarState& state) {
    const ListingResult listing =
        listFiles(machine, state.pathContext(machine), state.settings.dataPath, state.settings.extension,
                  state.normal().foreground, state.normal().background, ListingMode::Pick,
                  ListingHighlight{state.highlight().foreground, state.highlight().background});
    // Enter on a highlighted name opens it, as typing it as the ticker and Enter would.
    if (listing.picked) {
        if (!typeableTicker(*listing.picked)) {
            // The ticker typed before the listing was opened stays as it was.
            machine.beep();
            return Screen::TickerEntry;
        }
        state.ticker = *listing.picked;
        // Padded to all eight places, so that a short name leaves nothing of a longer ticker typed
        // before: "XY" is followed by six blanks.
        printWithinRowAt(machine, kTickerRow, kTickerColumn,
                         state.ticker + std::string(kTickerLength - state.ticker.size(), ' '), state.highlight());
        machine.setFunctionKeysArmed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false);
        return Screen::Grid;
    }
    // A function key pressed while the listing waited is served by the main screen.
    if (listing.functionKey) {
        // F3 has no case, since the listing has just been shown; it leads back to the ticker entry
        // like an unknown key.
        switch (functionKeyNumber(*listing.functionKey)) {
            case 1: return Screen::Help;
            case 2: return Screen::SetupChange;
            case 7: return Screen::KillFile;
            case 8: return Screen::ImportCsv;
            case 9: return Screen::ExportCsv;
            default: break;
        }
    }
    return Screen::TickerEntry;
}

Screen returnToMainScreen(Machine& machine, LodemarState& state) {
    // The whole grid state is replaced, so changes not yet saved are gone from here on.
    state.grid = GridState{};
    machine.setColour(state.normal().foreground, state.normal().background);
    for (int row = 6; row <= 16; ++row) printWithinRowAt(machine, row, 2, std::string(76, ' '));
    printWithinRowAt(machine, 24, 28, std::string(26, ' '));
    // setMainKeysArmed does not cover F10, so it is disarmed here; otherwise it would stay armed
    // on the main screen.
    machine.setFunctionKeyArmed(10, false);
    return Screen::MainScreen;
}

}  // namespace vsl::entry
