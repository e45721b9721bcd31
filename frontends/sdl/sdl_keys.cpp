/*
 * Turns one SDL key-down into at most one PC key. translateKeyDown tries control characters, the
 * extended keys, the keypad, Alt letters and Ctrl letters in that order, and the first match wins.
 * A key that matches none leaves the result's key empty, so a character it types has to arrive as
 * SDL text. Nothing is remembered between calls.
 */
#include "frontends/sdl/sdl_keys.h"

#include <array>

namespace vsl {
namespace {

struct KeycodeScan {
    SDL_Keycode keycode;
    ScanCode scan;
};

constexpr std::array<KeycodeScan, 20> kExtendedKeys = {{
    {SDLK_F1, ScanCode::F1},      {SDLK_F2, ScanCode::F2},       {SDLK_F3, ScanCode::F3},
    {SDLK_F4, ScanCode::F4},      {SDLK_F5, ScanCode::F5},       {SDLK_F6, ScanCode::F6},
    {SDLK_F7, ScanCode::F7},      {SDLK_F8, ScanCode::F8},       {SDLK_F9, ScanCode::F9},
    {SDLK_F10, ScanCode::F10},    {SDLK_UP, ScanCode::Up},       {SDLK_DOWN, ScanCode::Down},
    {SDLK_LEFT, ScanCode::Left},  {SDLK_RIGHT, ScanCode::Right}, {SDLK_HOME, ScanCode::Home},
    {SDLK_END, ScanCode::End},    {SDLK_PAGEUP, ScanCode::PgUp}, {SDLK_PAGEDOWN, ScanCode::PgDn},
    {SDLK_INSERT, ScanCode::Ins}, {SDLK_DELETE, ScanCode::Del},
}};

// With Num Lock off the keypad is the PC's second set of cursor keys; with it on the
// digits arrive as text.
constexpr std::array<KeycodeScan, 10> kKeypadKeys = {{
    {SDLK_KP_7, ScanCode::Home},
    {SDLK_KP_8, ScanCode::Up},
    {SDLK_KP_9, ScanCode::PgUp},
    {SDLK_KP_4, ScanCode::Left},
    {SDLK_KP_6, ScanCode::Right},
    {SDLK_KP_1, ScanCode::End},
    {SDLK_KP_2, ScanCode::Down},
    {SDLK_KP_3, ScanCode::PgDn},
    {SDLK_KP_0, ScanCode::Ins},
    {SDLK_KP_PERIOD, ScanCode::Del},
}};

// Searches from the front, so the tables need no sorted order.
std::optional<ScanCode> findScan(const auto& table, SDL_Keycode keycode) {
    for (const auto& entry : table)
        if (entry.keycode == keycode) return entry.scan;
    return std::nullopt;
}

std::optional<std::uint8_t> controlCharacter(SDL_Keycode keycode) {
    switch (keycode) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return kEnter;
        case SDLK_ESCAPE: return kEsc;
        case SDLK_BACKSPACE: return kBackspace;
        case SDLK_TAB: return kTab;
        default: return std::nullopt;
    }
}

// SDL names letter keys by their lowercase ASCII codes whether or not Shift is held, so one range
// is enough.
bool isLetter(SDL_Keycode keycode) { return keycode >= SDLK_a && keycode <= SDLK_z; }

}  // namespace

KeyDownTranslation translateKeyDown(SDL_Keycode keycode, Uint16 modifiers) {
    // Only the left Alt is the PC's Alt: on most layouts the right one is AltGr and types
    // characters that must keep arriving as text.
    const bool alt = (modifiers & KMOD_LALT) != 0;
    const bool control = (modifiers & KMOD_CTRL) != 0;

    KeyDownTranslation result;
    // Set for every key held with left Alt, even one no branch below matches, so Alt + 5 gives
    // neither a key nor text.
    result.suppressText = alt;
    if (const auto c = controlCharacter(keycode)) {
        result.key = Key::ofCharacter(*c);
    } else if (const auto scan = findScan(kExtendedKeys, keycode)) {
        result.key = Key::ofScan(*scan);
    } else if (const auto keypad = findScan(kKeypadKeys, keycode); keypad && (modifiers & KMOD_NUM) == 0) {
        result.key = Key::ofScan(*keypad);
    } else if (alt && isLetter(keycode)) {
        // Tested before Ctrl, so left Alt + Ctrl + a letter counts as Alt.
        result.key = Key::ofScan(altLetterScan(static_cast<char>(keycode)));
    } else if (control && isLetter(keycode)) {
        // Ctrl+A gives 97 - 97 + 1 = 1 and Ctrl+Z gives 26, the ASCII control codes.
        result.key = Key::ofCharacter(static_cast<std::uint8_t>(keycode - SDLK_a + 1));
        result.suppressText = true;
    }
    return result;
}

}  // namespace vsl
