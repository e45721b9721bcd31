#include "shared/readable_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vsl {
namespace {

constexpr int kSignificantDigits = 7;
constexpr double kLargestPlain = 999999;

struct Unit {
    double size;
    const char* suffix;
};
constexpr Unit kUnits[] = {{1, ""}, {1e3, "K"}, {1e6, "M"}, {1e9, "B"}};

int integerDigits(double magnitude) {
    return magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
}

// The mantissa with `decimals` decimals, trailing zeros and a bare point dropped.
std::string fixed(double mantissa, int decimals) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, mantissa);
    std::string text = digits;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

std::string readableNumber(double value, int width) {
    width = std::max(width, 4);
    if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
    for (const Unit& unit : kUnits) {
        if (unit.size == 1 && std::fabs(value) > kLargestPlain) continue;
        const double mantissa = value / unit.size;
        const int room = width - static_cast<int>(std::char_traits<char>::length(unit.suffix)) - (mantissa < 0 ? 1 : 0);
        const int whole = integerDigits(std::fabs(mantissa));
        if (whole > room) continue;
        // Decimals as the field and the seven digits allow; for a value under 1 the
        // leading zeros count as no significant digits.
        const int significantWhole = std::fabs(mantissa) < 1 ? 0 : whole;
        const int leadingZeros = std::fabs(mantissa) < 1 && mantissa != 0
                                     ? -static_cast<int>(std::floor(std::log10(std::fabs(mantissa)))) - 1
                                     : 0;
        int decimals = std::min(room - whole - 1, kSignificantDigits - significantWhole + leadingZeros);
        decimals = std::max(decimals, 0);
        std::string text = fixed(mantissa, decimals);
        // Rounding may carry into one more digit ("999.96K" at width 5 is "1000K"): the
        // next unit takes it.
        if (static_cast<int>(text.size() + std::char_traits<char>::length(unit.suffix)) > width) continue;
        if (unit.size > 1 && std::fabs(std::strtod(text.c_str(), nullptr)) >= 1000) continue;
        return text + unit.suffix;
    }
    return std::string(static_cast<std::size_t>(width), '*');
}

}  // namespace vsl
