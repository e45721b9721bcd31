// Words compared as a reader sees them: without regard to case, accents or the
// punctuation and blanks around and inside them ("Eröffn." and "eroffn" are one word).
#pragma once

#include <string>
#include <string_view>

namespace vsl {

// The letters and digits of `text`, lower case, each accented Latin letter as its plain
// letter (ß as "ss"); anything else is dropped. The text may be UTF-8 or, byte by byte,
// Latin-1, as the spreadsheets of some countries still write it.
std::string foldedWord(std::string_view text);

// Whether the byte is part of a word: an ASCII letter, or any byte of a non-ASCII
// character (UTF-8 or Latin-1).
inline bool isWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

}  // namespace vsl
