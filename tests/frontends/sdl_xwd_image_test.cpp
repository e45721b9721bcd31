/*
 * Checks the window dump reader against dumps built in memory, so no window or X server is needed.
 * A layout description and a list of raw pixels are turned into the bytes of a dump, which readXwd
 * then parses. One test varies byte order, pixel size, padding, colour table and masks and expects
 * the same picture each time; the other expects damaged or unsupported dumps to be refused with a
 * reason. The builder and the reader must agree on the order of the header fields, so a change to
 * one needs the other checked.
 */
#include "tests/frontends/sdl_xwd_image.h"

#include <gtest/gtest.h>

namespace vsl::testing {
namespace {

// Header fields are written this way whatever byte order the layout gives, as that setting applies
// to the pixels only.
void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The defaults describe a dump the reader accepts, so a test case names just the fields in which
// it differs.
struct DumpLayout {
    std::uint32_t version = 7;
    std::uint32_t bitsPerPixel = 32;
    std::uint32_t byteOrder = 0;
    std::uint32_t padding = 0;  // extra bytes at the end of each row
    std::uint32_t colourCount = 0;
    std::uint32_t redMask = 0xFF0000, greenMask = 0x00FF00, blueMask = 0x0000FF;
};

// A window dump of `pixels` (raw values as the screen stores them), `width` wide.
std::string makeDump(const DumpLayout& layout, int width, const std::vector<std::uint32_t>& pixels) {
    // The number of pixels should be a multiple of width; the division drops an incomplete last
    // row.
    const int height = static_cast<int>(pixels.size()) / width;
    const std::string name = "root";
    const std::uint32_t bytesPerLine = static_cast<std::uint32_t>(width) * (layout.bitsPerPixel / 8) + layout.padding;
    std::string out;
    // The position in this list is the index readXwd passes to field(), so the order must not
    // change. The first entry is the header size: 25 fields of 4 bytes, "root" and its closing
    // zero make 105, which makes the reader honour the stated size instead of assuming 100.
    const std::uint32_t fields[25] = {static_cast<std::uint32_t>(100 + name.size() + 1),
                                      layout.version,
                                      2,
                                      24,
                                      static_cast<std::uint32_t>(width),
                                      static_cast<std::uint32_t>(height),
                                      0,
                                      layout.byteOrder,
                                      32,
                                      layout.byteOrder,
                                      32,
                                      layout.bitsPerPixel,
                                      bytesPerLine,
                                      4,
                                      layout.redMask,
                                      layout.greenMask,
                                      layout.blueMask,
                                      8,
                                      256,
                                      layout.colourCount,
                                      static_cast<std::uint32_t>(width),
                                      static_cast<std::uint32_t>(height),
                                      0,
                                      0,
                                      0};
    for (std::uint32_t f : fields) putBigEndian(out, f);
    out += name;
    out.push_back('\0');
    // Each colour entry takes 12 bytes. The filler is not zero, so a reader that failed to skip
    // the table would return wrong colours.
    out.append(layout.colourCount * 12, '\x55');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = pixels[static_cast<std::size_t>(y * width + x)];
            const int bytes = static_cast<int>(layout.bitsPerPixel / 8);
            for (int k = 0; k < bytes; ++k) {
                // For a 24-bit pixel the shifts run 0, 8, 16 with order 0 and 16, 8, 0 otherwise.
                const int shift = layout.byteOrder == 0 ? 8 * k : 8 * (bytes - 1 - k);
                out.push_back(static_cast<char>((value >> shift) & 0xFF));
            }
        }
        // The last row is padded too, so the pixel data is exactly bytesPerLine * height long, the
        // length the reader demands.
        out.append(layout.padding, '\0');
    }
    return out;
}

TEST(SdlXwdImage, ReadsTrueColourDumpsInEitherByteOrder) {
    struct Case {
        const char* label;
        DumpLayout layout;
        std::vector<std::uint32_t> raw;
    };
    // Six colours at a width of 3 make two rows, so a mistake in skipping row padding shows up in
    // the second. 0x123456 has three different channels, which exposes any mix-up between them.
    const std::vector<std::uint32_t> colours = {0x0000AA, 0xFFFFFF, 0xAA5500, 0x000000, 0x55FF55, 0x123456};
    std::vector<std::uint32_t> swapped;  // blue in the high byte, red in the low one
    // 0xAA5500 becomes 0x0055AA; read through the swapped masks it must come back as 0xAA5500.
    for (std::uint32_t c : colours) swapped.push_back(((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16));
    const std::vector<Case> cases = {
        {"32 bits, least significant byte first", {}, colours},
        {"32 bits, most significant byte first", {.byteOrder = 1}, colours},
        {"24 bits with padded rows", {.bitsPerPixel = 24, .padding = 2}, colours},
        {"a colour table before the pixels", {.colourCount = 3}, colours},
        {"blue and red masks swapped", {.redMask = 0x0000FF, .blueMask = 0xFF0000}, swapped},
    };
    for (const auto& c : cases) {
        const XwdResult result = readXwd(makeDump(c.layout, 3, c.raw));
        // This has to be an ASSERT: it leaves the test before the lines below dereference an empty
        // image.
        ASSERT_TRUE(result.image) << c.label << ": " << result.error;
        EXPECT_EQ(result.image->width, 3) << c.label;
        EXPECT_EQ(result.image->height, 2) << c.label;
        EXPECT_EQ(result.image->pixels, colours) << c.label;
    }
}

TEST(SdlXwdImage, RefusesWhatItCannotRead) {
    const std::vector<std::uint32_t> pixels = {1, 2, 3, 4};
    // 105 bytes of header and 2 x 2 pixels of 4 bytes make 121. Cutting at 60 falls inside the
    // fixed fields, while dropping one byte leaves a valid header whose pixels no longer fit.
    const std::string whole = makeDump({}, 2, pixels);
    struct Case {
        const char* label;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"header cut short", whole.substr(0, 60)},
        {"pixels cut short", whole.substr(0, whole.size() - 1)},
        {"another version", makeDump({.version = 6}, 2, pixels)},
        {"16 bits a pixel", makeDump({.bitsPerPixel = 16}, 2, pixels)},
    };
    for (const auto& c : cases) {
        const XwdResult result = readXwd(c.bytes);
        EXPECT_FALSE(result.image) << c.label;
        // Only the presence of a reason is checked, so the wording of the messages can change
        // freely.
        EXPECT_FALSE(result.error.empty()) << c.label;
    }
}

}  // namespace
}  // namespace vsl::testing
