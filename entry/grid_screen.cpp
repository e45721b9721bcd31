#include "entry/grid_screen.h"

#include <filesystem>

#include "entry/edit_field.h"
#include "entry/grid_keys.h"
#include "entry/grid_paging.h"
#include "entry/grid_store.h"
#include "entry/grid_view.h"
#include "entry/key_reader.h"
#include "shared/calendar.h"
#include "shared/price_csv.h"

namespace vsl::entry {
namespace {

constexpr std::initializer_list<int> kAllFunctionKeys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// A one-line answer at row 12, shown for three seconds.
void showOpeningProblem(Machine& machine, const LodemarState& state, const std::string& text) {
    printWithinRowAt(machine, 12, 15, fitted(text, 62), state.normal());
    pauseSeconds(machine, 3);
}

enum class Opening { Opened, Abandoned };

Opening openFile(Machine& machine, LodemarState& state) {
    GridState& grid = state.grid;
    GridLoad load = loadGrid(grid);
    if (load.status == GridFileStatus::NotFound && grid.csvText) {
        // A new file is a price file: F8 makes one from a CSV file.
        showOpeningProblem(machine, state, "Sorry, no such CSV file was found.");
        return Opening::Abandoned;
    }
    if (load.status == GridFileStatus::NotFound) {
        printWithinRowAt(machine, 12, 15, "File not found, create a new file? (Y/n)", state.normal());
        machine.setCursorVisible(true);
        const Key answer = readKey(machine);
        state.lastKey = answer;
        machine.setCursorVisible(false);
        if (answer.is('N')) {
            // An empty file (left by a shrink past the last day) is no price file: none is left behind.
            std::error_code ignored;
            if (std::filesystem::is_regular_file(grid.hostFile, ignored) &&
                std::filesystem::file_size(grid.hostFile, ignored) == 0)
                std::filesystem::remove(grid.hostFile, ignored);
            return Opening::Abandoned;
        }
        printWithinRowAt(machine, 12, 15, std::string(41, ' '));
        const std::optional<int> today = todayDay(machine.dateText());
        if (!today) {
            showOpeningProblem(machine, state, "Sorry, today's date cannot be stored in a price file.");
            return Opening::Abandoned;
        }
        std::string error;
        if (!createPriceFile(grid.hostFile, *today, &error)) {
            showOpeningProblem(machine, state, "Sorry, the file cannot be created.");
            return Opening::Abandoned;
        }
        load = loadGrid(grid);
    }
    if (load.status != GridFileStatus::Opened) {
        showOpeningProblem(machine, state, load.refusal);
        return Opening::Abandoned;
    }

    // The grid opens on the week of the last day (for a Sunday, the week after it), or on
    // the page showing the first day holding a value that is not a number, so the user
    // sees it before anything else.
    grid.pageAnchor = load.firstInvalidDay ? pageShowing(*load.firstInvalidDay) : weekStart(grid.lastDay);
    // A file not in good order counts as changed: Esc writes it in order.
    grid.inDisorder = !load.problem.empty();
    if (!load.problem.empty()) {
        // Told before anything can be typed; nothing is written unless the user saves.
        std::vector<std::string> lines = {"This file was not in good order:"};
        const std::vector<std::string> problem = wrappedLines(load.problem + ".", 38);
        for (const std::string& line : problem) {
            if (lines.size() < 4) lines.push_back(line);
        }
        if (lines.size() < 4) lines.push_back("A day's later record is kept.");
        lines.push_back("Esc saves it in order, F10 does not.");
        showPanelLines(machine, state, lines);
        printWithinRowAt(machine, 24, 28, "Hit any key to go on.");
        state.lastKey = readKey(machine);
        printWithinRowAt(machine, 24, 28, std::string(26, ' '));
    }
    showMarginPanel(machine, state);
    showWorkingDates(machine, state);
    showColumnTitles(machine, state);
    return Opening::Opened;
}

CursorMove moveOf(int directionKey) {
    switch (directionKey) {
        case kUp: return CursorMove::Up;
        case kDown: return CursorMove::Down;
        case kLeft: return CursorMove::Left;
        case kHome: return CursorMove::Home;
        case kEnd: return CursorMove::End;
        default: return CursorMove::Right;
    }
}

// The cell moves within the page: the day's fields go into the store first, and the
// new day's come out of it (Left stays on the same day).
void moveCell(Machine& machine, LodemarState& state, CursorMove move) {
    GridState& grid = state.grid;
    storeFields(grid);
    const GridCursor moved = movedCursor({grid.row, grid.col, grid.advance}, move);
    grid.row = moved.row;
    grid.col = moved.col;
    grid.advance = moved.advance;
    grid.currentDay = grid.pageStart() + grid.row - 1;
    if (move != CursorMove::Left) loadFields(grid);
    highlightCell(machine, state);
}

// The cell (row 1-7, column 1-6 of the page) a press is on, when that day can be typed into.
std::optional<GridCursor> cellAt(const GridState& grid, const MouseEvent& press) {
    const int row = press.row() - cellScreenRow(0);
    if (row < 1 || row > 7) return std::nullopt;
    const int day = grid.pageStart() + row - 1;
    if (!isStorableDay(day) || !grid.store.contains(day)) return std::nullopt;
    for (int col = 1; col <= 6; ++col) {
        const int first = cellScreenColumn(col);
        if (press.column() >= first && press.column() < first + static_cast<int>(kCellWidth))
            return GridCursor{row, col, false};
    }
    return std::nullopt;
}

// A click on a cell: the highlight goes there, the day's fields stored and loaded as a
// move between cells does.
void clickCell(Machine& machine, LodemarState& state, GridCursor cell) {
    GridState& grid = state.grid;
    storeFields(grid);
    grid.row = cell.row;
    grid.col = cell.col;
    grid.advance = false;
    grid.currentDay = grid.pageStart() + grid.row - 1;
    loadFields(grid);
    highlightCell(machine, state);
}

}  // namespace

Screen openGrid(Machine& machine, LodemarState& state) {
    state.grid = GridState{};
    GridState& grid = state.grid;
    const std::string ticker = state.ticker;
    state.ticker.clear();
    drawGridKeysLine(machine, state);
    printWithinRowAt(machine, 6, 46, padded(ticker, 15), state.normal());

    grid.fileName = priceFileName(state.settings.dataPath, ticker, state.settings.extension);
    grid.hostFile = hostPath(grid.fileName, state.pathContext(machine));
    grid.csvText = isCsvExtension(state.settings.extension);
    if (openFile(machine, state) == Opening::Abandoned) return Screen::ReturnToMain;

    machine.setFunctionKeysArmed(kAllFunctionKeys, false);
    machine.setFunctionKeysArmed({2, 10}, true);
    printWithinRowAt(machine, 24, 28, "Hit <Esc> to save changes.", state.normal());
    grid.changed = grid.inDisorder;
    grid.pageOffset = 0;
    showNewPage(machine, state);

    const FunctionKeyHandler handler = [&machine, &state](int key, FieldEdit& field) {
        const KeyEventOutcome outcome = serveGridKey(machine, state, key);
        if (outcome == KeyEventOutcome::Restart) {
            // The handler may have moved the highlight: the editor goes on there.
            field.row = cellScreenRow(state.grid.row);
            field.column = cellScreenColumn(state.grid.col);
            field.text = state.grid.fields[static_cast<std::size_t>(state.grid.col)];
        }
        return outcome;
    };

    for (;;) {
        machine.setFunctionKeysArmed({2, 4, 5}, true);
        FieldEdit cell{cellScreenRow(grid.row), cellScreenColumn(grid.col), 10,
                       grid.fields[static_cast<std::size_t>(grid.col)]};
        bool typed = false;
        const ClickTaker takesClick = [&grid](const MouseEvent& press) { return cellAt(grid, press).has_value(); };
        if (editField(machine, cell, typed, state.highlight(), handler, takesClick) == EditEnd::Left)
            return Screen::ReturnToMain;
        if (typed) {
            typeField(grid, grid.col, cell.text);
            grid.changed = true;
        }
        machine.setFunctionKeysArmed({1, 2, 3, 4, 5, 7}, false);

        if (cell.escaped) {
            if (!grid.changed) return Screen::ReturnToMain;
            storeFields(grid);
            if (!invalidValuesMayBeZero(machine, state) ||
                (grid.csvText && !standardCsvLayoutAccepted(machine, state))) {
                highlightCell(machine, state);
                continue;
            }
            std::string error;
            if (saveGrid(grid, &error)) return Screen::ReturnToMain;
            // Nothing is lost: the old file stands and the grid stays open to try again.
            showSaveFailure(machine, state, error);
            highlightCell(machine, state);
            continue;
        }
        if (cell.clicked) {
            plainCell(machine, state);
            clickCell(machine, state, *cellAt(grid, *cell.clicked));
            continue;
        }
        if (cell.directionKey == kNoDirection) {
            storeFields(grid);
            plainCell(machine, state);
            grid.advance = true;
            moveCell(machine, state, CursorMove::Right);
            continue;
        }
        plainCell(machine, state);
        if (cell.directionKey == kPageUp || cell.directionKey == kPageDown) {
            storeFields(grid);
            grid.pageOffset = cell.directionKey == kPageUp
                                  ? offsetAfterPageUp(grid.pageAnchor, grid.pageOffset, grid.workStart)
                                  : offsetAfterPageDown(grid.pageAnchor, grid.pageOffset, grid.workEnd);
            showNewPage(machine, state);
            continue;
        }
        moveCell(machine, state, moveOf(cell.directionKey));
    }
}

}  // namespace vsl::entry
