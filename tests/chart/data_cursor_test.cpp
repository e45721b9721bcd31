/*
 * Checks the texts and the day steps of the data cursor. Values go through numberText first, which
 * puts a space before a number that is not negative, and the readout rules then work on that text.
 * The moves are plain arithmetic on a day number and a day count.
 */
#include "chart/display/data_cursor.h"

#include <gtest/gtest.h>

#include "shared/number_text.h"

namespace vsl::chart {
namespace {

TEST(DataCursorReadout, ShorteningRule) {
    struct Case {
        float value;
        const char* expected;
    };
    // An exponent survives the shortening and only the digits before it are cut: 12345678 keeps
    // 1.23 and its E+07.
    const Case cases[] = {
        {12345678, " 1.23E+07"},  {0.001234f, " 1.23E-03"},   {98.5f, " 98.5"},           {1e7f, " 1E+07"},
        {-12345678, "-1.23E+07"}, {1.5e7f, " 1.5E+07"},       {123.456789f, " 123.4568"}, {0, " 0"},
        {1234567, " 1234567"},    {-0.1234567f, "-.1234567"}, {3.4e38f, " 3.4E+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortenedReadout(numberText(c.value)), c.expected) << c.value;
    EXPECT_EQ(shortenedReadout("-12345.678901234"), "-12345.678901") << "cut to 13";
}

TEST(DataCursorReadout, OpenInterestIsCutOrPadded) {
    EXPECT_EQ(openInterestReadout(numberText(1234567)), " 123456") << "8 characters cut to 7";
    // Short text is filled with spaces to 8 characters, one more than the 7 left by a cut.
    EXPECT_EQ(openInterestReadout(numberText(500)), " 500    ");
    EXPECT_EQ(openInterestReadout(numberText(0)), " 0      ");
}

TEST(DataCursorMoves, WrapAtBothEnds) {
    struct Case {
        int day, dayCount;
        CursorMove move;
        int expected;
    };
    // A move past an end lands on the opposite end and carries no remainder: nine back from 9
    // gives 150. Nine forward already wraps from dayCount - 10, although 149 would still exist.
    const Case cases[] = {
        {140, 150, CursorMove::ForwardNine, 1},  // 140 is not below 140
        {139, 150, CursorMove::ForwardNine, 148}, {9, 150, CursorMove::BackNine, 150},
        {10, 150, CursorMove::BackNine, 1},       {1, 150, CursorMove::Back, 150},
        {150, 150, CursorMove::Forward, 1},       {75, 150, CursorMove::Back, 74},
        {75, 150, CursorMove::Forward, 76},       {1, 1, CursorMove::Back, 1},
        {1, 1, CursorMove::Forward, 1},           {1, 1, CursorMove::ForwardNine, 1},
        {1, 1, CursorMove::BackNine, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movedCursorDay(c.day, c.dayCount, c.move), c.expected)
            << "day " << c.day << " of " << c.dayCount << " move " << static_cast<int>(c.move);
}

}  // namespace
}  // namespace vsl::chart
