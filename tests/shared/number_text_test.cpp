/*
 * Checks the conversions between numbers and text, and the rounding functions beside them. Tables
 * fix the written form, the lenient reading of a number at the start of a text and the strict test
 * for a whole number. A sampled test then ties writer and reader together, by reading numberText's
 * output back with readNumber and comparing it with an independent seven-digit rounding from the
 * standard library. The floating-point results are compared exactly, without a tolerance.
 */
#include "shared/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace vsl {
namespace {

struct TextCase {
    float value;
    // The first character is the place of the sign: "-" for a negative value, otherwise a blank.
    const char* expected;
};

TEST(NumberText, WritesTheGeneralForm) {
    const float inf = std::numeric_limits<float>::infinity();
    // Seven significant digits decide the text. A float cannot hold 16777217, which becomes
    // 16777216 and is then rounded to 1.677722E+07. Negative zero is written without its sign.
    const TextCase cases[] = {
        // zero and its sign
        {0.0f, " 0"},
        {-0.0f, " 0"},
        // fractions: no zero before the point, 7 significant digits
        {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"},
        {-0.5f, "-.5"},
        {0.1f, " .1"},
        {0.05f, " .05"},
        {0.01f, " .01"},  // the float just below 0.01 rounds up to it: fixed form
        // plain numbers: no trailing zeros, no trailing point
        {1.0f, " 1"},
        {10.0f, " 10"},
        {1.5f, " 1.5"},
        {100.34f, " 100.34"},
        {123.456f, " 123.456"},
        {12.345678f, " 12.34568"},
        {-123456.7f, "-123456.7"},
        {1000000.0f, " 1000000"},
        {9999999.0f, " 9999999"},
        // from 10,000,000 up: exponent form, mantissa without trailing zeros
        {1e7f, " 1E+07"},
        {12345678.0f, " 1.234568E+07"},
        {16777217.0f, " 1.677722E+07"},
        {-2.5e9f, "-2.5E+09"},
        {FLT_MAX, " 3.402823E+38"},
        // below 0.01: exponent form too
        {0.001234f, " 1.234E-03"},
        {0.009999f, " 9.999E-03"},
        {0.005f, " 5E-03"},
        {-0.00012345678f, "-1.234568E-04"},
        {1e-20f, " 1E-20"},
        {1.401298e-45f, " 1.401298E-45"},  // the smallest single
        // values that are not numbers
        {std::numeric_limits<float>::quiet_NaN(), " NaN"},
        {inf, " Inf"},
        {-inf, "-Inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.expected) << "value " << c.value;
}

TEST(NumberText, PrintedNumberEndsInOneBlank) {
    EXPECT_EQ(printedNumber(2.5f), " 2.5 ");
    EXPECT_EQ(printedNumber(-12345678.0f), "-1.234568E+07 ");
    EXPECT_EQ(printedNumber(0.0f), " 0 ");
}

// The rules checked on many values: the text reads back as the value rounded to seven
// significant digits, and its shape follows the general form.
TEST(NumberText, EverySampledValueReadsBackAsItsSevenDigitRounding) {
    // The fixed seed gives the same raw random numbers on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    // Drawing the power of ten, not the value, spreads the samples evenly over the magnitudes,
    // from denormals near 1e-44 to about 3.2e38, a little under FLT_MAX.
    std::uniform_real_distribution<double> exponent(-44.0, 38.5);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int i = 0; i < 200000; ++i) {
        float value = static_cast<float>(std::pow(10.0, exponent(random)));
        // Zero and infinity have spellings of their own, which the table above covers.
        if (!std::isfinite(value) || value == 0.0f) continue;
        if (sign(random)) value = -value;
        const std::string text = numberText(value);

        char reference[32];
        // Precision 6 in scientific form means one digit before the point and six after it, seven
        // in all.
        auto end = std::to_chars(reference, reference + sizeof reference, static_cast<double>(value),
                                 std::chars_format::scientific, 6)
                       .ptr;
        double rounded = 0;
        std::from_chars(reference, end, rounded);
        ASSERT_EQ(readNumber(text), rounded) << text << " for " << reference;

        ASSERT_EQ(text[0], value < 0 ? '-' : ' ') << text;
        // The form is chosen by the rounded value, not the raw one. 0.01f is really about
        // 0.0099999998; seven digits round it to 0.01, so it must be written without an exponent.
        const bool exponentForm = std::fabs(rounded) >= 1e7 || std::fabs(rounded) < 0.01;
        const std::size_t e = text.find('E');
        ASSERT_EQ(e != std::string::npos, exponentForm) << text;
        // Skips the sign place. In " 1.234E-03" the "E" is at index 6, so five characters from
        // index 1 give "1.234".
        const std::string mantissa = text.substr(1, e == std::string::npos ? std::string::npos : e - 1);
        // Trailing zeros are wrong only after a point; in " 10" the zero is part of the number.
        if (mantissa.find('.') != std::string::npos) {
            ASSERT_NE(mantissa.back(), '0') << text;
            ASSERT_NE(mantissa.back(), '.') << text;
        }
        ASSERT_NE(mantissa.substr(0, 2), "0.") << text;
        // The longest form is a sign, eight characters of mantissa and four of exponent, as in
        // "-1.234568E+07".
        ASSERT_LE(text.size(), 13u) << text;
        if (exponentForm) {
            ASSERT_EQ(text.size() - e, 4u) << text;  // "E", sign, two digits
        }
    }
}

struct ReadCase {
    const char* text;
    double expected;
};

TEST(ReadNumber, ReadsTheNumberAtTheStart) {
    // The longest valid start of the text counts and the rest is ignored; with no digits the
    // result is 0. "D" marks an exponent like "E", and a mark without digits is dropped, so "1E+"
    // gives 1. Results too large become the largest finite double, not infinity. The last two rows
    // have exponents beyond 32 bits, which must not wrap round.
    const ReadCase cases[] = {
        {"20H", 20},
        {"abc", 0},
        {"", 0},
        {"  12.5", 12.5},
        {"\t7", 7},
        {"-3", -3},
        {"+4", 4},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"- 5", 0},
        {"1E3", 1000},
        {"1e-2", 0.01},
        {"2D2", 200},
        {"2d+2", 200},
        {"1E", 1},
        {"1E+", 1},
        {"1Ex", 1},
        {"1.2.3", 1.2},
        {"1,000", 1},
        {"12 34", 12},
        {"0012", 12},
        {"99999999999999999999", 1e20},
        {"1e-999", 0},
        {"1e999", std::numeric_limits<double>::max()},
        {"-1e999", -std::numeric_limits<double>::max()},
        {"0.0000000001e999999999999", std::numeric_limits<double>::max()},
        {"1000000000e-99999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(readNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ReadNumber, SingleIsRoundedAndStaysFinite) {
    EXPECT_EQ(readSingle("12.345678"), 12.345678f);
    // 16777217 lies exactly between two floats, and the tie goes to the even one, 16777216.
    EXPECT_EQ(readSingle("16777217"), 16777216.0f);
    // A value too large for a float stops at the largest finite one, as it does for a double.
    EXPECT_EQ(readSingle("1E39"), FLT_MAX);
    EXPECT_EQ(readSingle("-1E39"), -FLT_MAX);
    EXPECT_EQ(readSingle("1E-50"), 0.0f);
    EXPECT_EQ(readSingle("x"), 0.0f);
}

TEST(ReadNumber, ShownTextReadsBackAsTheSameSingle) {
    // Values of at most seven significant digits survive text and back exactly.
    const float values[] = {12.5f, -0.05f, 1234567.0f, 0.001234f, 1e7f, 12345670.0f, 3e-30f, 100.34f, 9999999.0f};
    // The values cover both written forms: -0.05 passes through "-.05" and 12345670 through "
    // 1.234567E+07".
    for (float v : values) EXPECT_EQ(readSingle(numberText(v)), v) << numberText(v);
}

TEST(ReadNumber, NumberTextAcceptsOnlyAWholeNumber) {
    // Unlike readNumber, the check covers the whole text. Blanks around the number are allowed,
    // but "1E", which readNumber takes as 1, is refused.
    const std::pair<const char*, bool> cases[] = {
        {"15", true}, {" 15 ", true}, {"-1.5e2", true}, {".5", true},  {"15x", false}, {"", false},
        {" ", false}, {".", false},   {"-", false},     {"1E", false}, {"1 5", false}, {"\"15\"", false},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(isNumberText(text), expected) << '"' << text << '"';
}

struct RoundCase {
    double value, halfEven, floor, trunc;
};

TEST(Rounding, HalvesToEvenIntFloorsFixTruncates) {
    // Negative halves tell the three apart: -2.5 gives -2 to the even side, -3 downwards and -2
    // towards zero. 1e300 fits no integer type, so the functions cannot go through one. The last
    // row is 2^52 - 0.5, the largest double that still has a fraction.
    const RoundCase cases[] = {
        {2.5, 2, 2, 2},
        {3.5, 4, 3, 3},
        {0.5, 0, 0, 0},
        {1.5, 2, 1, 1},
        {-2.5, -2, -3, -2},
        {-3.5, -4, -4, -3},
        {2.4999, 2, 2, 2},
        {2.5001, 3, 2, 2},
        {-0.4, 0, -1, 0},
        {7, 7, 7, 7},
        {-7, -7, -7, -7},
        {1e300, 1e300, 1e300, 1e300},
        {4503599627370495.5, 4503599627370496, 4503599627370495, 4503599627370495},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.halfEven) << c.value;
        EXPECT_EQ(intFloor(c.value), c.floor) << c.value;
        EXPECT_EQ(fixTrunc(c.value), c.trunc) << c.value;
    }
}

// Plain form is used unless the exponent form is shorter. "1e+06" beats the seven characters of
// "1000000", but "1.23e+06" is longer than "1230000", which stays plain. At equal length, as with
// "0.001" and "1e-03", plain wins. Negative zero keeps its sign here, unlike in numberText.
TEST(ShortestText, FewestDigitsThatReadBackPlainOrInExponentForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100.0f, "100"},
        {100.34f, "100.34"},
        {0.1f, "0.1"},
        {-0.5f, "-0.5"},
        {22351900, "22351900"},
        {16777216, "16777216"},
        {1e-7f, "1e-07"},
        {0.001f, "0.001"},
        {1000000, "1e+06"},
        {1230000, "1230000"},
        {123456.789f, "123456.79"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-40f, "1e-40"},
        {1.17549435e-38f, "1.1754944e-38"},
        {-12300000, "-12300000"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortestText(c.value), c.text) << c.value;
}

TEST(CountText, GroupsOfThreeDigits) {
    const struct {
        std::int64_t count;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1047, "1,047"},
                 {100000, "100,000"},
                 {1000000, "1,000,000"},
                 {-1234, "-1,234"}};
    // The sign takes no part in the grouping, and a full first group such as "100" gets no comma
    // before it.
    for (const auto& c : cases) EXPECT_EQ(countText(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace vsl
