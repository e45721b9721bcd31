/*
 * Checks the message helpers by reading back what they leave on the text screen and in the key
 * queue. Boxes are located by the double-line corners of code page 437, and the waits are timed by
 * the frontend's clock.
 */
#include "chart/core/messages.h"

#include <gtest/gtest.h>

#include "tests/support/fake_frontend.h"

namespace vsl::chart {
namespace {

TEST(ShowTextBox, CentresEachLineOrTheBlock) {
    for (const bool centred : {true, false}) {
        testing::FakeFrontend frontend;
        Machine machine(frontend);
        machine.setTextMode();
        constexpr std::string_view lines[] = {"abc", "abcdefg"};
        showTextBox(machine, lines, centred ? BoxLines::EachCentred : BoxLines::Block);
        // Two lines of 3 and 7: frame from row 10 to 15, column 33 to 47, lines on rows 12 and 13.
        EXPECT_EQ(machine.characterAt(10, 33), 201);
        EXPECT_EQ(machine.characterAt(10, 47), 187);
        EXPECT_EQ(machine.characterAt(15, 33), 200);
        int shortColumn = 0, longColumn = 0;
        // Both lines begin with 'a', so the first hit is the line's start; 0 means not found yet.
        // Centring puts the shorter line (7 - 3) / 2 = 2 columns further right.
        for (int c = 34; c <= 46; ++c) {
            if (!shortColumn && machine.characterAt(12, c) == 'a') shortColumn = c;
            if (!longColumn && machine.characterAt(13, c) == 'a') longColumn = c;
        }
        EXPECT_EQ(shortColumn - longColumn, centred ? 2 : 0) << (centred ? "centred" : "block");
    }
}

TEST(ShowTextBox, SetupAndThinkingBoxesLandWhereTheScreensExpect) {
    testing::FakeFrontend frontend;
    Machine machine(frontend);
    machine.setTextMode();
    // The text is 40 characters long and the frame adds 4 columns on each side, so it spans
    // columns 16 to 63 with the T at 16 + 4 = 20.
    constexpr std::string_view lines[] = {"Thinking about the data.  Please wait..."};
    showTextBox(machine, lines);
    EXPECT_EQ(machine.characterAt(10, 16), 201);
    EXPECT_EQ(machine.characterAt(10, 63), 187);
    EXPECT_EQ(machine.characterAt(14, 63), 188);
    EXPECT_EQ(machine.characterAt(12, 20), 'T');
    EXPECT_EQ(machine.characterAt(12, 19), ' ');
}

TEST(Waits, TimeoutConsumesAWaitingKeyAndThePauseKeepsIt) {
    testing::FakeFrontend frontend;
    frontend.type("ab");
    Machine machine(frontend);
    machine.pressKey(Key::ofCharacter('k'));
    waitKeyOrTimeout(machine, 3);
    EXPECT_DOUBLE_EQ(frontend.now(), 0.0) << "returns at once for a waiting key";
    EXPECT_EQ(waitForKey(machine), Key::ofCharacter('A')) << "the waiting key is gone; letters upper-cased";
    // Pressed before the pause, z must neither cut the three seconds short nor be swallowed by
    // them.
    machine.pressKey(Key::ofCharacter('z'));
    pauseThreeSeconds(machine);
    EXPECT_DOUBLE_EQ(frontend.now(), 3.0);
    EXPECT_EQ(waitForKey(machine), Key::ofCharacter('Z'));
}

}  // namespace
}  // namespace vsl::chart
