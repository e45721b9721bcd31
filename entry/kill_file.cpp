/*
 * Asks for a file name in a box over the main screen and deletes that file from the data path.
 * killFile repeats the question after each refusal until a file is deleted, the user escapes or
 * nothing is typed, then wipes the box and returns to ticker entry. deleteDataFile does the
 * checking and the deletion without touching the screen, and its outcome decides what killFile
 * says.
 */
#include "entry/kill_file.h"

#include "entry/edit_field.h"
#include "entry/key_reader.h"
#include "entry/main_screen.h"
#include "entry/screen_text.h"
#include "shared/ascii_case.h"
#include "shared/file_search.h"
#include "shared/link_outside.h"

namespace vsl::entry {
namespace {

// Covers rows 8 to 12 and is drawn anew on each pass, which also removes the refusal left on row
// 10 by the pass before.
void drawKillBox(Machine& machine, const LodemarState& state) {
    using namespace box;
    const TextColours boxColours{state.colour(ColourItem::mainMenuText), state.colour(ColourItem::helpBackground)};
    printWithinRowAt(machine, 8, 10, ruleLine(kTopLeft, kHorizontal, 60, kTopRight), boxColours);
    for (int row = 9; row <= 11; ++row) printWithinRowAt(machine, row, 10, ruleLine(kVertical, ' ', 60, kVertical));
    printWithinRowAt(machine, 12, 10, ruleLine(kBottomLeft, kHorizontal, 60, kBottomRight));
    printWithinRowAt(machine, 10, 15, "Kill which file? -");
    printWithinRowAt(machine, 10, 34, std::string(12, ' '), state.highlight());
}

struct KillRefusal {
    int column;
    const char* text;
};

// Said on the question's row; the longest starts further left to stay inside the box.
KillRefusal refusalOf(KillOutcome outcome) {
    // Deleted and LinkOutside are handled by killFile before it asks for a refusal, so the default
    // serves NotFound.
    switch (outcome) {
        // This text has 58 characters: from column 12 it ends at 69, while from column 15 it would
        // run to 72.
        case KillOutcome::NotAName: return {12, "Sorry, only a file name in the data folder can be deleted."};
        case KillOutcome::SeveralByCase: return {15, "Sorry, several files differ only in letter case."};
        case KillOutcome::Failed: return {15, "Sorry, that file cannot be deleted.  Try again."};
        default: return {15, "Sorry, no such file was found.  Try again."};
    }
}

}  // namespace

KillOutcome deleteDataFile(const PathContext& context, std::string_view dataPath, std::string_view name) {
    // The name is checked before it is joined to the path, since a name with a folder part could
    // lead out of the data path and a wildcard could stand for several files.
    if (!isPlainName(name) || hasWildcards(name)) return KillOutcome::NotAName;
    // The two parts are joined with nothing between them, so dataPath has to bring its own closing
    // separator.
    switch (deleteOneFile(std::string(dataPath) + std::string(name), context).outcome) {
        case OneFileDeletion::Deleted: return KillOutcome::Deleted;
        case OneFileDeletion::NotFound: return KillOutcome::NotFound;
        case OneFileDeletion::SeveralByCase: return KillOutcome::SeveralByCase;
        case OneFileDeletion::LinkOutside: return KillOutcome::LinkOutside;
        case OneFileDeletion::Failed: break;
    }
    return KillOutcome::Failed;
}

Screen killFile(Machine& machine, LodemarState& state) {
    // The cursor's place on the main screen is kept because the box and its field move it.
    const int savedRow = machine.cursorRow();
    const int savedColumn = machine.cursorColumn();
    machine.setFunctionKeysArmed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false);
    for (;;) {
        machine.setColour(state.normal().foreground, state.normal().background);
        drawKillBox(machine, state);
        // The field starts with the name from the last attempt, so a refused name can be corrected
        // instead of typed again.
        FieldEdit name{10, 34, 12, state.killName};
        bool typed = false;
        editField(machine, name, typed, state.highlight());
        state.killName = name.text;
        // The flag starts false on every pass, so a name merely left over in the field is not
        // deleted. The name is remembered even when the user escapes.
        if (name.escaped || !typed) break;

        // The fixed ".VSL" is added, whatever the extension of the settings.
        if (state.killName.find(".VSL") == std::string::npos) {
            printWithinRowAt(machine, 10, 15, "Killing " + state.killName + ";                                     ",
                             state.help());
            // ABC becomes ABC.VSL, and ABC.CSV becomes ABC.CSV.VSL; a name that already contains
            // .VSL stays as it is. The result is kept in the state, so the next pass offers the
            // name with its extension.
            state.killName += ".VSL";
        }
        const KillOutcome outcome = deleteDataFile(state.pathContext(machine), state.settings.dataPath, state.killName);
        if (outcome == KillOutcome::Deleted) break;
        if (outcome == KillOutcome::LinkOutside) {
            // Longer than the box: said under it.
            printWithinRowAt(machine, 13, 5, fitted(linkOutsideRefusal(upperCasedAscii(state.killName)), 75),
                             {state.colour(ColourItem::mainMenuText), 4});
            pauseSeconds(machine, 3);
            // Row 13 lies below the box, so redrawing the box would not remove this message.
            printWithinRowAt(machine, 13, 5, std::string(75, ' '), state.normal());
            continue;
        }
        const KillRefusal refusal = refusalOf(outcome);
        printWithinRowAt(machine, 10, refusal.column, refusal.text, {state.colour(ColourItem::mainMenuText), 4});
        pauseSeconds(machine, 3);
    }
    machine.setColour(state.normal().foreground, state.normal().background);
    // The wipe goes past the box on both sides and below it, which takes in row 13 as well.
    for (int row = 8; row <= 14; ++row) printWithinRowAt(machine, row, 5, std::string(75, ' '));
    // All ten keys were disarmed for the dialog; just the four named here are armed again for the
    // main screen.
    machine.setFunctionKeysArmed({1, 7, 2, 3}, true);
    machine.locate(savedRow, savedColumn);
    machine.setCursorVisible(true);
    return Screen::TickerEntry;
}

}  // namespace vsl::entry
