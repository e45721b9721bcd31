/*
 * Draws the week grid and its panels, and asks the questions that come before a save. The page is
 * drawn from the day store while the highlighted cell is drawn from the text fields, so typed text
 * appears in a redrawn page once storeFields has run. Messages and questions borrow the key line
 * on row 4 or the panel at rows 18 to 22, and the functions that ask a question put the usual
 * content back before they return. showNewPage ties the parts together after the caller has set
 * the page's anchor and offset.
 */
#include "entry/grid_view.h"

#include <algorithm>
#include <array>

#include "entry/grid_paging.h"
#include "entry/grid_store.h"
#include "entry/key_reader.h"
#include "entry/screen_text.h"
#include "shared/calendar.h"

namespace vsl::entry {
namespace {

// Indexed by the 1-based column, with slot 0 a filler. The columns stand 11 apart: ten characters
// for the cell and one blank, so open fills 12 to 21 and high starts at 23.
constexpr std::array<int, 7> kValueColumns = {0, 12, 23, 34, 45, 56, 67};
constexpr int kPanelColumn = 23;
// The panel ends at column 60, which keeps it clear of the right panel starting at column 62.
constexpr std::size_t kPanelWidth = 38;

}  // namespace

// Blanks are printed first because the two texts leave a gap between them where part of an earlier
// message could remain.
void drawGridKeysLine(Machine& machine, const LodemarState& state) {
    printWithinRowAt(machine, 4, 3, std::string(61, ' '), state.normal());
    printWithinRowAt(machine, 4, 3, "<F2> = Jump to New Date");
    printWithinRowAt(machine, 4, 34, "<F4> = Split  <F5> = Shrink  <F10> = No Save ");
}

void showKeyLineRefusal(Machine& machine, const LodemarState& state, std::string_view text) {
    printWithinRowAt(machine, 4, 3, std::string(text), {4, 1});
    pauseSeconds(machine, 3);
    // The whole key line comes back: a long refusal reaches into "<F4> = Split" at column
    // 34, which a shorter restore would leave wiped.
    drawGridKeysLine(machine, state);
}

// Meant to run before the save, as a true answer has already changed the store. Any key but Y
// leaves the values alone and returns false.
bool invalidValuesMayBeZero(Machine& machine, LodemarState& state) {
    const int count = daysWithInvalidValues(state.grid);
    if (count == 0) return true;
    const std::string question =
        "Save " + std::to_string(count) + (count == 1 ? " day" : " days") + " with invalid values as 0? (y/N) ";
    // Padding to 77 columns covers row 4 up to column 79, so nothing of the key line shows behind
    // the question.
    printWithinRowAt(machine, 4, 3, padded(question, 77), state.normal());
    // The cursor goes right after the question's closing blank. For one day the question has 43
    // characters, so it stands at column 46.
    machine.locate(4, 3 + static_cast<int>(question.size()));
    machine.setCursorVisible(true);
    const Key answer = readKey(machine);
    state.lastKey = answer;
    machine.setCursorVisible(false);
    drawGridKeysLine(machine, state);
    if (!answer.is('Y')) return false;
    zeroInvalidValues(state.grid);
    return true;
}

// The file name is shown without the data path, by cutting as many characters as the path has:
// with the path "DATA\", "DATA\ABC.CSV" becomes "ABC.CSV". The min keeps substr from throwing if
// the name is shorter than the path.
bool standardCsvLayoutAccepted(Machine& machine, LodemarState& state) {
    const std::string name =
        state.grid.fileName.substr(std::min(state.settings.dataPath.size(), state.grid.fileName.size()));
    // The layout is one word too long for a line of the panel: the lines are cut by hand.
    std::vector<std::string> lines = wrappedLines("Save " + name + " in the standard layout", kPanelWidth);
    lines.insert(lines.end(),
                 {"(Date,Open,High,Low,Close,Volume,", "OpenInterest)? Its other columns are", "not kept. (y/N)"});
    showPanelLines(machine, state, lines);
    const Key answer = readKey(machine);
    state.lastKey = answer;
    // The margin text returns whatever the answer, so the question does not stay on the panel
    // during the save or further editing.
    showMarginPanel(machine, state);
    return answer.is('Y');
}

// All five rows are written each time, with blanks where the list is shorter, so no line of the
// previous message stays. Lines past the fifth are dropped.
void showPanelLines(Machine& machine, const LodemarState& state, const std::vector<std::string>& lines) {
    machine.setColour(state.normal().foreground, state.normal().background);
    for (int row = 18; row <= 22; ++row) {
        const auto index = static_cast<std::size_t>(row - 18);
        printWithinRowAt(machine, row, kPanelColumn, fitted(index < lines.size() ? lines[index] : "", kPanelWidth));
    }
}

void showMarginPanel(Machine& machine, const LodemarState& state) {
    const std::string margin = std::to_string(state.grid.margin);
    showPanelLines(machine, state,
                   {"   ---- Whole Data File Mode ----     ", "", "Changes may be made to any date " + margin,
                    "days prior to the file's 1st date up  ", margin + " days after the file's last date."});
}

// The reason gets at most three lines: the heading and the closing line take the other two of the
// panel's five. A longer reason is cut so that the closing line about the old file still shows.
void showSaveFailure(Machine& machine, const LodemarState& state, const std::string& error) {
    std::vector<std::string> lines = {"Sorry, the file could not be saved:"};
    for (const std::string& line : wrappedLines(error, kPanelWidth)) {
        if (lines.size() < 4) lines.push_back(line);
    }
    lines.push_back("The file on the disk is as it was.");
    showPanelLines(machine, state, lines);
}

// Eighteen blanks from column 62 reach column 79.
void blankRightPanel(Machine& machine, const LodemarState& state) {
    machine.setColour(state.normal().foreground, state.normal().background);
    for (int row = 18; row <= 24; ++row) printWithinRowAt(machine, row, 62, std::string(18, ' '));
}

void showWorkingDates(Machine& machine, const LodemarState& state) {
    blankRightPanel(machine, state);
    printWithinRowAt(machine, 18, 63, "Working Dates:");
    printWithinRowAt(machine, 20, 65, dayToText(state.grid.workStart));
    printWithinRowAt(machine, 21, 67, "to");
    printWithinRowAt(machine, 22, 65, dayToText(state.grid.workEnd));
}

void showColumnTitles(Machine& machine, const LodemarState& state) {
    printWithinRowAt(machine, 8, 3, " Date     Open       High       Low        Close      Volume     Opn. Int.",
                     state.normal());
    printWithinRowAt(machine, 9, 3, " ----     ----       ----       ---        -----      ------     ---------");
}

// The values come from the store alone, and a day without a record is drawn like the others, with
// its date and whatever its slot holds. Typed fields not yet stored do not appear.
void drawPage(Machine& machine, const LodemarState& state) {
    const GridState& grid = state.grid;
    machine.setColour(state.normal().foreground, state.normal().background);
    for (int row = 1; row <= kGridRows; ++row) {
        const int day = grid.pageStart() + row - 1;
        const int screenRow = cellScreenRow(row);
        // Both tests are needed: the padded store can reach past the days a record can hold, and a
        // page can reach past the store.
        if (!isStorableDay(day) || !grid.store.contains(day)) {
            // Beyond the days a record can hold: nothing to show, nothing to type.
            printWithinRowAt(machine, screenRow, 3, std::string(77, ' '));
            continue;
        }
        const PriceRecord& record = grid.store.at(day);
        const std::array<float, 7> values = columnValues(record);
        printWithinRowAt(machine, screenRow, 3, dayToText(day));
        // Each cell is cleared to its width (and the blank after it; the open interest's
        // to the row's end) as it is written, so no longer text of another week stays.
        for (int col = 1; col <= kGridColumns; ++col) {
            const auto at = static_cast<std::size_t>(col);
            const std::size_t clearedWidth = col == kGridColumns ? 12 : kCellWidth + 1;
            printWithinRowAt(machine, screenRow, kValueColumns[at],
                             padded(fitted(valueText(values[at], col), kCellWidth), clearedWidth));
        }
    }
}

namespace {

void drawCell(Machine& machine, const LodemarState& state, TextColours colours) {
    const GridState& grid = state.grid;
    // A longer text (an exponent form) is cut on the screen only: the field keeps it
    // whole, so passing over the cell does not change the stored value.
    printWithinRowAt(machine, cellScreenRow(grid.row), cellScreenColumn(grid.col),
                     fitted(grid.fields[static_cast<std::size_t>(grid.col)], kCellWidth), colours);
}

}  // namespace

// The cursor is placed after the text is drawn, so it ends at the start of the cell and not behind
// the text.
void highlightCell(Machine& machine, const LodemarState& state) {
    drawCell(machine, state, state.highlight());
    machine.locate(cellScreenRow(state.grid.row), cellScreenColumn(state.grid.col));
    machine.setCursorVisible(true);
}

// Uses the current row and column, so it has to run before either is changed; otherwise the old
// cell stays highlighted.
void plainCell(Machine& machine, const LodemarState& state) { drawCell(machine, state, state.normal()); }

// The order matters: currentDay must be set before loadFields reads it, and the fields must be
// loaded before the cell is drawn from them. Loading also clears the typed marks, so edits of the
// old day have to be in the store by now.
void showNewPage(Machine& machine, LodemarState& state) {
    GridState& grid = state.grid;
    grid.row = 1;
    grid.col = 1;
    grid.currentDay = grid.pageStart();
    drawPage(machine, state);
    loadFields(grid);
    highlightCell(machine, state);
}

}  // namespace vsl::entry
