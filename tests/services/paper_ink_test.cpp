#include "shared/services/paper_ink.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "shared/services/display.h"
#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

double linear(std::uint32_t channel) {
    const double c = static_cast<double>(channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::array<double, 3> linearRgb(std::uint32_t rgb) {
    return {linear((rgb >> 16) & 0xFF), linear((rgb >> 8) & 0xFF), linear(rgb & 0xFF)};
}

// The relative luminance and contrast ratio of the accessibility guidelines.
double luminance(std::uint32_t rgb) {
    const auto [r, g, b] = linearRgb(rgb);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
double contrastToWhite(std::uint32_t rgb) { return 1.05 / (luminance(rgb) + 0.05); }

// CIE L*a*b* under D65, and the distance between two colours in it (1976).
std::array<double, 3> lab(std::uint32_t rgb) {
    const auto [r, g, b] = linearRgb(rgb);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double distance(std::uint32_t a, std::uint32_t b) {
    const auto p = lab(a);
    const auto q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(PaperInk, EveryColourReadsOnWhiteAndStaysApartFromTheOthers) {
    for (int colour = 1; colour < 16; ++colour)
        EXPECT_GE(contrastToWhite(paperInk(colour)), 4.5) << "colour " << colour;
    // White prints black, as it always has; the others stay apart from each other
    // (a distance of 15 is several times what the eye tells apart side by side).
    EXPECT_EQ(paperInk(15), 0x000000u);
    for (int a = 1; a < 15; ++a)
        for (int b = a + 1; b < 16; ++b)
            EXPECT_GE(distance(paperInk(a), paperInk(b)), 15.0) << "colours " << a << " and " << b;
    // The yellow of the bars no longer prints as yellow, nor as the brown it darkens towards.
    EXPECT_NE(paperInk(14), colourRgb(14));
    EXPECT_GE(distance(paperInk(14), paperInk(6)), 15.0);
}

TEST(PaperInk, ThePrintedScreenIsTheSheetWithEachColourInItsInk) {
    testing::FakeFrontend frontend;
    Machine machine(frontend);
    machine.setGraphicsMode();
    machine.setPaletteEntry(0, 1);   // a blue screen background is still the sheet
    machine.setPaletteEntry(3, 14);  // colour 3 shows as yellow: it prints in yellow's ink
    machine.plotPixel(10, 10, 3);
    machine.plotPixel(11, 10, 15);
    const Display& display = machine.display();
    const std::vector<std::uint32_t> paper = renderPaperRgb(display);
    EXPECT_EQ(paper[0], kPaperWhite);
    EXPECT_EQ(paper[10 * kScreenWidth + 10], paperInk(14));
    EXPECT_EQ(paper[10 * kScreenWidth + 11], 0x000000u);
    // The exact screen is unchanged.
    const std::vector<std::uint32_t> screen = renderRgb(display);
    EXPECT_EQ(screen[10 * kScreenWidth + 10], colourRgb(14));
    EXPECT_EQ(screen[0], colourRgb(1));
}

}  // namespace
}  // namespace vsl
