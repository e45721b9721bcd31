#include "frontends/web/dom_keys.h"

#include <algorithm>

#include "shared/services/display.h"

#include <array>

namespace vsl {
namespace {

struct CodeKey {
    std::string_view code;
    Key key;
};

Key character(std::uint8_t c) { return Key::ofCharacter(c); }
Key scan(ScanCode s) { return Key::ofScan(s); }

// The keys a PC has that type no text, by the browser's name of their place. A key
// name is the same word, so a keydown without a place (a virtual keyboard's) is found too.
const std::array<CodeKey, 25> kNamedKeys = {{
    {"Enter", character(kEnter)},
    {"NumpadEnter", character(kEnter)},
    {"Escape", character(kEsc)},
    {"Backspace", character(kBackspace)},
    {"Tab", character(kTab)},
    {"ArrowUp", scan(ScanCode::Up)},
    {"ArrowDown", scan(ScanCode::Down)},
    {"ArrowLeft", scan(ScanCode::Left)},
    {"ArrowRight", scan(ScanCode::Right)},
    {"Home", scan(ScanCode::Home)},
    {"End", scan(ScanCode::End)},
    {"PageUp", scan(ScanCode::PgUp)},
    {"PageDown", scan(ScanCode::PgDn)},
    {"Insert", scan(ScanCode::Ins)},
    {"Delete", scan(ScanCode::Del)},
    {"F1", scan(ScanCode::F1)},
    {"F2", scan(ScanCode::F2)},
    {"F3", scan(ScanCode::F3)},
    {"F4", scan(ScanCode::F4)},
    {"F5", scan(ScanCode::F5)},
    {"F6", scan(ScanCode::F6)},
    {"F7", scan(ScanCode::F7)},
    {"F8", scan(ScanCode::F8)},
    {"F9", scan(ScanCode::F9)},
    {"F10", scan(ScanCode::F10)},
}};

// With Num Lock off the keypad is the PC's second set of cursor keys; with it on the
// digits are typed text.
const std::array<CodeKey, 10> kKeypadKeys = {{
    {"Numpad7", scan(ScanCode::Home)},
    {"Numpad8", scan(ScanCode::Up)},
    {"Numpad9", scan(ScanCode::PgUp)},
    {"Numpad4", scan(ScanCode::Left)},
    {"Numpad6", scan(ScanCode::Right)},
    {"Numpad1", scan(ScanCode::End)},
    {"Numpad2", scan(ScanCode::Down)},
    {"Numpad3", scan(ScanCode::PgDn)},
    {"Numpad0", scan(ScanCode::Ins)},
    {"NumpadDecimal", scan(ScanCode::Del)},
}};

std::optional<Key> find(const auto& table, std::string_view code) {
    for (const CodeKey& entry : table)
        if (entry.code == code) return entry.key;
    return std::nullopt;
}

// One code point of UTF-8: the key types that character (a longer key is a name).
bool isOneCharacter(std::string_view key) {
    if (key.empty() || key.size() > 4) return false;
    for (std::size_t i = 1; i < key.size(); ++i)
        if ((static_cast<unsigned char>(key[i]) & 0xC0) != 0x80) return false;
    return true;
}

// The letter of a letter key's place ("KeyQ"), or 0.
char placeLetter(std::string_view code) {
    if (code.size() != 4 || code.substr(0, 3) != "Key" || code[3] < 'A' || code[3] > 'Z') return 0;
    return code[3];
}

}  // namespace

std::optional<Key> translateDomKeyDown(const DomKeyDown& event) {
    // Alt + letter is the PC's Alt scan code of the key in that place, whatever the
    // layout types there; Ctrl+Alt is AltGr on many layouts and types text.
    if (const char letter = placeLetter(event.code); letter != 0 && event.alt && !event.control)
        return Key::ofScan(altLetterScan(letter));
    if (!event.meta) {
        if (const auto named = find(kNamedKeys, event.code.empty() ? event.key : event.code)) return named;
        if (!isOneCharacter(event.key))
            if (const auto keypad = find(kKeypadKeys, event.code)) return keypad;
    }
    if (event.alt || event.control || event.meta || !isOneCharacter(event.key)) return std::nullopt;
    const std::vector<Key> typed = keysOfTypedText(event.key);
    if (typed.empty()) return std::nullopt;
    return typed.front();
}

namespace {
constexpr int kMouseMark = 1 << 24;
}  // namespace

int packedKey(const Key& key) {
    if (key.isMouse())
        return kMouseMark + (static_cast<int>(key.mouse.action) << 20) + (key.mouse.y << 10) + key.mouse.x;
    return key.character + 256 * static_cast<int>(key.scan);
}

int packedMouse(int action, double x, double y, double width, double height) {
    if (action <= static_cast<int>(MouseAction::None) || action > static_cast<int>(MouseAction::WheelDown)) return -1;
    if (!(width > 0) || !(height > 0)) return -1;
    const bool release = action == static_cast<int>(MouseAction::Release);
    if (!release && !(x >= 0 && x < width && y >= 0 && y < height)) return -1;
    // A button let go outside the canvas still ends a drag, at the nearest edge.
    const int screenX = std::clamp(static_cast<int>(x * kScreenWidth / width), 0, kScreenWidth - 1);
    const int screenY = std::clamp(static_cast<int>(y * kScreenHeight / height), 0, kScreenHeight - 1);
    return packedKey(Key::ofMouse(static_cast<MouseAction>(action), screenX, screenY));
}

Key unpackedKey(int packed) {
    if (packed >= kMouseMark)
        return Key::ofMouse(static_cast<MouseAction>((packed >> 20) & 7), packed & 1023, (packed >> 10) & 1023);
    const auto c = static_cast<std::uint8_t>(packed & 0xFF);
    return c != 0 ? Key::ofCharacter(c) : Key::ofScan(static_cast<ScanCode>((packed >> 8) & 0xFF));
}

}  // namespace vsl
