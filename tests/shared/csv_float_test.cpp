// The plain decimals read without the number parser must give its very value and end:
// every field of every file reads the same bits either way.
#include "shared/csv_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <iterator>
#include <random>
#include <string>

namespace vsl {
namespace {

// The number parser alone, as every value was read before the plain decimals' own read.
const char* parserAlone(const std::string& text, char mark, float& value) {
    // The decimal mark is an option of the parser, so one function serves files with points and
    // files with commas.
    const fast_float::parse_options options(fast_float::chars_format::general, mark);
    const auto [after, error] = fast_float::from_chars_advanced(text.data(), text.data() + text.size(), value, options);
    // The parser accepts the words inf and infinity without an error, so the error code alone
    // would let an infinite value through.
    if (error != std::errc{} || std::isinf(value)) return nullptr;
    return after;
}

void expectAsTheParser(const std::string& text, char mark) {
    float ours = -1;
    float parser = -1;
    const char* ourEnd = parsedFloat(text.data(), text.data() + text.size(), mark, ours);
    const char* parserEnd = parserAlone(text, mark, parser);
    // Both readers must agree on refusal before anything else is compared. In a helper, ASSERT
    // leaves just the helper, so the calling test goes on with its next text.
    ASSERT_EQ(ourEnd == nullptr, parserEnd == nullptr) << text;
    // Once both have refused, there is no end to measure and no value worth comparing.
    if (ourEnd == nullptr) return;
    EXPECT_EQ(ourEnd - text.data(), parserEnd - text.data()) << text;
    // Comparing bits tells -0 from 0, which == on floats would call equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ours), std::bit_cast<std::uint32_t>(parser)) << text;
}

// The list gathers edges: 16777217 is the first whole number a float cannot hold, 1.5E has an
// exponent mark without digits, and 0x10 must end after its first 0.
TEST(CsvFloat, PlainDecimalsReadAsTheNumberParserReadsThem) {
    for (const char* text : {"0",
                             "-0",
                             "0.0",
                             "-0.000",
                             "1",
                             "63.03",
                             "63.03,63.21",
                             "1252700\n1983",
                             "1234567.,1",
                             "1.234567,1",
                             "12345678,1",
                             "0.000001,x",
                             "9999999,,,",
                             "-9999.99,1",
                             "5.e3,1234",
                             "7e10,12345",
                             "-12.375",
                             "1252700",
                             "16777216",
                             "16777217",
                             "16777218.5",
                             "1677721.7",
                             "1677721.75",
                             "0.1",
                             "0.0000000001",
                             "0.00000000001",
                             "9999999999999999",
                             "99999999999999999",
                             "9007199254740993",
                             "123.4567890123",
                             "5.",
                             ".5",
                             "-",
                             "-.5",
                             "1e5",
                             "1.5e-3",
                             "1.5E",
                             "0x10",
                             "12,5",
                             "007.50",
                             "1.2.3",
                             "3.4028235e38",
                             "340282350000000000000000000000000000000",
                             "1,234"}) {
        expectAsTheParser(text, '.');
        // With a comma as the mark the same text means something else: 12,5 is 12 ending at the
        // comma under a point, but 12.5 here.
        expectAsTheParser(text, ',');
    }
    // The seed is fixed and the engine's sequence is set by the standard, so a failing text turns
    // up again on the next run.
    std::mt19937 random(20260103);
    for (int k = 0; k < 300'000; ++k) {
        std::string text = random() % 8 == 0 ? "-" : "";
        const int whole = static_cast<int>(random() % 12) + 1;
        for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
        const int decimals = static_cast<int>(random() % 12);
        // The point is added just when decimals follow; a bare trailing point such as 12. still
        // arises from the tails below.
        if (decimals > 0) text += '.';
        for (int d = 0; d < decimals; ++d) text += static_cast<char>('0' + random() % 10);
        // What follows a field in a row, read in the same eight bytes or not.
        const char* const after[] = {"", ",7", ",1234567,89", ";x", "e5", "E-3", ".", "..5", "\r", " ,1.5"};
        text += after[random() % std::size(after)];
        expectAsTheParser(text, '.');
        std::string comma = text;
        // Both marks change in one pass, so a comma made from a point is not turned into a
        // semicolon as well: 1.5,7 becomes 1,5;7.
        for (char& c : comma) c = c == '.' ? ',' : c == ',' ? ';' : c;
        expectAsTheParser(comma, ',');
    }
}

}  // namespace
}  // namespace vsl
