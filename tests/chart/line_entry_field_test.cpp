/*
 * Drives lineEntryField with scripted keys on a fake frontend and looks at what it leaves behind.
 * Each case queues its keys, runs the field at row 2, column 27, and then checks the returned
 * LineEntry, the text passed in by reference, and the screen cells. A last test stops the field
 * halfway, by letting the script run out, to see the cursor while typing is still going on.
 */
#include "chart/core/line_entry_field.h"

#include <gtest/gtest.h>

#include "tests/support/fake_frontend.h"

namespace vsl::chart {
namespace {

// The field at row 2, column 27, as the moving average of volume uses it.
struct Field {
    // Declared before machine, which is built on it; members are initialised in this order.
    vsl::testing::FakeFrontend frontend;
    Machine machine{frontend};
    Field() {
        machine.setTextMode();
        // Printing three characters from column 25 puts the 3 in column 27, the field's first
        // cell. That is why the cases that start with an empty text and only press Up or PgDn
        // still show a 3.
        machine.locate(2, 25);
        machine.print("  3");
    }
    std::string shown(int width) const {
        std::string text;
        for (int c = 27; c < 27 + width; ++c) text += static_cast<char>(machine.characterAt(2, c));
        return text;
    }
};

struct EditCase {
    const char* label;
    std::vector<Key> keys;
    std::string start;  // the value that stays when nothing is typed
    int width;
    std::string text;   // afterwards
    std::string shown;  // the field's cells afterwards
    // In the order escaped, directionKey, changed.
    LineEntry expected;
};

Key ch(char c) { return Key::ofCharacter(static_cast<std::uint8_t>(c)); }
Key scan(ScanCode s) { return Key::ofScan(s); }

TEST(LineEntryField, KeySequences) {
    const Key enter = ch(static_cast<char>(kEnter)), esc = ch(static_cast<char>(kEsc));
    const Key back = ch(static_cast<char>(kBackspace));
    // changed tells whether typed text is left at the end, not whether a key was pressed: 9
    // followed by two Backspaces brings back the 3 and reports false.
    const EditCase cases[] = {
        {"typed digits replace the text", {ch('1'), ch('2'), enter}, "3", 3, "12", "12 ", {false, 0, true}},
        {"nothing typed keeps the text", {enter}, "3", 3, "3", "3  ", {false, 0, false}},
        {"a fifth character in a width of 4 is dropped",
         {ch('a'), ch('b'), ch('c'), ch('d'), ch('e'), enter},
         "",
         4,
         "ABCD",
         "ABCD",
         {false, 0, true}},
        {"a space is not taken", {ch('1'), ch(' '), ch('2'), enter}, "", 4, "12", "12  ", {false, 0, true}},
        {"Backspace drops the last character", {ch('4'), ch('5'), back, enter}, "", 3, "4", "4  ", {false, 0, true}},
        {"Backspace on an empty field shows the text again",
         {ch('9'), back, back, enter},
         "3",
         3,
         "3",
         "3  ",
         {false, 0, false}},
        {"+ throws away what was typed", {ch('7'), ch('8'), ch('+'), enter}, "3", 3, "3", "3  ", {false, 0, false}},
        {"+ and typing again", {ch('7'), ch('+'), ch('5'), enter}, "", 3, "5", "5  ", {false, 0, true}},
        {"Esc is reported, and the typed text is kept", {ch('6'), esc}, "", 3, "6", "6  ", {true, 0, true}},
        {"Down keeps what was typed and reports 2",
         {ch('2'), ch('0'), scan(ScanCode::Down)},
         "",
         3,
         "20",
         "20 ",
         {false, 2, true}},
        {"Up 1", {scan(ScanCode::Up)}, "", 3, "", "3  ", {false, 1, false}},
        {"PgDn 8", {scan(ScanCode::PgDn)}, "", 3, "", "3  ", {false, 8, false}},
        {"another extended key stops with 0", {ch('1'), scan(ScanCode::F4)}, "", 3, "1", "1  ", {false, 0, true}},
        {"letters are upper-cased, codes above 127 accepted",
         {ch('x'), Key::ofCharacter(177), enter},
         "",
         3,
         std::string("X") + static_cast<char>(177),
         std::string("X") + static_cast<char>(177) + " ",
         {false, 0, true}},
    };
    for (const EditCase& c : cases) {
        // A new field for each case, so that no cells or unread keys carry over.
        Field field;
        for (const Key& key : c.keys) field.frontend.key(key);
        std::string text = c.start;
        const LineEntry entry = lineEntryField(field.machine, 2, 27, c.width, text);
        EXPECT_EQ(entry.escaped, c.expected.escaped) << c.label;
        EXPECT_EQ(entry.directionKey, c.expected.directionKey) << c.label;
        EXPECT_EQ(entry.changed, c.expected.changed) << c.label;
        EXPECT_EQ(text, c.text) << c.label;
        EXPECT_EQ(field.shown(c.width), c.shown) << c.label;
        EXPECT_FALSE(field.machine.display().cursorVisible()) << c.label;
        // Keys left over would mean that the field stopped too early; reading past the last one
        // ends the run with RunEnded.
        EXPECT_EQ(field.frontend.keysLeft(), 0u) << c.label;
    }
}

TEST(LineEntryField, CursorFollowsTheTypedText) {
    Field field;
    field.frontend.type("12");
    field.frontend.key(ch(static_cast<char>(kBackspace)));
    std::string text;
    // Each step is seen at the next wait: the script ends the run after the last key.
    EXPECT_THROW(lineEntryField(field.machine, 2, 27, 3, text), RunEnded);
    // Two characters typed and one taken back leave one, so the cursor stands at 27 + 1.
    EXPECT_EQ(field.machine.cursorColumn(), 28) << "after one character";
    EXPECT_TRUE(field.machine.display().cursorVisible());
}

}  // namespace
}  // namespace vsl::chart
