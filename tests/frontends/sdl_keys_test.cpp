/*
 * Checks translateKeyDown, which turns an SDL key press into a key and a flag telling whether the
 * text that may follow is to be dropped. A press can give a key at once, as Enter, the arrows and
 * the function keys do, or give none and leave the character to the text event. The two results
 * are independent, so each row states both. The function takes plain values, so no window or event
 * queue is needed. Without SDL in the build nothing here is compiled.
 */
#if VSL_HAVE_SDL

#include "frontends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace vsl {
namespace {

// Used only for failure messages. The unnamed namespace keeps it from clashing with a function of
// the same name in another test.
std::string describe(const std::optional<Key>& key) {
    if (!key) return "nothing";
    if (key->isExtended()) return "scan " + std::to_string(static_cast<int>(key->scan));
    return "character " + std::to_string(key->character);
}

struct KeyDownCase {
    const char* label;
    SDL_Keycode keycode;
    // A mask of SDL's modifier bits. Left and right keys have bits of their own, and Num Lock and
    // Caps Lock appear here as well.
    Uint16 modifiers;
    std::optional<Key> expected;
    // True when a text event following this press must be ignored; otherwise one press could count
    // as two keys.
    bool suppressText;
};

TEST(SdlKeys, KeyDownGivesThePcKey) {
    const auto character = [](int c) { return std::optional<Key>(Key::ofCharacter(static_cast<std::uint8_t>(c))); };
    const auto scan = [](ScanCode s) { return std::optional<Key>(Key::ofScan(s)); };
    const std::optional<Key> none;
    // An empty key with a false flag means that the character is left to the text event, as for
    // keypad 8 with Num Lock on. An empty key with a true flag, as for Alt+digit, means that the
    // press yields nothing at all. Ctrl with a letter gives the letter's place in the alphabet, so
    // C is 3 and Z is 26, with Caps Lock making no difference. Left Alt comes before Ctrl:
    // Ctrl+Alt+X is AltX, not 24. Right Alt must not be treated as left Alt, or the characters
    // typed with AltGr would be lost.
    const std::vector<KeyDownCase> cases = {
        // Control keys are characters; none of them comes as text.
        {"Enter", SDLK_RETURN, KMOD_NONE, character(13), false},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, character(13), false},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, character(27), false},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, character(8), false},
        {"Tab", SDLK_TAB, KMOD_NONE, character(9), false},
        {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, character(9), false},
        // Extended keys, whatever Shift or Num Lock say.
        {"Up", SDLK_UP, KMOD_NONE, scan(ScanCode::Up), false},
        {"Down", SDLK_DOWN, KMOD_NUM, scan(ScanCode::Down), false},
        {"Left", SDLK_LEFT, KMOD_NONE, scan(ScanCode::Left), false},
        {"Shift+Right", SDLK_RIGHT, KMOD_RSHIFT, scan(ScanCode::Right), false},
        {"Home", SDLK_HOME, KMOD_NONE, scan(ScanCode::Home), false},
        {"End", SDLK_END, KMOD_NONE, scan(ScanCode::End), false},
        {"PgUp", SDLK_PAGEUP, KMOD_NONE, scan(ScanCode::PgUp), false},
        {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, scan(ScanCode::PgDn), false},
        {"Ins", SDLK_INSERT, KMOD_NONE, scan(ScanCode::Ins), false},
        {"Del", SDLK_DELETE, KMOD_NONE, scan(ScanCode::Del), false},
        {"F1", SDLK_F1, KMOD_NONE, scan(ScanCode::F1), false},
        {"F6", SDLK_F6, KMOD_NONE, scan(ScanCode::F6), false},
        {"F10", SDLK_F10, KMOD_NONE, scan(ScanCode::F10), false},
        {"F11 has no PC key", SDLK_F11, KMOD_NONE, none, false},
        // The keypad is a second set of cursor keys with Num Lock off, digits (text) with it on.
        {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, scan(ScanCode::Up), false},
        {"keypad 3, Num Lock off", SDLK_KP_3, KMOD_NONE, scan(ScanCode::PgDn), false},
        {"keypad 0, Num Lock off", SDLK_KP_0, KMOD_NONE, scan(ScanCode::Ins), false},
        {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, scan(ScanCode::Del), false},
        {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, none, false},
        {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM, none, false},
        // Left Alt + letter: the Alt scan codes, which follow the keyboard's rows.
        {"Alt+A", SDLK_a, KMOD_LALT, scan(ScanCode::AltA), true},
        {"Alt+B", SDLK_b, KMOD_LALT, scan(ScanCode::AltB), true},
        {"Alt+Q", SDLK_q, KMOD_LALT, scan(ScanCode::AltQ), true},
        {"Alt+Z", SDLK_z, KMOD_LALT, scan(ScanCode::AltZ), true},
        {"Alt+Shift+M", SDLK_m, KMOD_LALT | KMOD_LSHIFT, scan(ScanCode::AltM), true},
        {"Alt+digit types nothing", SDLK_1, KMOD_LALT, none, true},
        {"Alt+F2 is F2", SDLK_F2, KMOD_LALT, scan(ScanCode::F2), true},
        // Right Alt is AltGr on most layouts: its text ("@" on AltGr+Q) must come through.
        {"AltGr+Q", SDLK_q, KMOD_RALT, none, false},
        // Ctrl + letter: the control characters 1-26.
        {"Ctrl+A", SDLK_a, KMOD_LCTRL, character(1), true},
        {"Ctrl+C", SDLK_c, KMOD_RCTRL, character(3), true},
        {"Ctrl+Z", SDLK_z, KMOD_LCTRL | KMOD_CAPS, character(26), true},
        {"Ctrl+Alt+X is Alt+X", SDLK_x, KMOD_LCTRL | KMOD_LALT, scan(ScanCode::AltX), true},
        // Printable keys come as text.
        {"letter", SDLK_g, KMOD_NONE, none, false},
        {"Shift+letter", SDLK_g, KMOD_LSHIFT, none, false},
        {"space", SDLK_SPACE, KMOD_NONE, none, false},
        {"keypad minus", SDLK_KP_MINUS, KMOD_NONE, none, false},
    };
    for (const auto& c : cases) {
        const KeyDownTranslation got = translateKeyDown(c.keycode, c.modifiers);
        // The optionals are compared whole, so an unexpected key fails as well as a missing one.
        EXPECT_EQ(got.key, c.expected) << c.label << ": got " << describe(got.key) << ", expected "
                                       << describe(c.expected);
        // Checked apart from the key, because a row can have the right key and still let its text
        // through as a second one.
        EXPECT_EQ(got.suppressText, c.suppressText) << c.label;
    }
}

}  // namespace
}  // namespace vsl

#endif  // VSL_HAVE_SDL
