/*
 * Turns numbers into text and text into numbers. For reading, scanNumber picks out sign, mantissa
 * and exponent and valueOf converts them, while isNumberText uses the scan alone to see whether
 * anything is left over. For writing, the exponent form of std::to_chars supplies rounded digits,
 * which shortestText and numberText lay out by their own rules. Reading reports no error: text
 * without a number gives 0, and a value too large is held at the largest finite one.
 */
#include "shared/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vsl {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The number at the start of `text` in a form std::from_chars takes, with where it ends.
struct NumberScan {
    bool found = false;  // at least one mantissa digit
    bool negative = false;
    std::string mantissa;  // digits and at most one '.', no sign
    long exponent = 0;     // held within +-100000, far beyond any double
    std::size_t end = 0;   // index just past the number
};

// Blanks are skipped only before the sign, so "- 5" holds no number. Scanning stops at the first
// character that does not fit: "1.2.3" gives mantissa "1.2" and end 3.
NumberScan scanNumber(std::string_view text) {
    NumberScan scan;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        scan.negative = text[i] == '-';
        ++i;
    }
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            scan.found = true;
            scan.mantissa.push_back(c);
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            scan.mantissa.push_back(c);
        } else {
            break;
        }
    }
    if (!scan.found) return scan;
    scan.end = i;
    // The exponent counts only when at least one digit follows the letter (and sign).
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // Otherwise the letter stays outside the number: "1.5E+" ends at 3 with exponent 0.
        if (j < text.size() && isDigit(text[j])) {
            long value = 0;
            for (; j < text.size() && isDigit(text[j]); ++j) {
                // Further digits are passed over but not added, so a long exponent cannot overflow
                // and end still lands after its last digit.
                if (value < 100000) value = value * 10 + (text[j] - '0');
            }
            scan.exponent = negativeExponent ? -value : value;
            scan.end = j;
        }
    }
    return scan;
}

// Decimal exponent of the leading digit of the scanned number (its magnitude's order).
long leadingDigitExponent(const NumberScan& scan) {
    long position = 0;  // digits before the point, after leading zeros
    long zerosAfterPoint = 0;
    bool inFraction = false;
    bool leading = true;
    for (char c : scan.mantissa) {
        if (c == '.') {
            inFraction = true;
            continue;
        }
        if (leading && c == '0') {
            if (inFraction) ++zerosAfterPoint;
            continue;
        }
        if (leading) {
            leading = false;
            // "0.0025" has two zeros after the point, so its leading digit stands at 0 - 2 - 1 =
            // -3.
            if (inFraction) return scan.exponent - zerosAfterPoint - 1;
        }
        if (!inFraction) ++position;
        else break;
    }
    // "123.4" counts three digits before the point, which gives 0 + 3 - 1 = 2.
    return scan.exponent + position - 1;
}

double valueOf(const NumberScan& scan) {
    if (!scan.found) return 0.0;
    std::string text = scan.mantissa;
    if (text == ".") return 0.0;
    text += 'e';
    text += std::to_string(scan.exponent);
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // The error does not tell too large from too small, but the leading digit's order does:
        // "1E400" gives 400 and so the largest double, "1E-400" gives -400 and so 0.
        value = leadingDigitExponent(scan) > 0 ? std::numeric_limits<double>::max() : 0.0;
    } else if (error != std::errc{}) {
        value = 0.0;
    }
    return scan.negative ? -value : value;
}

}  // namespace

std::string shortestText(float value) {
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest digits in exponent form that read back; a single never needs more than 9.
    char exponentForm[32];
    char* end = exponentForm;
    // 1500 fails as "2e+03" and reads back from "1.5e+03", so the loop stops at precision 1.
    for (int precision = 0; precision <= 8; ++precision) {
        end = std::to_chars(exponentForm, exponentForm + sizeof exponentForm, value, std::chars_format::scientific,
                            precision)
                  .ptr;
        float back = 0;
        std::from_chars(exponentForm, end, back);
        if (back == value) break;
    }
    const std::string scientific(exponentForm, end);
    // The same digits written plainly.
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') digits += scientific[i];
    }
    int exponent = 0;
    // from_chars takes a '-' but not a '+', so only the plus is stepped over.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(),
                    exponent);
    std::string plain = negative ? "-" : "";
    // With digits "125", exponent -2 gives 0.0125, exponent 4 gives 12500 and exponent 1 gives
    // 12.5.
    if (exponent < 0) {
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        plain += digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        plain += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                 digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    // Equal lengths go to the plain form: 10000 is kept over "1e+04", but 100000 becomes "1e+05".
    return plain.size() <= scientific.size() ? plain : scientific;
}

std::string countText(std::int64_t count) {
    const std::string digits = std::to_string(count < 0 ? -count : count);
    std::string text = count < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5. The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// The first character is the sign's place, a blank unless the value is negative; negative zero
// prints as " 0" too.
std::string numberText(float value) {
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return value > 0 ? " Inf" : "-Inf";
    if (value == 0.0f) return " 0";

    // "d.dddddde+XX": the value correctly rounded to 7 significant digits.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 6);
    std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t ePos = scientific.find('e');
    char digits[7];
    digits[0] = scientific[0];
    // Precision 6 always writes six digits after the point, so indices 2 to 7 exist.
    for (int k = 1; k < 7; ++k) digits[k] = scientific[static_cast<std::size_t>(k + 1)];
    int exponent = 0;
    std::from_chars(scientific.data() + ePos + (scientific[ePos + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    int significant = 7;
    while (significant > 1 && digits[significant - 1] == '0') --significant;

    std::string text(1, value < 0 ? '-' : ' ');
    // The exponent is that of the rounded digits. 1234567 still prints in full, while ten million
    // becomes " 1E+07" and 0.001 becomes " 1E-03".
    if (exponent >= 7 || exponent < -2) {
        text += digits[0];
        if (significant > 1) {
            text += '.';
            text.append(digits + 1, static_cast<std::size_t>(significant - 1));
        }
        int magnitude = exponent < 0 ? -exponent : exponent;
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent >= 0) {
        for (int k = 0; k <= exponent; ++k) text += k < significant ? digits[k] : '0';
        if (significant > exponent + 1) {
            text += '.';
            text.append(digits + exponent + 1, static_cast<std::size_t>(significant - exponent - 1));
        }
    } else {
        // No 0 goes before the point; exponent -2 adds one zero after it, so 0.01 prints as "
        // .01".
        text += '.';
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(digits, static_cast<std::size_t>(significant));
    }
    return text;
}

std::string printedNumber(float value) { return numberText(value) + ' '; }

double readNumber(std::string_view text) { return valueOf(scanNumber(text)); }

float readSingle(std::string_view text) {
    double value = readNumber(text);
    constexpr double largest = std::numeric_limits<float>::max();
    // Held in range before the cast, because converting a double beyond the range of float is
    // undefined.
    if (value > largest) return std::numeric_limits<float>::max();
    if (value < -largest) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

bool isNumberText(std::string_view text) {
    NumberScan scan = scanNumber(text);
    if (!scan.found) return false;
    // Only blanks may follow: "12 " passes and "12 a" does not, though readNumber takes 12 from
    // both.
    std::size_t i = scan.end;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i == text.size();
}

double roundHalfEven(double value) {
    double nearest = std::round(value);  // halves away from zero
    // Half of such a value ends in .25 or .75, so rounding it is never a tie, and doubling gives
    // an even number: 2.5 goes through 1.25 and 1 to 2, 3.5 through 1.75 and 2 to 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) nearest = 2.0 * std::round(value / 2.0);
    return nearest;
}

double intFloor(double value) { return std::floor(value); }

// Differs from intFloor only below zero: -1.5 gives -1 here and -2 there.
double fixTrunc(double value) { return std::trunc(value); }

}  // namespace vsl
