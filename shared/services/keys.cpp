/*
 * Turns typed UTF-8 text into keys, and letters into their Alt scan codes. The text is decoded one
 * code point at a time; printable ASCII stands as it is, the rest is looked up in code page 437.
 * Each decoding step consumes at least one byte, so the loop ends even on broken text.
 */
#include "shared/services/keys.h"

#include <array>

#include "shared/services/cp437.h"

namespace vsl {
namespace {

// One code point from `text` at `at`, moving `at` past it; a broken sequence reads as
// one invalid code point so the rest of the text still decodes.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    constexpr char32_t kInvalid = 0xFFFFFFFF;
    const auto lead = static_cast<unsigned char>(text[at++]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        value = lead & 0x07;
    } else {
        return kInvalid;
    }
    for (int k = 0; k < length; ++k) {
        if (at >= text.size()) return kInvalid;
        const auto next = static_cast<unsigned char>(text[at]);
        // The offending byte is not consumed and starts the next code point: C3 41 gives one
        // invalid code point, then 'A'.
        if ((next & 0xC0) != 0x80) return kInvalid;
        // Each continuation byte adds six low bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
        value = (value << 6) | (next & 0x3F);
        ++at;
    }
    return value;
}

}  // namespace

ScanCode altLetterScan(char letter) {
    // The scan codes follow the keyboard's rows, not the alphabet.
    static constexpr std::array<ScanCode, 26> kByLetter = {
        ScanCode::AltA, ScanCode::AltB, ScanCode::AltC, ScanCode::AltD, ScanCode::AltE, ScanCode::AltF, ScanCode::AltG,
        ScanCode::AltH, ScanCode::AltI, ScanCode::AltJ, ScanCode::AltK, ScanCode::AltL, ScanCode::AltM, ScanCode::AltN,
        ScanCode::AltO, ScanCode::AltP, ScanCode::AltQ, ScanCode::AltR, ScanCode::AltS, ScanCode::AltT, ScanCode::AltU,
        ScanCode::AltV, ScanCode::AltW, ScanCode::AltX, ScanCode::AltY, ScanCode::AltZ};
    // Folded to upper case first, so 'b' and 'B' both reach index 1.
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return ScanCode::None;
    return kByLetter[static_cast<std::size_t>(letter - 'A')];
}

std::vector<Key> keysOfTypedText(std::string_view utf8) {
    std::vector<Key> keys;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t codePoint = nextCodePoint(utf8, at);
        // Control characters and 127 fail this test and depend on the lookup, where 0 means no
        // key.
        if (codePoint >= 32 && codePoint < 127) {
            keys.push_back(Key::ofCharacter(static_cast<std::uint8_t>(codePoint)));
        } else if (const std::uint8_t code = cp437CodeOfTyped(codePoint); code != 0) {
            keys.push_back(Key::ofCharacter(code));
        }
    }
    return keys;
}

}  // namespace vsl
