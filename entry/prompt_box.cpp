/*
 * Gives the main screen's commands a shared way to ask, refuse and report. runPromptCommand is the
 * outer frame: it disarms the function keys, lets the command ask through the box functions, then
 * clears the box and shows the returned lines until a key is hit. It goes back to the ticker entry
 * without redrawing the main screen, so the box stays below the ticker on row 6 and the rule on
 * row 7.
 */
#include "entry/prompt_box.h"

#include "entry/grid_view.h"
#include "entry/key_reader.h"
#include "entry/main_screen.h"
#include "entry/screen_text.h"
#include "shared/ascii_case.h"
#include "shared/ticker_text.h"

namespace vsl::entry {
namespace {

constexpr int kQuestionRow = 10;
constexpr int kQuestionColumn = 15;

TextColours boxColours(const LodemarState& state) {
    return {state.colour(ColourItem::mainMenuText), state.colour(ColourItem::helpBackground)};
}

void drawBox(Machine& machine, const LodemarState& state) {
    using namespace box;
    printWithinRowAt(machine, 8, 10, ruleLine(kTopLeft, kHorizontal, 60, kTopRight), boxColours(state));
    // These prints name no colours: they use the box colours set by the line before.
    for (int row = 9; row <= 11; ++row) printWithinRowAt(machine, row, 10, ruleLine(kVertical, ' ', 60, kVertical));
    printWithinRowAt(machine, 12, 10, ruleLine(kBottomLeft, kHorizontal, 60, kBottomRight));
}

}  // namespace

FieldEdit askInPromptBox(Machine& machine, const LodemarState& state, std::string_view question, int width,
                         std::string value) {
    drawBox(machine, state);
    printWithinRowAt(machine, kQuestionRow, kQuestionColumn, question);
    // One blank separates question and field: a question of 10 characters puts the field at column
    // 26.
    const int column = kQuestionColumn + static_cast<int>(question.size()) + 1;
    printWithinRowAt(machine, kQuestionRow, column, padded(value, static_cast<std::size_t>(width)), state.highlight());
    FieldEdit field{kQuestionRow, column, width, std::move(value)};
    // Whether anything was typed is not passed on; the caller goes by the text and the escaped
    // flag of the field.
    bool typed = false;
    editField(machine, field, typed, state.highlight());
    return field;
}

void showInPromptBox(Machine& machine, const LodemarState& state, std::string_view question) {
    drawBox(machine, state);
    printWithinRowAt(machine, kQuestionRow, kQuestionColumn, question);
    machine.locate(kQuestionRow, kQuestionColumn + static_cast<int>(question.size()) + 1);
    machine.setCursorVisible(true);
}

void refuseInPromptBox(Machine& machine, const LodemarState& state, std::string_view message) {
    machine.setCursorVisible(false);
    // Columns 11 to 70 are the inside of the box, so its side lines at 10 and 71 stay.
    printWithinRowAt(machine, kQuestionRow, 11, std::string(60, ' '), boxColours(state));
    printWithinRowAt(machine, kQuestionRow, kQuestionColumn, message, {state.colour(ColourItem::mainMenuText), 4});
    pauseSeconds(machine, 3);
}

void clearPromptBox(Machine& machine, const LodemarState& state) {
    machine.setColour(state.normal().foreground, state.normal().background);
    // Stops at column 79 to spare the frame's right side line at column 80.
    for (int row = 8; row <= 14; ++row) printWithinRowAt(machine, row, 5, std::string(75, ' '));
}

Screen runPromptCommand(Machine& machine, LodemarState& state,
                        const std::function<std::vector<std::string>(const PathContext&)>& command) {
    // Noted before the command runs, because its prompts move the cursor away from the ticker.
    const int savedRow = machine.cursorRow();
    const int savedColumn = machine.cursorColumn();
    machine.setFunctionKeysArmed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false);
    const std::vector<std::string> result = command(state.pathContext(machine));
    clearPromptBox(machine, state);
    // No lines means that the user backed out, so there is nothing to show and no key to wait for.
    if (!result.empty()) {
        machine.setCursorVisible(false);
        showPanelLines(machine, state, result);
        printWithinRowAt(machine, 24, 28, "Hit any key to go on.");
        state.lastKey = readKey(machine);
        showPanelLines(machine, state, {});
        printWithinRowAt(machine, 24, 28, std::string(26, ' '));
    }
    setMainKeysArmed(machine, true);
    machine.locate(savedRow, savedColumn);
    machine.setCursorVisible(true);
    return Screen::TickerEntry;
}

std::vector<std::string> failedWriteLines(std::string heading, const std::string& error) {
    std::vector<std::string> lines = {std::move(heading)};
    for (const std::string& line : wrappedLines(error, 38)) {
        // The heading and at most three lines of the reason, so that the closing line makes five
        // at most.
        if (lines.size() < 4) lines.push_back(line);
    }
    lines.push_back("The file on the disk is as it was.");
    return lines;
}

std::string tickerFromFileName(std::string_view fileName) {
    if (const auto slash = fileName.find_last_of("\\/:"); slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    // Cut at the first dot: "ibm.old.csv" leaves "ibm". Without a dot the whole name stays, and
    // ".csv" leaves nothing, so the result can be empty.
    fileName = fileName.substr(0, fileName.find('.'));
    std::string ticker;
    for (char c : fileName) {
        c = upperAscii(c);
        if (isTickerCharacter(c) && ticker.size() < kTickerLength) ticker += c;
    }
    return ticker;
}

}  // namespace vsl::entry
