// editField, the one input routine: keys in, then the value, the flags, the field on the
// screen and the cursor.
#include "entry/edit_field.h"

#include "tests/entry/entry_test_support.h"

namespace vsl::testing {
namespace {

using entry::EditEnd;
using entry::FieldEdit;
using entry::FunctionKeyHandler;
using entry::KeyEventOutcome;

constexpr entry::TextColours kHighlight{8, 3};
constexpr int kRow = 10;
constexpr int kColumn = 13;

struct EditRun {
    FieldEdit field;
    bool changed = false;
    bool finished = false;  // false: the keys ran out while the editor still waited
    EditEnd end = EditEnd::Finished;
    std::string shown;  // the field's cells on the screen
    bool cursorVisible = false;
    int cursorColumn = 0;
    int beeps = 0;
};

EditRun runEdit(std::string_view keys, const std::string& value, int width, bool changedBefore = false,
                const FunctionKeyHandler& handler = {}, std::initializer_list<int> armed = {}) {
    FakeFrontend frontend;
    typeScript(frontend, keys);
    Machine machine(frontend);
    machine.setFunctionKeysArmed(armed, true);
    machine.setColour(kHighlight.foreground, kHighlight.background);
    machine.locate(kRow, kColumn);
    machine.print(entry::fitted(value, static_cast<std::size_t>(width)));  // the caller draws the value
    EditRun run;
    run.field = FieldEdit{kRow, kColumn, width, value};
    run.changed = changedBefore;
    try {
        run.end = entry::editField(machine, run.field, run.changed, kHighlight, handler);
        run.finished = true;
    } catch (const RunEnded&) {
    }
    run.shown = screenText(machine, kRow, kColumn, width);
    run.cursorVisible = machine.display().cursorVisible();
    run.cursorColumn = machine.cursorColumn();
    run.beeps = machine.beepCount();
    return run;
}

TEST(EditField, EachRefusedCharacterBeeps) {
    const struct {
        const char* keys;
        int width;
        const char* text;
        int beeps;
    } cases[] = {
        {"12.5{Enter}", 10, "12.5", 0},
        {"1 2!{Enter}", 10, "12", 2},     // a blank and "!" are no field characters
        {"123456{Enter}", 4, "1234", 2},  // a full field takes no more
        {"{Bksp}+{Enter}", 4, "old", 0},  // editing keys are not refused
    };
    for (const auto& c : cases) {
        const EditRun run = runEdit(c.keys, "old", c.width);
        EXPECT_EQ(run.field.text, c.text) << c.keys;
        EXPECT_EQ(run.beeps, c.beeps) << c.keys;
    }
}

TEST(EditField, FinishingKeysSetTheValueAndTheFlags) {
    const struct {
        const char* keys;
        const char* value;  // before
        const char* text;   // after
        bool changed;
        bool escaped;
        int direction;
    } cases[] = {
        {"12.5{Enter}", "0", "12.5", true, false, entry::kNoDirection},
        {"{Enter}", "7", "7", false, false, entry::kNoDirection},       // untouched: old value kept
        {"12.5+{Enter}", "7", "7", false, false, entry::kNoDirection},  // "+" cancels what was typed
        {"12.5{Bksp}{Bksp}{Bksp}{Bksp}{Enter}", "7", "7", false, false, entry::kNoDirection},
        {"12.5{Bksp}{Bksp}9{Enter}", "7", "129", true, false, entry::kNoDirection},
        {"3{Esc}", "7", "3", true, true, entry::kNoDirection},  // Esc keeps what was typed
        {"{Esc}", "7", "7", false, true, entry::kNoDirection},
        {"1{Up}", "7", "1", true, false, entry::kUp},
        {"{Down}", "7", "7", false, false, entry::kDown},
        {"{Left}", "7", "7", false, false, entry::kLeft},
        {"{Right}", "7", "7", false, false, entry::kRight},
        {"{Home}", "7", "7", false, false, entry::kHome},
        {"{End}", "7", "7", false, false, entry::kEnd},
        {"{PgUp}", "7", "7", false, false, entry::kPageUp},
        {"2{PgDn}", "7", "2", true, false, entry::kPageDown},
        {"5{F1}", "7", "5", true, false, entry::kNoDirection},  // a key not armed: like Enter
        {"{Ins}", "7", "7", false, false, entry::kNoDirection},
        {"ibm{Enter}", "", "IBM", true, false, entry::kNoDirection},             // upper-cased
        {"a#b c*{{}-.{Enter}", "", "ABC{-.", true, false, entry::kNoDirection},  // "#", " " and "*" refused
    };
    for (const auto& c : cases) {
        const EditRun run = runEdit(c.keys, c.value, 10);
        ASSERT_TRUE(run.finished) << c.keys;
        EXPECT_EQ(run.field.text, c.text) << c.keys;
        EXPECT_EQ(run.changed, c.changed) << c.keys;
        EXPECT_EQ(run.field.escaped, c.escaped) << c.keys;
        EXPECT_EQ(run.field.directionKey, c.direction) << c.keys;
        EXPECT_FALSE(run.cursorVisible) << c.keys;
    }
}

TEST(EditField, ChangedIsOnlyEverSet) {
    EXPECT_TRUE(runEdit("{Enter}", "7", 10, true).changed);
    EXPECT_TRUE(runEdit("1+{Esc}", "7", 10, true).changed);
}

TEST(EditField, ScreenAndCursorWhileTyping) {
    // The keys run out while the editor waits: the field and cursor as the user sees them.
    const struct {
        const char* keys;
        const char* value;
        int width;
        const char* shown;
        bool cursorVisible;
        int cursorColumn;
    } cases[] = {
        {"", "7", 10, "7         ", true, kColumn},  // cursor at the start, value as drawn
        {"12", "7", 10, "12        ", true, kColumn + 2},
        {"123456789", "", 10, "123456789 ", true, kColumn + 9},
        {"1234567890", "", 10, "1234567890", false, kColumn + 10},    // full: cursor hidden
        {"1234567890AB", "", 10, "1234567890", false, kColumn + 10},  // the eleventh is ignored
        {"12.5+", "7", 10, "7         ", false, kColumn + 4},         // old value shown again
        {"12{Bksp}", "7", 10, "1         ", true, kColumn + 1},
        {"1{Bksp}", "7", 10, "          ", true, kColumn},             // backspaced to empty
        {"1{Bksp}{Bksp}", "7", 10, "7         ", false, kColumn},      // then the old value
        {"{Bksp}", "1.234568E+07", 10, "1.234568E+", false, kColumn},  // a longer value cut on the screen
        {"ab", "", 2, "AB", false, kColumn + 2},
    };
    for (const auto& c : cases) {
        const EditRun run = runEdit(c.keys, c.value, c.width);
        ASSERT_FALSE(run.finished) << c.keys;
        EXPECT_EQ(run.shown, c.shown) << c.keys;
        EXPECT_EQ(run.cursorVisible, c.cursorVisible) << c.keys;
        if (c.cursorVisible) {
            EXPECT_EQ(run.cursorColumn, c.cursorColumn) << c.keys;
        }
    }
}

TEST(EditField, ArmedFunctionKeysGoToTheHandler) {
    std::vector<int> served;
    auto answer = [&served](KeyEventOutcome outcome) -> FunctionKeyHandler {
        return [&served, outcome](int key, FieldEdit& field) {
            served.push_back(key);
            if (outcome == KeyEventOutcome::Restart) {
                field.column = kColumn + 11;  // the highlight moved one cell on
                field.text = "42";
            }
            return outcome;
        };
    };

    // Resume: what was typed stays and typing goes on.
    EditRun run = runEdit("12{F2}3{Enter}", "7", 10, false, answer(KeyEventOutcome::Resume), {2});
    EXPECT_EQ(run.field.text, "123");
    EXPECT_EQ(served, std::vector<int>{2});

    // Restart: what was typed is dropped; the editor works on the new place and value.
    served.clear();
    run = runEdit("12{F4}{Enter}", "7", 10, false, answer(KeyEventOutcome::Restart), {4});
    EXPECT_EQ(run.field.text, "42");
    EXPECT_EQ(run.field.column, kColumn + 11);
    EXPECT_FALSE(run.changed);
    run = runEdit("12{F4}5", "7", 10, false, answer(KeyEventOutcome::Restart), {4});
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.cursorColumn, kColumn + 11 + 1);  // typing goes on at the new place

    // Leave: the editor returns at once and changes nothing.
    run = runEdit("12{F10}{Enter}", "7", 10, false, answer(KeyEventOutcome::Leave), {10});
    EXPECT_EQ(run.end, EditEnd::Left);
    EXPECT_EQ(run.field.text, "7");
    EXPECT_FALSE(run.changed);

    // Armed, but the prompt has no handler: the key is held and nothing happens.
    run = runEdit("1{F2}2{Enter}", "7", 10, false, {}, {2});
    EXPECT_EQ(run.field.text, "12");
    EXPECT_EQ(run.field.directionKey, entry::kNoDirection);
}

}  // namespace
}  // namespace vsl::testing
