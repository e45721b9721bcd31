// The setup screen's field editor in-process: keys in, the bar, the cursor and the
// colours checked at every wait for the next key.
#include "chart/shell/setup_screen.h"

#include "chart/core/saved_settings.h"

#include <gtest/gtest.h>

#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

// The text screen as it stood at one wait, copied so that it can be checked after the setup screen
// has moved on. Rows and columns count from 1, while cells is a flat list from 0: row 8, column 43
// is cells[7 * kTextColumns + 42].
struct Seen {
    std::vector<TextCell> cells;  // the shown page, row by row
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorVisible = false;
    int foreground = 0;
    int background = 0;

    // Reads on in the flat list, so a length that passes the last column continues at the start of
    // the next row. The start must lie on the page, since the index is not checked.
    std::string text(int row, int column, int length) const {
        std::string out;
        for (int c = column; c < column + length; ++c)
            out += static_cast<char>(cells[static_cast<std::size_t>((row - 1) * kTextColumns + c - 1)].character);
        return out;
    }
    TextCell cell(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
    }
};

// Records the screen each time the program is about to wait for a key with none queued, before the
// base class serves the wait. With one such wait per key, waitsSeen[0] is the opening screen and
// waitsSeen[n] the screen after n keys; the tests pick their indexes by this rule.
class RecordingFrontend : public testing::FakeFrontend {
public:
    void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) override {
        if (kind == WaitKind::KeyOrDeadline && keys.empty() && machine) {
            const Display& d = machine->display();
            Seen seen;
            for (int r = 1; r <= kTextRows; ++r)
                for (int c = 1; c <= kTextColumns; ++c) seen.cells.push_back(d.cell(d.visiblePage(), r, c));
            seen.cursorRow = d.cursorRow();
            seen.cursorColumn = d.cursorColumn();
            seen.cursorVisible = d.cursorVisible();
            seen.foreground = machine->foreground();
            seen.background = machine->background();
            waitsSeen.push_back(std::move(seen));
        }
        FakeFrontend::wait(keys, deadline, kind);
    }
    // Not owned, and null until the fixture's constructor body sets it; waits before that are not
    // recorded.
    const Machine* machine = nullptr;
    std::vector<Seen> waitsSeen;
};

// Some keys and what the screen must show once they are handled. Without keys, a step checks the
// screen the previous step left, or the opening screen when it comes first.
struct Step {
    const char* label;
    std::vector<Key> keys;
    int row;          // the row whose bar is checked, from column 42
    std::string bar;  // what it shows
    int cursorRow;    // 0: the cursor is not checked
    int cursorColumn;
    bool cursorVisible;
};

std::vector<Key> typed(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(Key::ofCharacter(static_cast<std::uint8_t>(c)));
    return keys;
}
Key scan(ScanCode code) { return Key::ofScan(code); }

// Drives setupScreen from a script of keys and checks the recorded screens afterwards. The machine
// is built from the frontend, so the frontend must stay declared before it. Settings are saved in
// a temporary directory that belongs to the fixture.
class SetupEditor : public ::testing::Test {
protected:
    SetupEditor() : machine(frontend) {
        frontend.machine = &machine;
        machine.setTextMode();
        state.configDir = temp.path().string() + "/";
        state.colours = kDefaultColours;
        state.chartMode = ChartMode::Daily;
        state.field(kTicker) = "GM";
        state.field(kDataPath) = "C:\\VSL\\";
        state.field(kExtension) = ".VSL";
    }

    // Types every step's keys, then F10; checks each step at the wait that follows it.
    Screen run(const std::vector<Step>& steps) {
        for (const Step& step : steps)
            for (const Key& key : step.keys) frontend.key(key);
        // The whole script is queued before the call, because setupScreen keeps control until a
        // key ends it, here F10.
        frontend.key(ScanCode::F10);
        const Screen next = setupScreen(machine, state);
        std::size_t wait = 0;
        for (const Step& step : steps) {
            // The running total of keys is the index of the wait that follows this step: steps
            // with 0, 1 and 1 keys are checked at waits 0, 1 and 2.
            wait += step.keys.size();
            // If the screen closed early there are too few waits, so the step fails under its
            // label and the loop stops instead of indexing past the end.
            if (!(wait < frontend.waitsSeen.size())) {
                ADD_FAILURE() << step.label << ": no wait seen";
                break;
            }
            const Seen& seen = frontend.waitsSeen[wait];
            EXPECT_EQ(seen.text(step.row, 42, static_cast<int>(step.bar.size())), step.bar) << step.label;
            if (step.cursorRow == 0) continue;
            EXPECT_EQ(seen.cursorRow, step.cursorRow) << step.label;
            EXPECT_EQ(seen.cursorColumn, step.cursorColumn) << step.label;
            EXPECT_EQ(seen.cursorVisible, step.cursorVisible) << step.label;
        }
        return next;
    }

    testing::TempDir temp;
    RecordingFrontend frontend;
    Machine machine;
    VistrelState state;
};

// The ticker's bar is one blank at column 42 and 11 cells, columns 43 to 53. The cursor stands
// after the last typed letter, so 11 letters put it at 43 + 11 = 54, off the bar, and it is
// hidden. With nothing typed it stands at 43, and the next letter replaces the whole value.
TEST_F(SetupEditor, TypingBackspaceClearingAndMovingTheBar) {
    const std::string blankBar(12, ' ');
    const std::vector<Step> steps = {
        {"the bar opens on the ticker, 11 wide", {}, 8, " GM         ", 8, 43, true},
        {"a letter replaces the value, upper-cased", typed("a"), 8, " A          ", 8, 44, true},
        {"a second letter", typed("b"), 8, " AB         ", 8, 45, true},
        {"Backspace drops the last letter", {Key::ofCharacter(kBackspace)}, 8, " A          ", 8, 44, true},
        {"Backspace on one letter blanks the bar", {Key::ofCharacter(kBackspace)}, 8, blankBar, 8, 43, true},
        {"Backspace on nothing typed starts the field again",
         {Key::ofCharacter(kBackspace)},
         8,
         " GM         ",
         8,
         43,
         true},
        {"Space on nothing typed clears the bar", typed(" "), 8, blankBar, 8, 43, true},
        {"! and , are ignored", typed("!,"), 8, blankBar, 8, 43, true},
        {"a letter after clearing", typed("x"), 8, " X          ", 8, 44, true},
        {"Space after a letter is ignored", typed(" "), 8, " X          ", 8, 44, true},
        {"Left starts the field again with its value", {scan(ScanCode::Left)}, 8, " GM         ", 8, 43, true},
        {"eleven letters fill the bar and hide the cursor", typed("abcdefghijk"), 8, " ABCDEFGHIJK", 8, 54, false},
        {"a twelfth is refused", typed("l"), 8, " ABCDEFGHIJK ", 8, 54, false},
        {"Backspace shows the cursor again", {Key::ofCharacter(kBackspace)}, 8, " ABCDEFGHIJ ", 8, 53, true},
        {"Enter accepts: the value without the bar, 20 cells wiped",
         {Key::ofCharacter(kEnter)},
         8,
         " ABCDEFGHIJ         ",
         9,
         43,
         true},
        {"Up goes back to the accepted ticker", {scan(ScanCode::Up)}, 8, " ABCDEFGHIJ ", 8, 43, true},
        {"Up on field 1 goes to field 5", {scan(ScanCode::Up)}, 14, " .VSL       ", 14, 43, true},
        {"Down on field 5 goes to field 1", {scan(ScanCode::Down)}, 8, " ABCDEFGHIJ ", 8, 43, true},
    };
    EXPECT_EQ(run(steps), Screen::Load);
    EXPECT_EQ(state.field(kTicker), "ABCDEFGHIJ");

    // The bar is barText on highlitedBars, the accepted value back in the menu colours.
    const Seen& accepted = frontend.waitsSeen[frontend.waitsSeen.size() - 4];  // after Enter
    // The steps hold 28 keys and so make 29 waits, which puts the one after Enter at index 25.
    // Column 61 is the last of the 20 wiped cells, 42 + 20 - 1, and column 53 the last cell of the
    // bar on row 9.
    EXPECT_EQ(accepted.cell(8, 43), (TextCell{'A', 15, 1}));
    EXPECT_EQ(accepted.cell(8, 61), (TextCell{' ', 15, 1}));
    EXPECT_EQ(accepted.cell(9, 42), (TextCell{' ', 8, 3}));
    EXPECT_EQ(accepted.cell(9, 53), (TextCell{' ', 8, 3}));
    EXPECT_EQ(accepted.foreground, 8);
    EXPECT_EQ(accepted.background, 3);
}

TEST_F(SetupEditor, F6SwitchesTheModeAndTheEditorGoesOnInTheBarColours) {
    const std::vector<Step> steps = {
        {"to the extension", {scan(ScanCode::Up)}, 14, " .VSL       ", 14, 43, true},
        {"F6", {scan(ScanCode::F6)}, 14, " .VSL       ", 0, 0, false},
        {"typing goes on in the same field", typed("d"), 14, " D          ", 14, 44, true},
    };
    EXPECT_EQ(run(steps), Screen::Load);
    // Up is key 1 and F6 key 2, so index 2 is the screen F6 left and index 3 the one after the
    // typed letter.
    const Seen& afterF6 = frontend.waitsSeen[2];
    EXPECT_EQ(afterF6.text(18, 7, 47), "Set for weekly chart mode.  Hit <F6> to change.");
    EXPECT_EQ(afterF6.cell(18, 7), (TextCell{'S', 15, 1}));
    EXPECT_EQ(afterF6.foreground, 8);
    EXPECT_EQ(afterF6.background, 3);
    EXPECT_EQ(frontend.waitsSeen[3].cell(14, 43), (TextCell{'D', 8, 3}));
    // F6 saved the settings as they stood; F10 accepted the typed extension.
    EXPECT_EQ(testing::readFile(temp / "vistrel.cfg"), "15,1,0,\"C:\\VSL\\\",\"GM\",\"\",\"\",\".VSL\",2\r\n");
    // Accepting put the dot in front of D. The file checked above still has .VSL, so this value
    // reached the state but not the file.
    EXPECT_EQ(state.field(kExtension), ".D");
    EXPECT_EQ(state.chartMode, ChartMode::Weekly);
}

// F5 keeps what is typed in the field, as F6 does, and saves its choice at once as an item
// after the nine; switched back, the file is the nine items it was.
TEST_F(SetupEditor, F5SwitchesWhereStudiesStartKeepsTheTypedTextAndSavesAtOnce) {
    const std::vector<Step> steps = {
        {"typed", typed("ib"), 8, " IB         ", 8, 45, true},
        {"F5", {scan(ScanCode::F5)}, 8, " IB         ", 0, 0, false},
        {"typing goes on after the typed text", typed("m"), 8, " IBM        ", 8, 46, true},
    };
    EXPECT_EQ(run(steps), Screen::Load);
    EXPECT_EQ(frontend.waitsSeen[0].text(17, 7, 47), "Studies use the days shown. Hit <F5> to change.");
    const Seen& afterF5 = frontend.waitsSeen[3];
    // The shorter messages are padded with blanks to 47 characters, so nothing of a longer one
    // stays behind.
    EXPECT_EQ(afterF5.text(17, 7, 47), "Studies use all history.  Hit <F5> to change.  ");
    EXPECT_EQ(afterF5.cell(17, 7), (TextCell{'S', 15, 1}));
    EXPECT_EQ(afterF5.text(18, 7, 47), "Set for daily chart mode.  Hit <F6> to change. ");
    EXPECT_EQ(afterF5.foreground, 8);
    EXPECT_EQ(afterF5.background, 3);
    EXPECT_EQ(state.field(kTicker), "IBM");
    EXPECT_TRUE(state.studiesUseHistory);
    // IB was typed but not yet accepted when F5 saved, so the file keeps GM.
    EXPECT_EQ(testing::readFile(temp / "vistrel.cfg"), "15,1,0,\"C:\\VSL\\\",\"GM\",\"\",\"\",\".VSL\",1,1\r\n");

    // Each run counts its waits from 0, so the first run's screens must go. The state carries
    // over, which is why the bar now opens on IBM.
    frontend.waitsSeen.clear();
    EXPECT_EQ(run({{"F5 again", {scan(ScanCode::F5)}, 8, " IBM        ", 0, 0, false}}), Screen::Load);
    EXPECT_EQ(frontend.waitsSeen[1].text(17, 7, 47), "Studies use the days shown. Hit <F5> to change.");
    EXPECT_EQ(testing::readFile(temp / "vistrel.cfg"), "15,1,0,\"C:\\VSL\\\",\"IBM\",\"\",\"\",\".VSL\",1\r\n");
}

TEST(LaterSettings, TheChartProgramsItemsAfterTheNine) {
    using Items = std::vector<std::string>;
    struct Case {
        Items read;
        bool history, log;
    };
    // Only a 1, with blanks allowed around it, switches a choice on; a missing item, another
    // number, a word or a quoted 1 reads as off.
    const Case cases[] = {
        {{}, false, false},         {{"1"}, true, false},       {{"0", "1"}, false, true},
        {{" 1 ", "1"}, true, true}, {{"2", "x"}, false, false}, {{"\"1\""}, false, false},
    };
    for (const Case& c : cases) {
        const LaterChoices read = laterChoicesOf(c.read);
        EXPECT_EQ(read.studiesUseHistory, c.history) << ::testing::PrintToString(c.read);
        EXPECT_EQ(read.logPriceScale, c.log) << ::testing::PrintToString(c.read);
    }
    // Written: defaults left off the end; what a later version added is kept.
    EXPECT_EQ(withLaterChoices({}, {}), Items{});
    EXPECT_EQ(withLaterChoices({"1", "0"}, {}), Items{});
    EXPECT_EQ(withLaterChoices({}, {true, false}), Items{"1"});
    // Items are known by their position, so a default must still be written as 0 when something
    // follows it: the first choice here, and both choices in the next check.
    EXPECT_EQ(withLaterChoices({}, {false, true}), (Items{"0", "1"}));
    EXPECT_EQ(withLaterChoices({"1", "1", "\"later\""}, {}), (Items{"0", "0", "\"later\""}));
}

TEST_F(SetupEditor, F6StepsDailyWeeklyMonthlyAndRoundAgain) {
    const std::vector<Step> steps = {
        {"weekly", {scan(ScanCode::F6)}, 8, " GM         ", 0, 0, false},
        {"monthly", {scan(ScanCode::F6)}, 8, " GM         ", 0, 0, false},
        {"daily", {scan(ScanCode::F6)}, 8, " GM         ", 0, 0, false},
        {"monthly again", {scan(ScanCode::F6), scan(ScanCode::F6)}, 8, " GM         ", 0, 0, false},
    };
    EXPECT_EQ(run(steps), Screen::Load);
    const char* lines[] = {"Set for weekly chart mode.  Hit <F6> to change.",
                           "Set for monthly chart mode. Hit <F6> to change.",
                           "Set for daily chart mode.  Hit <F6> to change. "};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(frontend.waitsSeen[static_cast<std::size_t>(k) + 1].text(18, 7, 47), lines[k]);
    // Three presses come back to daily and two more reach weekly, then monthly, so the last save
    // holds 3.
    EXPECT_EQ(testing::readFile(temp / "vistrel.cfg"), "15,1,0,\"C:\\VSL\\\",\"GM\",\"\",\"\",\".VSL\",3\r\n")
        << "the settings file stores 3 for monthly";
    EXPECT_EQ(state.chartMode, ChartMode::Monthly);
    // A number the program does not know steps to daily, as it always has.
    EXPECT_EQ(nextChartMode(ChartMode{7}), ChartMode::Daily);
    EXPECT_EQ(nextChartMode(ChartMode::Unset), ChartMode::Daily);
}

TEST_F(SetupEditor, AValueWiderThanTheRowWrapsAndTheCursorFollowsIt) {
    // A path of 46 characters from the settings file: the bar runs from row 13, column 42
    // into row 14.
    state.field(kDataPath) = "C:\\" + std::string(42, 'A') + "\\";
    // The bar has 39 cells on row 13, columns 42 to 80: a blank and 38 letters. After 38 letters
    // the cursor is therefore already on row 14 at column 1, where the 39th letter goes.
    const std::vector<Step> steps = {
        {"to the path",
         {scan(ScanCode::Down), scan(ScanCode::Down), scan(ScanCode::Down)},
         13,
         " C:\\" + std::string(35, 'A'),
         13,
         43,
         true},
        {"38 letters reach the end of the row", typed(std::string(38, 'b')), 13, " " + std::string(38, 'B'), 14, 1,
         true},
        {"two more continue on the next row", typed("bb"), 13, " " + std::string(38, 'B'), 14, 3, true},
    };
    EXPECT_EQ(run(steps), Screen::Load);
    // The old path reached column 8 of row 14, so the blanks here show that typing cleared its
    // tail too.
    EXPECT_EQ(frontend.waitsSeen.back().text(14, 1, 7), "BB     ");
    // 40 letters were typed; accepting the field added the closing backslash.
    EXPECT_EQ(state.field(kDataPath), std::string(40, 'B') + "\\");
}

}  // namespace
}  // namespace vsl::chart
