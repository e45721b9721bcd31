/*
 * Checks the size chosen for a sixel picture and, where VSL_HAVE_SIXEL is defined, the picture
 * itself. The image test draws on a Machine in graphics mode, turns its display into a sixel
 * string and has libsixel decode that string again. Each decoded pixel is then matched to the
 * closest of the 16 screen colours, so the checks compare colour numbers at chosen points and not
 * exact channel values.
 */
#include "frontends/terminal/terminal_sixel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

#ifdef VSL_HAVE_SIXEL
#include <sixel.h>
#endif

namespace vsl {
namespace {

TEST(TerminalSixel, ThePictureKeepsTheScreensShapeInsideTheArea) {
    struct Case {
        PixelSize area;
        PixelSize expected;
    };
    // The shape kept is 4:3: a height of 720 gives 720 * 4 / 3 = 960 columns, and a width of 800
    // gives 800 * 3 / 4 = 600 rows. An empty area still gives a picture of one pixel.
    const std::vector<Case> cases = {
        {{1280, 720}, {960, 720}},  // wide: the height sets the size
        {{800, 1000}, {800, 600}},  // tall: the width sets the size
        {{640, 480}, {640, 480}},
        {{0, 0}, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sixelPictureSize(c.area), c.expected) << c.area.width << " x " << c.area.height;
}

#ifdef VSL_HAVE_SIXEL
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<int> colours;  // per pixel, the nearest of the 16
};

// Sixel colours are percentages, so each channel comes back within a step or two.
int nearestColour(const unsigned char* rgb) {
    int best = 0;
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so colour 0 always replaces it.
    int bestDistance = 1 << 30;
    for (int colour = 0; colour < 16; ++colour) {
        const std::uint32_t want = colourRgb(colour);
        int distance = 0;
        for (int channel = 0; channel < 3; ++channel) {
            // The shifts 16, 8 and 0 take red, green and blue in the order of the palette bytes.
            const int d = static_cast<int>((want >> (16 - 8 * channel)) & 0xFF) - rgb[channel];
            distance += d * d;
        }
        if (distance < bestDistance) best = colour, bestDistance = distance;
    }
    return best;
}

Decoded decode(const std::string& sixel) {
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int colours = 0;
    Decoded decoded;
    std::string copy = sixel;
    const SIXELSTATUS status =
        sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()), &pixels,
                         &decoded.width, &decoded.height, &palette, &colours, nullptr);
    // A failed decode returns width 0, so the caller's width assertion stops the test before it
    // indexes an empty vector.
    if (SIXEL_FAILED(status)) return {};
    for (int i = 0; i < decoded.width * decoded.height; ++i) {
        // Each pixel is an index into a palette of three bytes per entry.
        decoded.colours.push_back(nearestColour(palette + pixels[i] * 3));
    }
    std::free(pixels);
    std::free(palette);
    return decoded;
}

TEST(TerminalSixel, TheImageDecodesToTheScreenScaledThroughThePalette) {
    testing::FakeFrontend frontend;
    Machine machine(frontend);
    machine.setGraphicsMode();
    for (int y = 0; y < 350; ++y) machine.plotPixel(320, y, 14);  // a one-pixel line down the middle
    for (int x = 0; x < 320; ++x) machine.plotPixel(x, 175, 4);   // and one across the left half
    machine.setPaletteEntry(0, 1);                                // colour 0 shows as blue

    // 640 columns become 320 and 350 rows become 240, so column 320 lands on 160 and row 175 on
    // 175 * 240 / 350 = 120.
    const std::optional<std::string> image = sixelImage(machine.display(), {320, 240});
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->starts_with("\x1bP")) << "a device control string";
    EXPECT_TRUE(image->ends_with("\x1b\\")) << "ended by the string terminator";

    const Decoded decoded = decode(*image);
    ASSERT_EQ(decoded.width, 320);
    ASSERT_GE(decoded.height, 240);  // sixel rows come in sixes; the picture is the top 240
    auto at = [&](int x, int y) { return decoded.colours[static_cast<std::size_t>(y * decoded.width + x)]; };
    for (int y = 0; y < 240; y += 7) EXPECT_EQ(at(160, y), 14) << "the line survives halving, row " << y;
    for (int x = 0; x < 160; x += 7) EXPECT_EQ(at(x, 120), 4) << "the line across, column " << x;
    EXPECT_EQ(at(10, 10), 1) << "colour 0 through the palette";
    EXPECT_EQ(at(300, 200), 1);
    // Column 200 stands for screen column 400, past the last plotted column, 319.
    EXPECT_EQ(at(200, 120), 1) << "the line across ends half way";
}
#endif

}  // namespace
}  // namespace vsl
