/*
 * Builds the missing floating-point conversions on the C library. Reading checks the start of the
 * text, copies the range, runs strtod or strtof and maps the outcome to a standard error code;
 * writing formats into a local buffer and copies the result out only if it fits. The public
 * overloads just pick the reader or widen the value.
 */
#include "frontends/web/std_library_gaps.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if VSL_DECLARES_FLOATING_CHARCONV

namespace std {
namespace {

// The text a standard reader takes: an optional "-", then digits, a point and an
// exponent, or "inf"/"nan". No blank, "+" or hexadecimal prefix, which the C reader
// would accept and the standard one does not.
bool startsLikeNumber(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    if (at == last) return false;
    const char c = *at;
    if (c == '0' && at + 1 != last && (at[1] == 'x' || at[1] == 'X')) return false;
    return (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

template <typename Number, typename Read>
from_chars_result readNumber(const char* first, const char* last, Number& value, Read read) {
    if (!startsLikeNumber(first, last)) return {first, errc::invalid_argument};
    // The C readers need a terminating zero, which the caller's range need not have. For "12.5abc"
    // they stop after four characters, so the returned pointer is first + 4.
    const std::string text(first, last);
    char* end = nullptr;
    // A successful read leaves errno alone, so an old ERANGE would otherwise look like this
    // call's.
    errno = 0;
    const Number got = read(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // ERANGE can also come with a tiny but usable nonzero result, which is kept. On overflow to
    // infinity or underflow to zero, `value` stays unchanged.
    if (errno == ERANGE && (std::isinf(got) || got == 0)) return {stop, errc::result_out_of_range};
    value = got;
    return {stop, errc{}};
}

to_chars_result writeNumber(char* first, char* last, double value, chars_format format, int precision) {
    const char* pattern = format == chars_format::scientific ? "%.*e" : format == chars_format::fixed ? "%.*f" : "%.*g";
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, pattern, precision, value);
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    // Copies the characters without snprintf's terminating zero, as to_chars writes none.
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, errc{}};
}

}  // namespace

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    return readNumber(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

// strtof applies float's own range: "1e39" is out of range here but fits a double.
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
    return readNumber(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return writeNumber(first, last, static_cast<double>(value), format, precision);
}

to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return writeNumber(first, last, value, format, precision);
}

}  // namespace std

#endif  // VSL_DECLARES_FLOATING_CHARCONV
