/*
 * Checks how a number is squeezed into a field of a given width. A table fixes the exact text at
 * the points where the form changes, from plain digits to M and B and finally to asterisks, and a
 * sweep over sizes, signs and widths then checks the two limits that must hold throughout: the
 * width and seven digits.
 */
#include "shared/readable_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace vsl {
namespace {

TEST(ReadableNumber, EachFieldWidthGetsTheMostDigitsThatFitUpToSeven) {
    struct Case {
        double value;
        int width;
        const char* expected;
    };
    // The suffix takes one column and a minus sign another, so 12345678 in 6 columns is 12.35M but
    // its negative only -12.3M. 999999 does not fit 5 columns plain, and in millions it rounds up
    // to 1M. 12345.67 would need 7 columns with even one decimal, so it becomes 12346. A value
    // that rounds to zero loses its minus sign. What cannot fit is shown as a full row of
    // asterisks, never as cut-off digits that could be misread.
    const Case cases[] = {
        // The volume of the programs' own example, 12,345,678, at each width.
        {12345678, 4, "12M"},
        {12345678, 5, "12.3M"},
        {12345678, 6, "12.35M"},
        {12345678, 7, "12.346M"},
        {12345678, 8, "12.3457M"},
        {12345678, 9, "12.34568M"},
        {12345678, 12, "12.34568M"},  // seven digits at most
        // Up to 999,999 plain, as the pane labels.
        {999999, 6, "999999"},
        {999999, 5, "1M"},
        {999999, 4, "1M"},
        {1000000, 6, "1M"},
        {10600000, 5, "10.6M"},
        {2500000000.0, 5, "2.5B"},
        {-12345678, 6, "-12.3M"},
        // Prices: as many decimals as fit, trailing zeros dropped.
        {526.4213, 6, "526.42"},
        {526.4213, 10, "526.4213"},
        {12345.67, 6, "12346"},
        {12.5, 6, "12.5"},
        {0, 4, "0"},
        {-0.0001, 4, "0"},
        {0.001234, 8, "0.001234"},
        {-1.5, 4, "-1.5"},
        {-0.25, 5, "-0.25"},
        // Too large even in billions, or no number.
        {5e15, 6, "******"},
        {std::numeric_limits<double>::quiet_NaN(), 4, "****"},
    };
    for (const Case& c : cases) {
        const std::string text = readableNumber(c.value, c.width);
        EXPECT_EQ(text, c.expected) << c.value << " in " << c.width;
        EXPECT_LE(text.size(), static_cast<std::size_t>(c.width)) << c.value;
    }
}

TEST(ReadableNumber, NeverWiderThanItsFieldAndNeverMoreThanSevenDigits) {
    for (int width = 4; width <= 12; ++width) {
        // Multiplying by 3.7 steps from tiny prices to hundreds of billions with ever-changing
        // digits, so rounding is tried at many lengths.
        for (double value = 0.000123; value < 9e11; value *= 3.7) {
            for (double signedValue : {value, -value}) {
                const std::string text = readableNumber(signedValue, width);
                EXPECT_LE(text.size(), static_cast<std::size_t>(width)) << signedValue;
                int digits = 0;
                bool leading = true;
                for (char c : text) {
                    // Zeros count only after the first other digit: 0.001234 has four digits,
                    // while 10.6M has three.
                    if (c >= '1' && c <= '9') leading = false;
                    if (c >= '0' && c <= '9' && !leading) ++digits;
                }
                EXPECT_LE(digits, 7) << signedValue << " in " << width << ": " << text;
            }
        }
    }
}

}  // namespace
}  // namespace vsl
