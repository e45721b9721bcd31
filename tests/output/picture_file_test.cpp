// Picture files: the layout byte for byte, reading back, damaged files, the name rules.
#include "chart/output/picture_file.h"

#include <gtest/gtest.h>

#include <random>

namespace vsl::chart {
namespace {

// Checks the picture format from both sides: exact bytes from the writer, a round trip through the
// reader, and refusal of damaged copies of a good file; the rules for picture names follow. Pixels
// are masked to 0..15 because the file has four planes of one bit each, and the fixed seed makes a
// failure repeatable.
PixelBlock randomStrip(int rows, unsigned seed) {
    std::mt19937 random(seed);
    PixelBlock block{kPictureWidth, rows, std::vector<std::uint8_t>(static_cast<std::size_t>(kPictureWidth) * rows)};
    for (auto& pixel : block.pixels) pixel = static_cast<std::uint8_t>(random() & 15);
    return block;
}

TEST(PictureFile, LayoutOfAStrip) {
    // The size is the same for each strip, whatever its rows: 7 bytes of header and 29000 of
    // image.
    for (const PictureStrip& strip : kPictureStrips) {
        PixelBlock block{kPictureWidth, strip.rows, std::vector<std::uint8_t>(kPictureWidth * strip.rows, 0)};
        block.pixels[0] = 0x9;                  // top-left pixel: planes 0 and 3
        block.pixels[kPictureWidth + 9] = 0x2;  // row 1, x 9: plane 1
        const auto bytes = pictureFileBytes(block);
        ASSERT_EQ(bytes.size(), 29007u) << strip.number;
        // Mark, segment A000, offset 0, length 29000 (0x7148).
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7),
                  (std::vector<std::uint8_t>{0xFD, 0x00, 0xA0, 0x00, 0x00, 0x48, 0x71}));
        // Width 640 and the strip's height.
        EXPECT_EQ(bytes[7], 0x80);
        // Low byte first: 0x0280 is 640.
        EXPECT_EQ(bytes[8], 0x02);
        EXPECT_EQ(bytes[9], strip.rows);
        EXPECT_EQ(bytes[10], 0);
        // Row 0: plane 0 byte 0 and plane 3 byte 0 hold the top bit; row 1 plane 1 byte 1 bit 6.
        EXPECT_EQ(bytes[11], 0x80);
        // A plane's row takes 640 / 8 = 80 bytes, so a pixel row takes 320. Colour 9 is binary
        // 1001, which leaves plane 1 clear here and sets plane 3 at offset 240.
        EXPECT_EQ(bytes[11 + 80], 0x00);
        EXPECT_EQ(bytes[11 + 240], 0x80);
        // x 9 falls in byte 9 / 8 = 1, and 0x80 shifted right by 9 % 8 = 1 gives 0x40.
        EXPECT_EQ(bytes[11 + 320 + 80 + 1], 0x40);
        // Zeros from the end of the last row to the end of the image.
        const std::size_t end = 11 + 320 * static_cast<std::size_t>(strip.rows);
        // With 88 rows the pixels end at 11 + 28160 = 28171, which leaves 836 bytes to be zero.
        EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(PictureFile, ReadsBackWhatItWrote) {
    for (const PictureStrip& strip : kPictureStrips) {
        const PixelBlock block = randomStrip(strip.rows, static_cast<unsigned>(strip.number));
        const PictureRead read = readPictureBytes(pictureFileBytes(block));
        ASSERT_TRUE(read.strip.has_value()) << read.problem;
        EXPECT_EQ(read.strip->width, block.width);
        EXPECT_EQ(read.strip->height, block.height);
        EXPECT_EQ(read.strip->pixels, block.pixels);
    }
}

TEST(PictureFile, DamagedFilesAreRefusedWithAReason) {
    const auto good = pictureFileBytes(randomStrip(88, 7));
    // Works on a copy, so each case differs from the good file in one byte only.
    auto withByte = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // The changed bytes combine with their neighbours: length 0xFF48 is 65352, more than the file
    // holds; 0x1048 is 4168, less than the 28160 that 88 rows need; width 0x027F is 639; height
    // 0x0258 is 600.
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"a text file", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
        {"no mark", withByte(0, 0xFE)},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 5000)},
        {"length beyond the file", withByte(6, 0xFF)},
        {"length too small for its rows", withByte(6, 0x10)},
        {"width not 640", withByte(7, 0x7F)},
        {"height 0", withByte(9, 0)},
        {"height beyond the screen", withByte(10, 0x02)},
    };
    for (const auto& c : cases) {
        const PictureRead read = readPictureBytes(c.bytes);
        EXPECT_FALSE(read.strip.has_value()) << c.label;
        EXPECT_FALSE(read.problem.empty()) << c.label;
    }
}

// Only digits at the end go, so "g5x7" keeps its 5 and comes back in capitals. "99" has nothing
// left and takes the fallback name, as empty input does.
TEST(PictureFile, NamesLoseTheirTrailingDigits) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"GM12", "GM"}, {"99", "AAPL"}, {"", "AAPL"}, {"g5x7", "G5X"}, {"chart", "CHART"}, {"A1B", "A1B"},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureName(c.typed, "AAPL"), c.name) << c.typed;
}

TEST(PictureFile, NamesThatCouldLeaveTheFolderAreNotPictureNames) {
    for (const char* name : {"GM", "A-B", "X_1A"}) EXPECT_TRUE(isPictureName(name)) << name;
    for (const char* name : {"", "..", "A\\B", "A/B", "C:X", "A.B", "*", "G?"})
        EXPECT_FALSE(isPictureName(name)) << name;
}

}  // namespace
}  // namespace vsl::chart
