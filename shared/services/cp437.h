// Code page 437, the PC's character set, as Unicode: for text dumps, the terminal and
// font conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vsl {

// The Unicode code point a code page 437 character shows as (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// The code from 128 up that shows as `codePoint` (the accented letters and signs a
// keyboard types), or 0 when no character of the code page does.
std::uint8_t cp437CodeOfTyped(char32_t codePoint);

// UTF-8 of a code page 437 text.
std::string cp437ToUtf8(std::string_view text);

// UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace vsl
