// F5 in the grid: rewrite the file from a new first date on, dropping the days before it.
#include "entry/grid_keys.h"
#include "entry/grid_store.h"
#include "entry/grid_view.h"
#include "entry/screen_text.h"
#include "shared/calendar.h"

namespace vsl::entry {
namespace {

void showShrinkPrompt(Machine& machine, const LodemarState& state) {
    blankRightPanel(machine, state);
    printWithinRowAt(machine, 18, 63, "Reset this  ");
    printWithinRowAt(machine, 19, 63, "File's First Date");
    printWithinRowAt(machine, 20, 63, "to ");
    printWithinRowAt(machine, 20, 66, std::string(8, ' '), state.highlight());
    machine.locate(20, 66);
    machine.setCursorVisible(true);
}

// Back to the grid's editor with the cell as it was.
KeyEventOutcome backToGrid(Machine& machine, LodemarState& state, int savedRow, int savedCol) {
    showWorkingDates(machine, state);
    state.grid.row = savedRow;
    state.grid.col = savedCol;
    highlightCell(machine, state);
    machine.setFunctionKeysArmed({5, 2}, true);
    return KeyEventOutcome::Restart;
}

}  // namespace

KeyEventOutcome shrinkFile(Machine& machine, LodemarState& state) {
    GridState& grid = state.grid;
    const int savedRow = grid.row;
    const int savedCol = grid.col;
    for (;;) {
        showShrinkPrompt(machine, state);
        FieldEdit date{20, 66, 8, ""};
        // The grid's own flag: a date typed and then abandoned still marks the grid changed.
        if (editField(machine, date, grid.changed, state.highlight(), serveDialogKey) == EditEnd::Left)
            return KeyEventOutcome::Leave;
        if (date.escaped || date.text.empty()) return backToGrid(machine, state, savedRow, savedCol);

        // A text that is no date is refused: the date is asked again.
        const std::optional<int> day = textToDay(date.text);
        if (!day) continue;

        // The store as it stands: what is being typed into the current cell is not in it.
        const int previousLowDay = grid.lowDay;
        grid.lowDay = *day;
        if (!invalidValuesMayBeZero(machine, state)) {
            grid.lowDay = previousLowDay;
            return backToGrid(machine, state, savedRow, savedCol);
        }
        std::string error;
        if (saveGrid(grid, &error)) return KeyEventOutcome::Leave;
        grid.lowDay = previousLowDay;
        showSaveFailure(machine, state, error);
        return backToGrid(machine, state, savedRow, savedCol);
    }
}

}  // namespace vsl::entry
