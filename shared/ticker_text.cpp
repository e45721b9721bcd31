/*
 * Accepts a ticker by length, then byte by byte; bytes from 0x80 up fail, whether char is signed
 * or not.
 */
#include "shared/ticker_text.h"

namespace vsl {

bool isTickerCharacter(char c) { return c >= 48 && c <= 122 && c != ':' && c != '\\'; }

bool isTickerText(std::string_view text) {
    if (text.empty() || text.size() > kTickerLength) return false;
    for (char c : text) {
        if (!isTickerCharacter(c)) return false;
    }
    return true;
}

}  // namespace vsl
