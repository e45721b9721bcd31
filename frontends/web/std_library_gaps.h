// The parts of the C++20 library that the C++ library of Debian's Emscripten lacks, so
// the shared code builds unchanged: the floating-point conversions of <charconv> (the
// same results as the standard ones for the forms the programs use: decimal text, no
// leading blank or "+", "inf" and "nan" taken) and std::bit_cast. Included ahead of
// every source of the browser build. Each part is declared only where the library's
// feature-test macro says it is missing, so a library that has it is used as it is.
#pragma once

#include <bit>
#include <charconv>
#include <version>

// The floating-point conversions: a library that has them says so with this macro.
#if !defined(__cpp_lib_to_chars)
#define VSL_DECLARES_FLOATING_CHARCONV 1
#endif

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

#if VSL_DECLARES_FLOATING_CHARCONV
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
#endif

}  // namespace std
