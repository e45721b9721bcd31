#include "entry/setup_change.h"

#include <array>

#include "entry/edit_field.h"
#include "entry/main_screen.h"
#include "entry/screen_text.h"
#include "shared/calendar.h"

namespace vsl::entry {
namespace {

constexpr std::array<int, 4> kFieldRows = {0, 20, 21, 22};
constexpr int kFieldColumn = 9;

// The width a field is drawn with: its length and one blank, at least 12.
std::size_t shownWidth(const std::string& text) { return text.size() > 10 ? text.size() + 1 : 12; }

}  // namespace

Screen setupChange(Machine& machine, LodemarState& state) {
    // F2 stays armed but is held: the editor has no handler for it while its panel is open.
    machine.setFunctionKeysArmed({1, 3, 7}, false);
    const int savedRow = machine.cursorRow();
    const int savedColumn = machine.cursorColumn();
    std::array<std::string, 4> fields = {"", state.todayText, state.settings.dataPath, state.settings.extension};
    int field = 1;
    bool changed = false;
    for (;;) {
        const std::size_t width = shownWidth(fields[static_cast<std::size_t>(field)]);
        const int row = kFieldRows[static_cast<std::size_t>(field)];
        printWithinRowAt(machine, row, kFieldColumn, padded(fields[static_cast<std::size_t>(field)], width),
                         state.highlight());
        FieldEdit edit{row, kFieldColumn, 12, fields[static_cast<std::size_t>(field)]};
        editField(machine, edit, changed, state.highlight());
        fields[static_cast<std::size_t>(field)] = edit.text;
        printWithinRowAt(machine, row, kFieldColumn, padded(edit.text, width), state.normal());
        if (edit.escaped) break;
        // Up and Down go between the date and the path; the extension is shown only.
        if (edit.directionKey == kUp || edit.directionKey == kDown) field = field == 1 ? 2 : 1;
    }

    if (changed) {
        if (fields[1] != state.todayText) {
            const std::optional<CalendarDate> date = parseCalendarDate(normaliseDateSeparators(fields[1]));
            if (date) {
                machine.setDate(date->year, date->month, date->day);
                state.todayText = fields[1];
            } else {
                // Not a date: refused, and the date in force is shown again.
                printWithinRowAt(machine, kFieldRows[1], kFieldColumn, padded(state.todayText, shownWidth(fields[1])),
                                 state.normal());
            }
        }
        // An empty path is the current directory and stays so: made "\" it would move every
        // price file of the user to the root directory.
        state.settings.dataPath = fields[2].empty() ? fields[2] : withTrailingBackslash(fields[2]);
        state.settings.extension = withLeadingDot(fields[3]);
        Settings settings = state.settings;
        settings.menuText = state.colour(ColourItem::mainMenuText);
        settings.menuBackground = state.colour(ColourItem::menuBackground);
        std::string error;
        if (!writeSettings(state.pathContext(machine), settings, &error)) {
            // Said now, while the change is in view, in the words of the start's own failure.
            state.panelMessage = "Settings not saved: " + error;
            machine.setColour(state.normal().foreground, state.normal().background);
            showMessagePanel(machine, state);
        }
    }

    machine.locate(savedRow, savedColumn);
    machine.setCursorVisible(true);
    machine.setFunctionKeysArmed({1, 3, 7}, true);
    return Screen::TickerEntry;
}

}  // namespace vsl::entry
