/*
 * Checks the packed planar form of a PixelBlock in both directions. toPlanar writes width and
 * height as two bytes each and then, row by row, four bit planes padded to whole bytes; fromPlanar
 * reads that back or returns nothing when the bytes cannot hold the sizes they claim. One test
 * pins the exact bytes, and the others rely on round trips, lengths and damaged input.
 */
#include <gtest/gtest.h>

#include <random>

#include "shared/services/graphics_types.h"

namespace vsl {
namespace {

// Colours cover 0 to 15, so all four planes get used, and a fixed seed always yields the same
// block.
PixelBlock randomBlock(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    PixelBlock block{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (auto& p : block.pixels) p = static_cast<std::uint8_t>(random() & 15);
    return block;
}

TEST(PixelBlockPlanar, LayoutIsSizesThenFourPlanesPerRowMostSignificantBitLeft) {
    // 10 pixels: two bytes per plane. Colour 15 at x 0, 1 at x 1, 8 at x 9.
    PixelBlock block{10, 1, std::vector<std::uint8_t>(10, 0)};
    // 15 sets its bit in all four planes, 1 only in plane 0 and 8 only in plane 3. x 9 is the
    // second bit of the second byte, hence 0x40.
    block.pixels[0] = 15;
    block.pixels[1] = 1;
    block.pixels[9] = 8;
    const std::vector<std::uint8_t> expected = {
        0x0A, 0x00, 0x01, 0x00,  // width 10, height 1, little-endian
        0xC0, 0x00,              // plane 0 (bit 0): x 0 and x 1
        0x80, 0x00,              // plane 1: x 0
        0x80, 0x00,              // plane 2: x 0
        0x80, 0x40,              // plane 3: x 0 and x 9
    };
    EXPECT_EQ(block.toPlanar(), expected);
}

TEST(PixelBlockPlanar, RoundTripKeepsEveryPixel) {
    // Widths such as 7, 9 and 629 leave unused bits at the end of each plane, which must not come
    // back as pixels.
    const struct { int width, height; } sizes[] = {{640, 88}, {640, 87}, {1, 1}, {7, 3}, {9, 5}, {629, 206}};
    for (const auto& s : sizes) {
        const PixelBlock block = randomBlock(s.width, s.height, static_cast<unsigned>(s.width * 1000 + s.height));
        const auto bytes = block.toPlanar();
        // For 9 by 5 each plane row takes 2 bytes, so the total is 4 + 2 * 4 * 5 = 44.
        EXPECT_EQ(bytes.size(), 4u + static_cast<std::size_t>((s.width + 7) / 8) * 4 * s.height);
        const auto back = PixelBlock::fromPlanar(bytes);
        ASSERT_TRUE(back.has_value()) << s.width << "x" << s.height;
        EXPECT_EQ(back->width, s.width);
        EXPECT_EQ(back->height, s.height);
        EXPECT_EQ(back->pixels, block.pixels) << s.width << "x" << s.height;
    }
}

TEST(PixelBlockPlanar, AFullWidthStripFitsThePictureFileBuffer) {
    // 80 bytes per plane, 4 planes and 88 rows make 28160, plus 4 for the sizes: 28164.
    EXPECT_LE(randomBlock(640, 88, 1).toPlanar().size(), 29000u);
}

TEST(PixelBlockPlanar, BadBytesReadAsNothing) {
    // 16 by 2 gives 4 + 2 * 4 * 2 = 20 bytes, so the case cut short has 19.
    const auto good = randomBlock(16, 2, 7).toPlanar();
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"sizes cut short", {0x10, 0x00, 0x02}},
        {"rows cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"zero width", {0x00, 0x00, 0x01, 0x00}},
        {"zero height", {0x08, 0x00, 0x00, 0x00, 0, 0, 0, 0}},
        {"huge sizes", {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) EXPECT_FALSE(PixelBlock::fromPlanar(c.bytes).has_value()) << c.label;
    // Trailing padding (the picture file's zero fill) is fine.
    auto padded = good;
    // The length check is therefore a minimum and not an exact match.
    padded.resize(good.size() + 100, 0);
    EXPECT_TRUE(PixelBlock::fromPlanar(padded).has_value());
}

}  // namespace
}  // namespace vsl
