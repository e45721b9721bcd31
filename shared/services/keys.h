// Keys as the PC's keyboard delivers them: one character, or a zero byte followed by
// a scan code for an extended key (arrows, function keys, Alt combinations).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vsl {

enum class ScanCode : std::uint8_t {
    None = 0x00,
    AltQ = 0x10,
    AltW = 0x11,
    AltE = 0x12,
    AltR = 0x13,
    AltT = 0x14,
    AltY = 0x15,
    AltU = 0x16,
    AltI = 0x17,
    AltO = 0x18,
    AltP = 0x19,
    AltA = 0x1E,
    AltS = 0x1F,
    AltD = 0x20,
    AltF = 0x21,
    AltG = 0x22,
    AltH = 0x23,
    AltJ = 0x24,
    AltK = 0x25,
    AltL = 0x26,
    AltZ = 0x2C,
    AltX = 0x2D,
    AltC = 0x2E,
    AltV = 0x2F,
    AltB = 0x30,
    AltN = 0x31,
    AltM = 0x32,
    F1 = 0x3B,
    F2 = 0x3C,
    F3 = 0x3D,
    F4 = 0x3E,
    F5 = 0x3F,
    F6 = 0x40,
    F7 = 0x41,
    F8 = 0x42,
    F9 = 0x43,
    F10 = 0x44,
    Home = 0x47,
    Up = 0x48,
    PgUp = 0x49,
    Left = 0x4B,
    Right = 0x4D,
    End = 0x4F,
    Down = 0x50,
    PgDn = 0x51,
    Ins = 0x52,
    Del = 0x53,
};

// Character codes the programs compare keys with.
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;

// What the mouse did, at a pixel of the 640 x 350 screen (the text cell of it: row
// y / 14 + 1, column x / 8 + 1). Only the main button counts; the wheel turns in steps.
enum class MouseAction : std::uint8_t { None, Move, Press, Release, WheelUp, WheelDown };

struct MouseEvent {
    MouseAction action = MouseAction::None;
    std::int16_t x = 0;
    std::int16_t y = 0;
    int row() const { return y / 14 + 1; }
    int column() const { return x / 8 + 1; }
    bool operator==(const MouseEvent&) const = default;
};

struct Key {
    std::uint8_t character = 0;      // 0 for an extended key
    ScanCode scan = ScanCode::None;  // meaningful only when character == 0
    bool functionKeyEvent = false;   // an armed function key, taken by a wait (see Machine)
    // A mouse event travels in the keyboard buffer in the order it happened; it is no key
    // (character 0, no scan code) and reaches only a program that asked for the mouse.
    MouseEvent mouse{};

    static constexpr Key ofCharacter(std::uint8_t c) { return Key{c, ScanCode::None, false, {}}; }
    static constexpr Key ofScan(ScanCode s) { return Key{0, s, false, {}}; }
    static constexpr Key ofMouse(MouseAction action, int x, int y) {
        return Key{0, ScanCode::None, false,
                   MouseEvent{action, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}};
    }
    bool isMouse() const { return mouse.action != MouseAction::None; }

    bool isExtended() const { return character == 0 && scan != ScanCode::None; }
    bool is(ScanCode s) const { return isExtended() && scan == s; }
    bool is(std::uint8_t c) const { return !isExtended() && character == c; }
    // The key as the programs hold it: one character, or "\0" + scan code.
    std::string text() const {
        if (isExtended()) return std::string{'\0', static_cast<char>(scan)};
        return std::string(1, static_cast<char>(character));
    }
    // Letters upper-cased, as every command compares them.
    Key upper() const {
        Key k = *this;
        if (!isExtended() && character >= 'a' && character <= 'z') k.character -= 32;
        return k;
    }
    bool operator==(const Key& o) const { return character == o.character && scan == o.scan && mouse == o.mouse; }
};

// Function key number 1..10 of an extended key, or 0.
inline int functionKeyNumber(const Key& k) {
    if (!k.isExtended()) return 0;
    auto s = static_cast<int>(k.scan);
    return (s >= 0x3B && s <= 0x44) ? s - 0x3B + 1 : 0;
}

// Scan code of Alt + letter ('A'..'Z'), or None.
ScanCode altLetterScan(char letter);

// The keys of typed text (UTF-8), as a window or a browser delivers it: code points
// 32-126 as they stand, the accented letters and signs of code page 437 as their codes;
// anything else types nothing, and a broken sequence is skipped.
std::vector<Key> keysOfTypedText(std::string_view utf8);

}  // namespace vsl
