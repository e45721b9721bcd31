#include "chart/shell/setup_screen.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "chart/core/messages.h"
#include "chart/core/saved_settings.h"
#include "chart/shell/scan_screens.h"
#include "shared/directory_listing.h"

namespace vsl::chart {
namespace {

constexpr std::array<int, 8> kFieldRows = {0, 8, 9, 10, 13, 14, 15, 17};
constexpr int kBarColumn = 42;
constexpr int kValueColumn = 43;

// A constant, not strings built when the program starts.
constexpr auto kSetupText = std::to_array<std::string_view>({
    "            Vistrel",
    "",
    "Use Cursor Keys to move highlited bar and enter the following",
    "information:",
    "",
    "Stock Ticker Symbol --------------",
    "Begin Chart at -------------------",
    "End Chart at ---------------------",
    "",
    "",
    "Data file path -------------------",
    "Data file extention (.xxx) -------",
    "",
    "",
    "",
    "",
    "=================================================================",
    "",
    "F1=Help  F2=Elsewhere  F3=Directory  F10=Create Chart    Esc=Quit",
});

std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The bar: a blank in column 42, then the text padded to the field's width.
std::string barText(const std::string& text, std::size_t width) {
    std::string bar(1, ' ');
    bar += padded(text, width);
    return bar;
}

void drawSetupScreen(Machine& machine, VistrelState& state) {
    machine.setColour(state.colour(ColourItem::mainMenuText), state.colour(ColourItem::menuBackground));
    showTextBox(machine, kSetupText);
    for (int field = 1; field <= 5; ++field) {
        machine.locate(kFieldRows[field], kValueColumn);
        machine.print(state.field(field));
    }
}

// Typed text made into a field value: a path ends in "\", an extension starts with ".".
std::string normalisedValue(int field, std::string text) {
    if (field == kDataPath && !text.ends_with('\\')) text += '\\';
    if (field == kExtension && !text.starts_with('.')) text.insert(text.begin(), '.');
    return text;
}

// The line editor of one field, with what has been typed so far.
struct FieldEditor {
    int field = 1;
    std::size_t width = 11;
    std::string typed;
    std::string previous;

    void start(Machine& machine, VistrelState& state) {
        machine.setColour(state.colour(ColourItem::barText), state.colour(ColourItem::highlitedBars));
        const std::string& value = state.field(field);
        width = value.size() < 12 ? 11 : value.size();
        typed.clear();
        previous = value;
        machine.locate(kFieldRows[field], kBarColumn);
        machine.print(barText(value, width));
        placeCursor(machine);
    }

    // Column 43 + the typed count. A value too wide for the rest of the row (a long path
    // from the settings file) wraps onto the next rows as the bar's print does; the cursor
    // follows it there rather than leave the screen.
    void placeCursor(Machine& machine) const {
        const std::size_t offset = static_cast<std::size_t>(kValueColumn - 1) + typed.size();
        const std::size_t row = static_cast<std::size_t>(kFieldRows[field]) + offset / kTextColumns;
        machine.locate(static_cast<int>(std::min<std::size_t>(row, kTextRows)),
                       static_cast<int>(offset % kTextColumns) + 1);
        machine.setCursorVisible(typed.size() < width);
    }

    // The value the field takes when it is accepted. An extension that is none (".", then
    // up to three letters or digits) could lead the file name out of the data folder: it
    // is refused with a beep, and the field keeps its old value.
    std::string acceptedValue(Machine& machine) const {
        if (typed.empty()) return previous;
        std::string value = normalisedValue(field, typed);
        if (field == kExtension && !isDataFileExtension(value)) {
            machine.beep();
            return previous;
        }
        return value;
    }
};

enum class Move { Next, Up, Down };

int nextField(int field, Move move) {
    switch (move) {
        case Move::Next: return field < 3 ? field + 1 : 1;
        case Move::Up: return field == 1 ? 5 : field - 1;
        case Move::Down: return field == 5 ? 1 : field + 1;
    }
    return 1;
}

// The field whose row a click is on (its label or its value), or 0.
int fieldClicked(const MouseEvent& event) {
    if (event.action != MouseAction::Press || event.column() < 7 || event.column() > 75) return 0;
    for (int field = 1; field <= 5; ++field)
        if (kFieldRows[static_cast<std::size_t>(field)] == event.row()) return field;
    return 0;
}

// Accepts the field and moves the bar (Enter, Up, Down, or a click on another field).
void acceptAndMove(Machine& machine, VistrelState& state, FieldEditor& editor, Move move, int clicked = 0) {
    const std::string value = editor.acceptedValue(machine);
    state.field(editor.field) = value;
    machine.setColour(state.colour(ColourItem::mainMenuText), state.colour(ColourItem::menuBackground));
    machine.locate(kFieldRows[editor.field], kBarColumn);
    machine.print(std::string(20, ' '));
    machine.locate(kFieldRows[editor.field], kValueColumn);
    machine.print(value);
    editor.field = clicked != 0 ? clicked : nextField(editor.field, move);
    if (editor.field == kDataPath && move != Move::Next && !state.field(kDataPath).ends_with('\\'))
        state.field(kDataPath) += '\\';
    editor.start(machine, state);
}

void typeCharacter(Machine& machine, FieldEditor& editor, char c) {
    if (editor.typed.size() >= editor.width) return;
    editor.typed += c;
    machine.locate(kFieldRows[editor.field], kBarColumn);
    machine.print(barText(editor.typed, editor.width));
    editor.placeCursor(machine);
}

void backspace(Machine& machine, VistrelState& state, FieldEditor& editor) {
    if (editor.typed.empty()) {
        editor.start(machine, state);
    } else if (editor.typed.size() == 1) {
        editor.typed.clear();
        machine.locate(kFieldRows[editor.field], kBarColumn);
        machine.print("    ");
        editor.placeCursor(machine);
    } else {
        editor.typed.pop_back();
        machine.locate(kFieldRows[editor.field], kValueColumn);
        machine.print(padded(editor.typed, editor.width));
        editor.placeCursor(machine);
    }
}

// Space before anything is typed: the bar shows no value and accepting empties the field.
void clearField(Machine& machine, FieldEditor& editor) {
    editor.previous.clear();
    machine.locate(kFieldRows[editor.field], kBarColumn);
    machine.print(std::string(editor.width + 1, ' '));
    editor.placeCursor(machine);
}

// F3: the listing on page 2; the bar and the typed text are as they were afterwards. An
// armed function key pressed in the listing is served by the setup screen; a name picked
// from it is the ticker to chart.
struct DirectoryOutcome {
    std::optional<Key> functionKey;
    std::optional<std::string> picked;
};

DirectoryOutcome showDirectory(Machine& machine, VistrelState& state) {
    setSetupKeysArmed(machine, false);
    ListingResult listing = listFiles(
        machine, machinePathContext(machine, state.configDir), state.field(kDataPath), state.field(kExtension),
        state.colour(ColourItem::mainMenuText), state.colour(ColourItem::menuBackground), ListingMode::Pick,
        ListingHighlight{state.colour(ColourItem::barText), state.colour(ColourItem::highlitedBars)});
    state.fileList = std::move(listing.names);
    setSetupKeysArmed(machine, true);
    return {listing.functionKey, std::move(listing.picked)};
}

void switchStudyHistory(Machine& machine, VistrelState& state) {
    state.studiesUseHistory = !state.studiesUseHistory;
    showStudyHistoryLine(machine, state);
    saveSettings(machine, state);
    machine.setColour(state.colour(ColourItem::barText), state.colour(ColourItem::highlitedBars));
}

void switchChartMode(Machine& machine, VistrelState& state) {
    state.chartMode = nextChartMode(state.chartMode);
    showChartModeLine(machine, state);
    saveSettings(machine, state);
    machine.setColour(state.colour(ColourItem::barText), state.colour(ColourItem::highlitedBars));
}

}  // namespace

ChartMode nextChartMode(ChartMode mode) {
    switch (mode) {
        case ChartMode::Daily: return ChartMode::Weekly;
        case ChartMode::Weekly: return ChartMode::Monthly;
        case ChartMode::Monthly:
        case ChartMode::Unset: break;
    }
    return ChartMode::Daily;
}

int setupLineColour(const VistrelState& state) { return state.colour(ColourItem::chartBackground) == 1 ? 2 : 1; }

void showChartModeLine(Machine& machine, const VistrelState& state) {
    machine.setColour(state.colour(ColourItem::mainMenuText), state.colour(ColourItem::menuBackground));
    machine.locate(18, 7);
    switch (state.chartMode) {
        case ChartMode::Daily: machine.print("Set for daily chart mode.  Hit <F6> to change. "); break;
        case ChartMode::Weekly: machine.print("Set for weekly chart mode.  Hit <F6> to change."); break;
        case ChartMode::Monthly: machine.print("Set for monthly chart mode. Hit <F6> to change."); break;
        case ChartMode::Unset: break;
    }
}

void showStudyHistoryLine(Machine& machine, const VistrelState& state) {
    machine.setColour(state.colour(ColourItem::mainMenuText), state.colour(ColourItem::menuBackground));
    machine.locate(17, 7);
    machine.print(state.studiesUseHistory ? "Studies use all history.  Hit <F5> to change.  "
                                          : "Studies use the days shown. Hit <F5> to change.");
}

Screen setupScreen(Machine& machine, VistrelState& state) {
    drawSetupScreen(machine, state);
    setSetupKeysArmed(machine, true);
    showChartModeLine(machine, state);
    showStudyHistoryLine(machine, state);
    saveSettings(machine, state);
    state.lineColor = setupLineColour(state);

    FieldEditor editor;
    editor.field = kTicker;
    editor.start(machine, state);
    for (;;) {
        const Key key = [&] {
            const MouseWanted mouse(machine);
            return waitForKey(machine);
        }();
        if (key.isMouse()) {
            // A click on a field's row takes the bar there, as Up and Down would.
            if (const int field = fieldClicked(key.mouse); field != 0 && field != editor.field)
                acceptAndMove(machine, state, editor, Move::Down, field);
            continue;
        }
        if (key.functionKeyEvent) {
            switch (functionKeyNumber(key)) {
                case 1: return Screen::Help;
                case 2: return Screen::Elsewhere;
                case 3: {
                    const DirectoryOutcome outcome = showDirectory(machine, state);
                    if (outcome.picked) {
                        // As F10 with the name typed into the ticker field.
                        state.field(editor.field) = editor.acceptedValue(machine);
                        state.scan.endMatches();
                        state.field(kTicker) = *outcome.picked;
                        return Screen::Load;
                    }
                    if (outcome.functionKey) {
                        if (functionKeyNumber(*outcome.functionKey) == 1) return Screen::Help;
                        if (functionKeyNumber(*outcome.functionKey) == 2) return Screen::Elsewhere;
                    }
                    continue;
                }
                case 4:
                    // The scan takes the field as F10 would; Esc at its prompt keeps the
                    // typed text on the bar, as F6 does.
                    if (askScanCondition(machine, state)) {
                        state.field(editor.field) = editor.acceptedValue(machine);
                        return Screen::Scan;
                    }
                    machine.setColour(state.colour(ColourItem::barText), state.colour(ColourItem::highlitedBars));
                    editor.placeCursor(machine);
                    continue;
                case 5: switchStudyHistory(machine, state); continue;
                case 6: switchChartMode(machine, state); continue;
                case 10:
                    state.field(editor.field) = editor.acceptedValue(machine);
                    state.scan.endMatches();
                    return Screen::Load;
                default: continue;
            }
        }
        if (key.is(kEnter)) {
            acceptAndMove(machine, state, editor, Move::Next);
        } else if (key.is(kBackspace)) {
            backspace(machine, state, editor);
        } else if (key.is(ScanCode::Up)) {
            acceptAndMove(machine, state, editor, Move::Up);
        } else if (key.is(ScanCode::Down)) {
            acceptAndMove(machine, state, editor, Move::Down);
        } else if (key.isExtended()) {
            editor.start(machine, state);
        } else if (key.is(kEsc)) {
            machine.setCursorVisible(false);
            return Screen::Title;
        } else if (key.is(' ') && editor.typed.empty()) {
            clearField(machine, editor);
        } else if (key.character >= 45 && key.character <= 122) {
            typeCharacter(machine, editor, static_cast<char>(key.character));
        }
    }
}

}  // namespace vsl::chart
