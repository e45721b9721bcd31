// The parts of the C++20 library that the C++ library of Debian's Emscripten lacks, so
// the shared code builds unchanged: the floating-point conversions of <charconv> (the
// same results as the standard ones for the forms the programs use: decimal text, no
// leading blank or "+", "inf" and "nan" taken) and std::bit_cast. Included ahead of
// every source of the browser build.
#pragma once

#include <bit>
#include <charconv>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);

}  // namespace std
