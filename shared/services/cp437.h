// Code page 437, the PC's character set, as Unicode: for text dumps, the terminal and
// font conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vsl {

// The Unicode code point a code page 437 character shows as (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// UTF-8 of a code page 437 text.
std::string cp437ToUtf8(std::string_view text);

// UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace vsl
