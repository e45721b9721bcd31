// A number of CSV text read by Debian's fast_float, inline so that the row reader's loop
// keeps it in place: the one number parser of every CSV value.
#pragma once

#include <fast_float/fast_float.h>

#include <cmath>

namespace vsl {

// The number of `text` from its start as the number parser reads it, decimal mark `mark`:
// its end, or nullptr when it does not start with a number or the number is beyond the
// single-precision range (either way, or rounded to zero from digits that are not all 0).
inline const char* parsedFloat(const char* text, const char* end, char mark, float& value) {
    const fast_float::parse_options options(fast_float::chars_format::general, mark);
    const auto [after, error] = fast_float::from_chars_advanced(text, end, value, options);
    if (error != std::errc{} || std::isinf(value)) return nullptr;
    if (value == 0) {
        // Digits that are not all zero came to nothing: beyond the range, like an infinity.
        for (const char* at = text; at != after && *at != 'e' && *at != 'E'; ++at) {
            if (*at >= '1' && *at <= '9') return nullptr;
        }
    }
    return after;
}

}  // namespace vsl
