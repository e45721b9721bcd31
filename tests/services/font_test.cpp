#include <gtest/gtest.h>

#include <set>

#include "shared/services/font_data.h"
#include "shared/services/machine.h"

namespace vsl {
namespace {

template <typename Glyph>
bool blank(const Glyph& g) {
    for (auto row : g)
        if (row) return false;
    return true;
}

TEST(Fonts, EveryVisibleCharacterHasAGlyphAndTheBlanksAreBlank) {
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        const bool shouldBeBlank = code == 0 || code == 32 || code == 255;  // 255 is the no-break space
        EXPECT_EQ(blank(glyph8x14Of(c)), shouldBeBlank) << "8x14 code " << code;
        EXPECT_EQ(blank(Machine::glyph8x8(c)), shouldBeBlank) << "8x8 code " << code;
    }
}

TEST(Fonts, DoubleBoxLinesAreNotDrawnAsSingleOnes) {
    // Double and single corner, line and tee pairs must look different in both sizes.
    const std::pair<int, int> pairs[] = {{201, 218}, {205, 196}, {187, 191}, {186, 179},
                                         {200, 192}, {188, 217}, {204, 195}, {185, 180}};
    for (auto [doubled, single] : pairs) {
        EXPECT_NE(glyph8x14Of(static_cast<std::uint8_t>(doubled)), glyph8x14Of(static_cast<std::uint8_t>(single)))
            << doubled;
        EXPECT_NE(Machine::glyph8x8(static_cast<std::uint8_t>(doubled)),
                  Machine::glyph8x8(static_cast<std::uint8_t>(single)))
            << doubled;
    }
    // The double vertical line is two strokes from the top row to the bottom row.
    const auto& vertical = glyph8x14Of(186);
    for (auto row : vertical) EXPECT_EQ(row, vertical[0]);
    EXPECT_EQ(__builtin_popcount(vertical[0]), 4);
}

TEST(Fonts, CharactersTheLabelsUseAreDistinct) {
    std::set<Glyph8x8> seen;
    for (char ch : std::string("0123456789 -.E")) seen.insert(Machine::glyph8x8(static_cast<std::uint8_t>(ch)));
    EXPECT_EQ(seen.size(), 14u);
}

}  // namespace
}  // namespace vsl
