// A number of CSV text read by Debian's fast_float, inline so that the row reader's loop
// keeps it in place: the one number parser of every CSV value.
#pragma once

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>

namespace vsl {

namespace csv_float_detail {

// The powers of ten a single holds exactly.
inline constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The plain decimals prices and volumes are written in, "-12.375" or "1252700", read
// without the number parser's general machinery: digits that give a whole number of at
// most 2^24 over a power of ten a single holds exactly are one correctly rounded division
// (2^53 for a whole number, one correctly rounded conversion), the value the parser gives.
// Nullptr for anything else (an exponent, more digits, no digit before or after the
// mark), which the parser then reads.
inline const char* plainDecimal(const char* text, const char* end, char mark, float& value) {
    const char* at = text;
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    const char* const digits = at;
    std::uint64_t whole = 0;
    while (at != end && static_cast<unsigned char>(*at - '0') < 10 && at - digits < 16) {
        whole = whole * 10 + static_cast<unsigned>(*at - '0');
        ++at;
    }
    if (at == digits || (at != end && static_cast<unsigned char>(*at - '0') < 10)) return nullptr;
    std::size_t decimals = 0;
    if (at != end && *at == mark) {
        if (whole > (std::uint64_t{1} << 24)) return nullptr;
        const char* const fraction = ++at;
        while (at != end && static_cast<unsigned char>(*at - '0') < 10 && at - fraction <= 10) {
            whole = whole * 10 + static_cast<unsigned>(*at - '0');
            ++at;
        }
        decimals = static_cast<std::size_t>(at - fraction);
        if (decimals == 0 || decimals > 10 || whole > (std::uint64_t{1} << 24)) return nullptr;
    }
    if (at != end && (*at == 'e' || *at == 'E')) return nullptr;
    if (whole > (std::uint64_t{1} << 53)) return nullptr;
    float number = decimals == 0 ? static_cast<float>(whole) : static_cast<float>(whole) / kExactPowersOfTen[decimals];
    value = negative ? -number : number;
    return at;
}

}  // namespace csv_float_detail

// The number of `text` from its start as the number parser reads it, decimal mark `mark`:
// its end, or nullptr when it does not start with a number or the number is beyond the
// single-precision range (either way, or rounded to zero from digits that are not all 0).
inline const char* parsedFloat(const char* text, const char* end, char mark, float& value) {
    if (const char* after = csv_float_detail::plainDecimal(text, end, mark, value)) return after;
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
