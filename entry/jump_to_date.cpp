// F2 in the grid: show the week of a typed date.
#include "entry/grid_keys.h"
#include "entry/grid_paging.h"
#include "entry/grid_view.h"
#include "entry/key_reader.h"
#include "shared/calendar.h"

namespace vsl::entry {

KeyEventOutcome jumpToDate(Machine& machine, LodemarState& state) {
    GridState& grid = state.grid;
    machine.setFunctionKeysArmed({4, 5}, false);
    printWithinRowAt(machine, 4, 3, "Jump to what date?  ", state.normal());
    printWithinRowAt(machine, 4, 23, std::string(10, ' '), state.highlight());

    FieldEdit date{4, 23, 10, ""};
    bool typedDate = false;  // its own flag: a date typed here is no change to the file
    if (editField(machine, date, typedDate, state.highlight(), serveDialogKey) == EditEnd::Left)
        return KeyEventOutcome::Leave;

    KeyEventOutcome outcome = KeyEventOutcome::Resume;
    if (!date.escaped && !date.text.empty()) {
        printWithinRowAt(machine, 4, 23, date.text + "     ", state.normal());
        const std::optional<int> day = textToDay(date.text);
        if (!day || *day < grid.workStart || *day > grid.workEnd) {
            // A date that is no date is refused like one outside the range.
            // The typed date with its five blanks reaches column 37: the whole key line
            // comes back after the message.
            showKeyLineRefusal(machine, state, "Sorry, that date is out of the Working range.");
            // Nothing moves; F4 and F5 stay off until the pending entry ends.
            return KeyEventOutcome::Resume;
        }
        grid.pageAnchor = weekStart(*day);
        grid.pageOffset = 0;
        showNewPage(machine, state);
        outcome = KeyEventOutcome::Restart;
    }
    drawGridKeysLine(machine, state);  // whole, for the reason above
    machine.locate(cellScreenRow(grid.row), cellScreenColumn(grid.col));
    machine.setCursorVisible(true);
    machine.setFunctionKeysArmed({4, 5}, true);
    return outcome;
}

}  // namespace vsl::entry
