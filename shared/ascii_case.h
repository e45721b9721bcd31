// Letter case as the programs compare names: ASCII letters only, whatever the locale, so a
// name upper-cased here is the one the data folder is searched for.
#pragma once

#include <string>
#include <string_view>

namespace vsl {

constexpr char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upperCasedAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upperAscii(c);
    return upper;
}

}  // namespace vsl
