/*
 * Checks how a browser's key and pointer events become the program's keys, and how those keys
 * travel as plain integers. The first test feeds translateDomKeyDown one event per row and
 * compares the optional key it returns, where an empty one means that the event gives the program
 * no key. The other two cover the integer form: packedKey and packedMouse produce it and
 * unpackedKey turns it back into a Key. A negative number stands for no event there, so a packed
 * key must never be negative. The tests share no state, and their order does not matter.
 */
#include "frontends/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vsl {
namespace {

// Used only for failure messages. The empty case has to be tested first, since the later lines
// dereference the key.
std::string describe(const std::optional<Key>& key) {
    if (!key) return "nothing";
    if (key->isExtended()) return "scan " + std::to_string(static_cast<int>(key->scan));
    return "character " + std::to_string(key->character);
}

struct DomCase {
    const char* label;
    // The rows fill this by position: the key's place, its name, then the Alt, Ctrl and Meta
    // flags, with flags left out counting as false. Shift has no flag in the rows and shows only
    // in the name, as in "M" for Alt+Shift+M.
    DomKeyDown event;
    std::optional<Key> expected;
};

TEST(DomKeys, KeyDownGivesThePcKey) {
    // Takes an int so that control codes, letters and codes above 127 such as 0x82 can all be
    // written plainly; the cast brings them to the unsigned byte a Key is made from.
    const auto character = [](int c) { return std::optional<Key>(Key::ofCharacter(static_cast<std::uint8_t>(c))); };
    const auto scan = [](ScanCode s) { return std::optional<Key>(Key::ofScan(s)); };
    const std::optional<Key> none;
    // Place and name are given separately because they can disagree, and the rows fix which one
    // wins. With Alt the place decides: KeyQ named "a" is still AltQ. On the keypad the name
    // decides: Numpad8 is Up when named "ArrowUp" and the character 8 when named "8". Names are
    // UTF-8, so one accented letter arrives as two bytes and must come out as a single code.
    const std::vector<DomCase> cases = {
        // Control keys are characters, whatever Shift or Ctrl say.
        {"Enter", {"Enter", "Enter"}, character(13)},
        {"keypad Enter", {"NumpadEnter", "Enter"}, character(13)},
        {"Esc", {"Escape", "Escape"}, character(27)},
        {"Backspace", {"Backspace", "Backspace"}, character(8)},
        {"Tab", {"Tab", "Tab"}, character(9)},
        {"Ctrl+Enter", {"Enter", "Enter", false, true}, character(13)},
        // Extended keys.
        {"Up", {"ArrowUp", "ArrowUp"}, scan(ScanCode::Up)},
        {"Down", {"ArrowDown", "ArrowDown"}, scan(ScanCode::Down)},
        {"Left", {"ArrowLeft", "ArrowLeft"}, scan(ScanCode::Left)},
        {"Right", {"ArrowRight", "ArrowRight"}, scan(ScanCode::Right)},
        {"Home", {"Home", "Home"}, scan(ScanCode::Home)},
        {"End", {"End", "End"}, scan(ScanCode::End)},
        {"PgUp", {"PageUp", "PageUp"}, scan(ScanCode::PgUp)},
        {"PgDn", {"PageDown", "PageDown"}, scan(ScanCode::PgDn)},
        {"Ins", {"Insert", "Insert"}, scan(ScanCode::Ins)},
        {"Del", {"Delete", "Delete"}, scan(ScanCode::Del)},
        {"F1", {"F1", "F1"}, scan(ScanCode::F1)},
        {"F6", {"F6", "F6"}, scan(ScanCode::F6)},
        {"F10", {"F10", "F10"}, scan(ScanCode::F10)},
        {"Alt+F2 is F2", {"F2", "F2", true}, scan(ScanCode::F2)},
        {"F11 is the browser's", {"F11", "F11"}, none},
        {"Meta+Up is the browser's", {"ArrowUp", "ArrowUp", false, false, true}, none},
        // A virtual keyboard's keys name no place: their name is the key.
        {"Enter without a place", {"", "Enter"}, character(13)},
        {"Backspace without a place", {"", "Backspace"}, character(8)},
        // The keypad: cursor keys with Num Lock off, digits (text) with it on.
        {"keypad 8, Num Lock off", {"Numpad8", "ArrowUp"}, scan(ScanCode::Up)},
        {"keypad 3, Num Lock off", {"Numpad3", "PageDown"}, scan(ScanCode::PgDn)},
        {"keypad 0, Num Lock off", {"Numpad0", "Insert"}, scan(ScanCode::Ins)},
        {"keypad point, Num Lock off", {"NumpadDecimal", "Delete"}, scan(ScanCode::Del)},
        {"keypad 5, Num Lock off", {"Numpad5", "Clear"}, none},
        {"keypad 8, Num Lock on", {"Numpad8", "8"}, character('8')},
        {"keypad point, Num Lock on", {"NumpadDecimal", "."}, character('.')},
        // Alt + letter: the Alt scan code of the key's place, which follows the rows.
        {"Alt+A", {"KeyA", "a", true}, scan(ScanCode::AltA)},
        {"Alt+B", {"KeyB", "b", true}, scan(ScanCode::AltB)},
        {"Alt+Q", {"KeyQ", "q", true}, scan(ScanCode::AltQ)},
        {"Alt+Z", {"KeyZ", "z", true}, scan(ScanCode::AltZ)},
        {"Alt+Shift+M", {"KeyM", "M", true}, scan(ScanCode::AltM)},
        {"Alt+letter by place, not by layout", {"KeyQ", "a", true}, scan(ScanCode::AltQ)},
        {"Alt+digit is the browser's", {"Digit1", "1", true}, none},
        // Ctrl+Alt is AltGr on many layouts; Ctrl + letter stays the browser's.
        {"AltGr+Q", {"KeyQ", "@", true, true}, none},
        {"Ctrl+C", {"KeyC", "c", false, true}, none},
        {"Meta+V", {"KeyV", "v", false, false, true}, none},
        // Typed characters as they stand, the code page's letters and signs as its codes.
        {"letter", {"KeyG", "g"}, character('g')},
        {"Shift+letter", {"KeyG", "G"}, character('G')},
        {"space", {"Space", " "}, character(' ')},
        {"sign without a place", {"", "@"}, character('@')},
        {"accented letter", {"Semicolon", "\xC3\xA9"}, character(0x82)},  // é
        {"pound sign", {"Digit3", "\xC2\xA3"}, character(0x9C)},          // £
        {"no code page character", {"KeyE", "\xE2\x82\xAC"}, none},       // €
        {"a dead key types nothing", {"BracketLeft", "Dead"}, none},
        {"a lone Shift", {"ShiftLeft", "Shift"}, none},
        {"unidentified", {"", "Unidentified"}, none},
        {"empty", {"", ""}, none},
    };
    for (const auto& c : cases) {
        const std::optional<Key> got = translateDomKeyDown(c.event);
        // The optionals are compared whole, so a key where none is expected fails just like a
        // wrong key.
        EXPECT_EQ(got, c.expected) << c.label << ": got " << describe(got) << ", expected " << describe(c.expected);
    }
}

TEST(DomKeys, PackedKeysComeBackAsThemselves) {
    // The mix covers both kinds of key. 0xE1 is above 127, so it would come back wrong if the
    // packing passed it through a signed byte.
    for (const Key key : {Key::ofCharacter(13), Key::ofCharacter(0xE1), Key::ofCharacter('z'),
                          Key::ofScan(ScanCode::F10), Key::ofScan(ScanCode::AltM), Key::ofScan(ScanCode::Del)}) {
        EXPECT_GE(packedKey(key), 0);
        EXPECT_EQ(unpackedKey(packedKey(key)), key) << describe(key);
    }
}

// Horizontally a point is halved, and vertically it is multiplied by 350/960, with fractions
// dropped: 641 gives 320 and 480 gives 175.
TEST(DomKeys, PointerEventsArePackedAsTheScreenPixelUnderThem) {
    // The canvas shown at 1280 x 960: each screen pixel two points wide, 960/350 high.
    const auto at = [](int action, double x, double y) { return packedMouse(action, x, y, 1280, 960); };
    EXPECT_EQ(unpackedKey(at(2, 641, 480)), Key::ofMouse(MouseAction::Press, 320, 175));
    EXPECT_EQ(unpackedKey(at(1, 0, 0)), Key::ofMouse(MouseAction::Move, 0, 0));
    // The last fraction of a point still belongs to the last pixel: 1279.9 / 2 is 639.95, hence
    // 639, and 959.9 x 350/960 is just under 350, hence 349.
    EXPECT_EQ(unpackedKey(at(5, 1279.9, 959.9)), Key::ofMouse(MouseAction::WheelDown, 639, 349));
    EXPECT_EQ(at(2, -1, 10), -1) << "a press outside the screen is none";
    // The height itself is already outside: 960 would give row 350, one past the last row, 349.
    EXPECT_EQ(at(1, 10, 960), -1);
    // Each coordinate is clamped by itself, 2000 to column 639 and -50 to row 0. Dropping the
    // event would leave a press already delivered without its release.
    EXPECT_EQ(unpackedKey(at(3, 2000, -50)), Key::ofMouse(MouseAction::Release, 639, 0))
        << "a release is kept, at the edge";
    // Action numbers that name no mouse action are refused even when the point is on the screen.
    EXPECT_EQ(at(0, 10, 10), -1);
    EXPECT_EQ(at(9, 10, 10), -1);
    // A canvas without width has no scale, so it must be refused before any division by that
    // width.
    EXPECT_EQ(packedMouse(2, 10, 10, 0, 960), -1);
    // No key packs as a mouse event.
    EXPECT_LT(packedKey(Key::ofScan(ScanCode::Del)), 1 << 24);
}
}  // namespace
}  // namespace vsl
