/*
 * Writes pictures with writePng and writeIndexedPng and reads them back through libpng, comparing
 * the RGB values and the form in which they are stored. Up to 16 colours are expected as 4-bit
 * palette indices, up to 256 as 8-bit indices and more than that as plain RGB. Further tests cover
 * the ignored top byte of a pixel, a wrong number of indices, and what remains in the directory
 * after a picture is replaced or cannot be written.
 */
#include "shared/services/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "shared/services/display.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

// What a written file holds: its pixels as 0xRRGGBB and how they are stored. The storage has to be
// noted separately, since decoding turns every form into the same RGB.
struct ReadBack {
    std::vector<std::uint32_t> rgb;
    bool colourMapped = false;  // the file stores palette indices
    int bitDepth = 0;           // bits of each index or channel
};

// Returns nothing if the file cannot be opened or decoded, or if its size is not the expected one.
std::optional<ReadBack> readBack(const std::filesystem::path& file, int width, int height) {
    png_image image{};
    // libpng refuses the structure unless the version is set and the rest is zero before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    ReadBack result;
    // Has to be read before the next line overwrites the format with the one wanted for decoding.
    result.colourMapped = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGB;
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
        // Giving up between the two libpng calls leaves its read state allocated, so it is freed
        // here. png_image_finish_read releases it by itself.
        png_image_free(&image);
        return std::nullopt;
    }
    // The size macro works from the format set above, here three bytes per pixel. The row stride
    // of 0 below means rows without padding.
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
    // The header chunk follows the 8-byte signature; its ninth byte is the bit depth.
    const std::string fileBytes = testing::readFile(file);
    // The signature takes 8 bytes, the chunk's length and type 4 each, width and height 8 more; so
    // the depth stands at offset 24.
    result.bitDepth = fileBytes.size() > 24 ? static_cast<unsigned char>(fileBytes[24]) : 0;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        result.rgb.push_back((std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2]);
    return result;
}

// A picture of `colours` distinct colours spread over the screen's size, in runs and
// single pixels alike, so both the run and the lookup paths of the writer are crossed.
std::vector<std::uint32_t> pictureOf(int colours, int width, int height) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // The count is an upper limit. A 7 by 3 picture asked for 16 colours uses four indices: 0,
        // 7 and 14 from the multiples of 7, and 1 from the run that starts at pixel 13.
        const std::size_t colour = (i % 7 == 0 ? i : i / 13) % static_cast<std::size_t>(colours);
        // The multiplier is odd, so different indices stay different after the cut to 24 bits.
        rgb[i] = colours <= 16 ? colourRgb(static_cast<int>(colour))
                               : static_cast<std::uint32_t>((colour * 0x010203u + 5u) & 0xFFFFFFu);
    }
    return rgb;
}

TEST(PngFile, EveryPictureReadsBackToTheSameRgbInTheSmallestForm) {
    struct Case {
        int colours;
        int width;
        int height;
        bool colourMapped;
        int bitDepth;
    };
    // The cases sit on both sides of each limit, 16 to 17 and 256 to 257. The last has only 3977
    // pixels and fewer than 3000 colours, but its runs alone use indices 0 to 305, enough to rule
    // out a palette.
    const Case cases[] = {
        {1, kScreenWidth, kScreenHeight, true, 4},
        {16, kScreenWidth, kScreenHeight, true, 4},
        {16, 7, 3, true, 4},  // an odd width: the last index of a row in the high half of its byte
        {16, 1, 1, true, 4},
        {17, kScreenWidth, kScreenHeight, true, 8},
        {256, kScreenWidth, kScreenHeight, true, 8},
        {257, kScreenWidth, kScreenHeight, false, 8},
        {3000, 97, 41, false, 8},
    };
    testing::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.colours << " colours, " << c.width << " x " << c.height);
        const std::vector<std::uint32_t> rgb = pictureOf(c.colours, c.width, c.height);
        std::string error;
        ASSERT_TRUE(writePng(dir / "p.png", rgb, c.width, c.height, &error)) << error;
        const auto back = readBack(dir / "p.png", c.width, c.height);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->colourMapped, c.colourMapped);
        EXPECT_EQ(back->bitDepth, c.bitDepth);
        EXPECT_EQ(back->rgb, rgb);
    }
}

TEST(PngFile, TheTopByteOfAPixelIsNotAColour) {
    testing::TempDir dir;
    // The first two pixels differ only in the top byte and must read back as the same colour.
    const std::vector<std::uint32_t> rgb = {0xFF102030, 0x00102030, 0x12405060};
    ASSERT_TRUE(writePng(dir / "p.png", rgb, 3, 1, nullptr));
    const auto back = readBack(dir / "p.png", 3, 1);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rgb, (std::vector<std::uint32_t>{0x102030, 0x102030, 0x405060}));
}

TEST(PngFile, ColourIndicesGoStraightToAPaletteImage) {
    // A remapped palette, as a chart with another background shows it.
    std::array<std::uint32_t, 16> colours{};
    // Index 0 shows colour 3 and index 13 shows colour 0, so a writer that ignored the given table
    // would fail.
    for (int i = 0; i < 16; ++i) colours[static_cast<std::size_t>(i)] = colourRgb((i + 3) % 16);
    testing::TempDir dir;
    for (const auto& [width, height] : {std::pair{kScreenWidth, kScreenHeight}, std::pair{7, 3}, std::pair{1, 1}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        std::vector<std::uint32_t> expected(indices.size());
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // Runs of 11 pixels, broken by every fifth one: pixel 10 gets index 10, pixel 11 gets
            // 11 / 11 = 1.
            indices[i] = static_cast<std::uint8_t>((i % 5 == 0 ? i : i / 11) % 16);
            expected[i] = colours[indices[i]];
        }
        std::string error;
        ASSERT_TRUE(writeIndexedPng(dir / "i.png", indices, width, height, colours, &error)) << error;
        const auto back = readBack(dir / "i.png", width, height);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(back->colourMapped);
        EXPECT_EQ(back->bitDepth, 4);
        EXPECT_EQ(back->rgb, expected);
    }
    // Five indices cannot fill 2 by 2 pixels. The call must fail before it leaves a file, and it
    // must accept a null error pointer.
    EXPECT_FALSE(writeIndexedPng(dir / "bad.png", std::vector<std::uint8_t>(5), 2, 2, colours, nullptr));
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
}

TEST(PngFile, AnOldPictureIsReplacedWholeAndADirectoryInTheWayIsLeftAlone) {
    testing::TempDir dir;
    const std::vector<std::uint32_t> first = pictureOf(3, 40, 20), second = pictureOf(16, 40, 20);
    ASSERT_TRUE(writePng(dir / "p.png", first, 40, 20, nullptr));
    ASSERT_TRUE(writePng(dir / "p.png", second, 40, 20, nullptr));
    const auto back = readBack(dir / "p.png", 40, 20);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rgb, second);
    std::vector<std::string> names;
    // Lists the whole directory, so a leftover under whatever name would be noticed.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"p.png"}) << "the old picture or the temporary file was left";

    std::filesystem::create_directory(dir / "d.png");
    // The file inside shows whether the directory was emptied or replaced by the failed write.
    testing::writeFile(dir / "d.png" / "inside", "kept");
    std::string error;
    EXPECT_FALSE(writePng(dir / "d.png", second, 40, 20, &error));
    EXPECT_EQ(testing::readFile(dir / "d.png" / "inside"), "kept");
    // A failed write also has to remove its own temporary file.
    EXPECT_FALSE(std::filesystem::exists(dir / "d.png.tmp"));
}

}  // namespace
}  // namespace vsl
