#include "shared/text_folding.h"

#include <array>

namespace vsl {

namespace {

// U+00C0 to U+00FF as plain letters; empty for the two signs among them (× and ÷).
constexpr std::array<std::string_view, 64> kLatinLetters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // À..Ï
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // Ð..ß
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // à..ï
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // ð..ÿ
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is none.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                               : lead >= 0xE0                ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!isContinuation(static_cast<unsigned char>(text[at + k]))) return 0;
    }
    return length;
}

}  // namespace

std::string foldedWord(std::string_view text) {
    std::string word;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (byte >= 'A' && byte <= 'Z') word += static_cast<char>(byte + 32);
            if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) word += static_cast<char>(byte);
            ++at;
            continue;
        }
        if (const std::size_t length = utf8Length(text, at); length > 0) {
            // Only the Latin-1 letters (U+00C0..U+00FF, lead byte C3) have a plain form.
            if (length == 2 && byte == 0xC3) word += kLatinLetters[static_cast<unsigned char>(text[at + 1]) - 0x80];
            at += length;
            continue;
        }
        if (byte >= 0xC0) word += kLatinLetters[byte - 0xC0];
        ++at;
    }
    return word;
}

}  // namespace vsl
