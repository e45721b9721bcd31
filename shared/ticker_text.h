// What a ticker field takes: the characters the data entry program's ticker prompts let
// through, up to eight of them. A name made of anything else could never be typed to
// open its file again.
#pragma once

#include <cstddef>
#include <string_view>

namespace vsl {

inline constexpr std::size_t kTickerLength = 8;

// Digits, letters and the signs between them in ASCII, but ":" and "\" (which would name a
// drive or a folder).
bool isTickerCharacter(char c);

// One to eight ticker characters.
bool isTickerText(std::string_view text);

}  // namespace vsl
