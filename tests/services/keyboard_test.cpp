/*
 * Checks how keys travel from the frontend through the machine to its waiting and polling calls.
 * pressKey and typeAhead make a key available at once, whereas keys scripted with type or key come
 * out only when the machine waits for them. Time is the frontend's own clock, which waits move
 * forward, so the tests can compare times exactly. The last tests cover armed function keys, key
 * texts, the beep count and mouse events, which are delivered only while a MouseWanted exists.
 */
#include <gtest/gtest.h>

#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

using testing::FakeFrontend;

TEST(KeyboardWaits, WaitKeyForTakesAWaitingKeyAtOnce) {
    FakeFrontend frontend;
    Machine machine(frontend);
    machine.pressKey(Key::ofCharacter('x'));
    const auto key = machine.waitKeyFor(3);
    // Ends the test when no key came, because the next line dereferences the optional.
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->is(std::uint8_t{'x'}));
    EXPECT_EQ(frontend.now(), 0);
    // Not even a wait of zero length may reach the frontend when a key is already there.
    EXPECT_EQ(frontend.waits(), 0);
    EXPECT_FALSE(machine.pollKey().has_value());  // the key is gone
}

TEST(KeyboardWaits, WaitKeyForEndsAtTheKeyOrTheDeadline) {
    // The deadline itself still counts: with a wait of 3, a key at 3.0 is taken, while one at 5.0
    // leaves the clock at 3.
    const struct {
        const char* label;
        double keyArrives;
        bool gotKey;
        double clockAfter;
    } cases[] = {
        {"key before the deadline", 1.0, true, 1.0},
        {"key exactly at the deadline", 3.0, true, 3.0},
        {"key after the deadline", 5.0, false, 3.0},
    };
    for (const auto& c : cases) {
        FakeFrontend frontend;
        frontend.key(Key::ofCharacter('k'), c.keyArrives);
        Machine machine(frontend);
        const auto key = machine.waitKeyFor(3);
        EXPECT_EQ(key.has_value(), c.gotKey) << c.label;
        EXPECT_EQ(frontend.now(), c.clockAfter) << c.label;
        // A timeout must not consume the scripted key. The clock goes on from 3 to 5 when the next
        // wait takes it.
        if (!c.gotKey) {
            // The late key is still coming; a following wait gets it at its time.
            EXPECT_TRUE(machine.waitKey().is(std::uint8_t{'k'})) << c.label;
            EXPECT_EQ(frontend.now(), c.keyArrives) << c.label;
        }
    }
}

TEST(KeyboardWaits, PauseLeavesKeysInTheBuffer) {
    FakeFrontend frontend;
    frontend.type("s");
    Machine machine(frontend);
    // 'p' now waits in the machine while 's' is still in the script. The pause must touch neither,
    // and the later waits serve the waiting key first.
    machine.pressKey(Key::ofCharacter('p'));
    machine.pause(3);
    EXPECT_EQ(frontend.now(), 3);
    EXPECT_EQ(frontend.keysLeft(), 1u);  // a pause releases nothing from the script
    EXPECT_TRUE(machine.waitKey().is(std::uint8_t{'p'}));
    EXPECT_TRUE(machine.waitKey().is(std::uint8_t{'s'}));
}

TEST(KeyboardWaits, PollNeverWaitsAndTakesOnlyTypedAheadKeys) {
    FakeFrontend frontend;
    // A scripted key needs a wait to be released, so the poll below finds nothing and the script
    // still holds its one key.
    frontend.type("a");
    Machine machine(frontend);
    EXPECT_FALSE(machine.pollKey().has_value());
    EXPECT_EQ(frontend.keysLeft(), 1u);
    frontend.typeAhead(Key::ofCharacter(kEsc));
    const auto key = machine.pollKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->is(kEsc));
    EXPECT_EQ(frontend.now(), 0);
    EXPECT_EQ(frontend.waits(), 0);
}

TEST(KeyboardWaits, WaitKeyEndsTheRunWhenTheScriptIsUsedUp) {
    FakeFrontend frontend;
    Machine machine(frontend);
    // With no key left a plain wait could never return, so it leaves by an exception.
    EXPECT_THROW(machine.waitKey(), RunEnded);
}

TEST(FunctionKeys, ArmedKeysComeOutAsEvents) {
    FakeFrontend frontend;
    // The calls below take these keys in this order, so adding a key here shifts every later
    // expectation.
    frontend.key(ScanCode::F10).key(ScanCode::F9).key(ScanCode::F10).key(ScanCode::Up).key(ScanCode::F1);
    Machine machine(frontend);
    // The braces list single key numbers and not a range: 9 stays unarmed between 1 and 10.
    machine.setFunctionKeysArmed({1, 10}, true);
    EXPECT_TRUE(machine.functionKeyArmed(10));
    EXPECT_FALSE(machine.functionKeyArmed(9));
    EXPECT_FALSE(machine.functionKeyArmed(11));

    const Key f10 = machine.waitKey();
    EXPECT_TRUE(f10.is(ScanCode::F10));
    EXPECT_TRUE(f10.functionKeyEvent);
    EXPECT_FALSE(machine.waitKey().functionKeyEvent);  // F9 is not armed
    // Disarms F10 alone. F1 stays armed, as the wait further down shows.
    machine.setFunctionKeyArmed(10, false);
    EXPECT_FALSE(machine.waitKey().functionKeyEvent);
    EXPECT_FALSE(machine.waitKey().functionKeyEvent);  // not a function key
    const auto f1 = machine.waitKeyFor(1);
    ASSERT_TRUE(f1.has_value());
    EXPECT_TRUE(f1->functionKeyEvent);

    // The event mark must not depend on the call used: waitKey, waitKeyFor and pollKey all set it
    // for an armed key.
    frontend.typeAhead(Key::ofScan(ScanCode::F1));
    EXPECT_TRUE(machine.pollKey()->functionKeyEvent);
}

TEST(Keys, TextUpperCaseAndAltLetters) {
    // The text starts with a zero byte, so the length is given; built from the pointer alone, the
    // string would end before it.
    EXPECT_EQ(Key::ofScan(ScanCode::F10).text(), std::string("\0\x44", 2));
    EXPECT_EQ(Key::ofCharacter('g').upper().text(), "G");
    EXPECT_EQ(functionKeyNumber(Key::ofScan(ScanCode::F10)), 10);
    // Zero stands for a key that is not a function key.
    EXPECT_EQ(functionKeyNumber(Key::ofScan(ScanCode::Up)), 0);
    const struct {
        char letter;
        ScanCode scan;
    } cases[] = {{'A', ScanCode::AltA}, {'b', ScanCode::AltB}, {'M', ScanCode::AltM}, {'Q', ScanCode::AltQ},
                 {'z', ScanCode::AltZ}, {'1', ScanCode::None}, {'[', ScanCode::None}};
    // Letters of either case work. '[' follows 'Z' directly in ASCII, so it catches a range check
    // that reaches one too far.
    for (const auto& c : cases) EXPECT_EQ(altLetterScan(c.letter), c.scan) << c.letter;
}

TEST(Sound, BeepsAreCounted) {
    FakeFrontend frontend;
    Machine machine(frontend);
    machine.beep();
    machine.beep();
    EXPECT_EQ(machine.beepCount(), 2);
}

TEST(KeyboardWaits, MouseEventsReachOnlyAScreenThatWantsThem) {
    FakeFrontend frontend;
    Machine machine(frontend);
    const Key press = Key::ofMouse(MouseAction::Press, 100, 50);
    machine.pressKey(press);
    machine.pressKey(Key::ofCharacter('a'));
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('a')) << "dropped: nobody asked for the mouse";
    {
        // Mouse events count as wanted until the closing brace, after which the machine reports
        // that nobody wants them.
        MouseWanted wanted(machine);
        machine.pressKey(Key::ofMouse(MouseAction::Move, 1, 1));
        machine.pressKey(Key::ofMouse(MouseAction::Move, 2, 2));
        machine.pressKey(press);
        // A run of moves comes out as where it ended.
        EXPECT_EQ(machine.waitKey(), Key::ofMouse(MouseAction::Move, 2, 2));
        // Only the moves were merged; the press behind them is still delivered as an event of its
        // own.
        EXPECT_EQ(machine.waitKeyFor(1), press);
        // A poll (the Esc check of a drawing) never takes one, and it is gone.
        machine.pressKey(press);
        machine.pressKey(Key::ofCharacter('b'));
        EXPECT_EQ(machine.pollKey(), Key::ofCharacter('b'));
    }
    EXPECT_FALSE(machine.mouseWanted());
}
}  // namespace
}  // namespace vsl
