/*
 * Fixes the arithmetic that turns world coordinates into screen pixels. The first tests give
 * Frame::map known points, halves, huge values and viewport edges. The later ones take that
 * mapping and roundPixel as the reference and require FrameAxes, which works out four rows in one
 * call, to agree with them exactly. The frames declared near the top are shared by both groups, so
 * changing one alters the expected numbers in several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "shared/services/frame_axes.h"
#include "shared/services/graphics_types.h"

namespace vsl {
namespace {

// wx and wy are in the frame's world window; expected is in pixels of the whole screen, not
// counted from the viewport's corner.
struct MapCase {
    const char* label;
    Frame frame;
    float wx, wy;
    PixelPoint expected;
};

// 586 pixels span 567 world units across and 184 pixels span 100 units up, so neither axis is one
// to one.
const Frame kPriceFrame = Frame::of({4, 48, 590, 232}, {0, 100, 567, 200, FrameDirection::Upward});
// The window is as large as the viewport, so x is unchanged and y only gains 48: (595,180) lands
// on (595,228).
const Frame kLabelFrame = Frame::of({4, 48, 637, 232}, {4, 0, 637, 184, FrameDirection::Downward});
// Also one pixel per unit, but y grows upward from the bottom edge: (100,50) lands on (1 + 100,
// 348 - 50) = (101,298).
const Frame kLineToolFrame = Frame::of({1, 45, 638, 348}, {0, 0, 637, 303, FrameDirection::Upward});
// Ten pixels over twenty world units: every odd world x lands on a half pixel.
const Frame kHalvingFrame = Frame::of({0, 0, 10, 10}, {0, 0, 20, 20, FrameDirection::Downward});

TEST(FrameMap, ChartFramesPlacePointsWhereTheChartExpects) {
    // Day 283 shows the scaling: 4 + 283 * 586 / 567 is about 296.48, so column 296, and price 150
    // is halfway up, 232 - 92 = 140.
    const MapCase cases[] = {
        {"price frame left bottom", kPriceFrame, 0, 100, {4, 232}},
        {"price frame right top", kPriceFrame, 567, 200, {590, 48}},
        {"day 283 at spacing 1", kPriceFrame, 283, 150, {296, 140}},
        {"label frame origin", kLabelFrame, 4, 0, {4, 48}},
        {"label frame is pixel for pixel", kLabelFrame, 595, 180, {595, 228}},
        {"label frame far corner", kLabelFrame, 637, 184, {637, 232}},
        {"line tool origin is bottom left", kLineToolFrame, 0, 0, {1, 348}},
        {"line tool far corner", kLineToolFrame, 637, 303, {638, 45}},
        {"line tool inside", kLineToolFrame, 100, 50, {101, 298}},
        {"no window: screen pixels", Frame::fullScreen(), 17, 33, {17, 33}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frame.map(c.wx, c.wy), c.expected) << c.label;
}

// A half goes to the even neighbour, not always up: world 3 maps to 1.5 and gives 2, while world 5
// maps to 2.5 and also gives 2. World 2.9 maps to 1.45, no half at all, and gives 1.
TEST(FrameMap, HalvesRoundToTheEvenPixel) {
    const MapCase cases[] = {
        {"0.5 -> 0", kHalvingFrame, 1, 1, {0, 0}},
        {"1.5 -> 2", kHalvingFrame, 3, 3, {2, 2}},
        {"2.5 -> 2", kHalvingFrame, 5, 5, {2, 2}},
        {"3.5 -> 4", kHalvingFrame, 7, 7, {4, 4}},
        {"below half rounds down", kHalvingFrame, 2.9f, 2.9f, {1, 1}},
        {"no window 2.5 and 3.5", Frame::fullScreen(), 2.5f, 3.5f, {2, 4}},
        {"negative half", Frame::fullScreen(), -2.5f, -1.5f, {-2, -2}},
        // Around 2^23, where floats stop holding halves: still the even neighbour, and
        // whole numbers from there on kept as they are.
        {"half below 2^23", Frame::fullScreen(), 8388607.5f, -8388606.5f, {8388608, -8388606}},
        {"whole from 2^23", Frame::fullScreen(), 8388609.0f, -16777218.0f, {8388609, -16777218}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frame.map(c.wx, c.wy), c.expected) << c.label;
}

// Converting a float beyond int's range is undefined in C++, so the result must be held to a
// thousand million either way before it becomes an int. On an upward axis the sign turns over: a
// hugely negative y gives a hugely positive row.
TEST(FrameMap, FarValuesAreClampedNotOverflowed) {
    const PixelPoint far = kPriceFrame.map(1e30f, -1e30f);
    EXPECT_EQ(far.x, 1000000000);
    EXPECT_EQ(far.y, 1000000000);  // upward: a very low price is far below the pane
    const PixelPoint near = kLineToolFrame.map(-1e12f, 1e12f);
    EXPECT_EQ(near.x, -1000000000);
    EXPECT_EQ(near.y, -1000000000);
}

TEST(FrameMap, ContainsIsTheInclusiveViewport) {
    EXPECT_TRUE(kPriceFrame.contains({4, 48}));
    EXPECT_TRUE(kPriceFrame.contains({590, 232}));
    EXPECT_FALSE(kPriceFrame.contains({3, 100}));
    EXPECT_FALSE(kPriceFrame.contains({591, 100}));
    EXPECT_FALSE(kPriceFrame.contains({100, 47}));
    EXPECT_FALSE(kPriceFrame.contains({100, 233}));
}

}  // namespace
}  // namespace vsl

namespace vsl {
namespace {

// Four rows at once give each row as one mapping gives it: halves, far values, NaN, both
// directions and a logarithmic axis, in every lane.
TEST(FrameAxes, FourRowsAtOnceAreTheRowsOneAtATime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> values = {100,    150.25f, 200,    -3e9f, 3e9f,  nan,   0,      -0.0f,  117.5f,
                                       1e-30f, 99.99f,  250.5f, 8.5f,  -8.5f, 1e38f, -1e38f, 160.3f, 123.456f};
    // Zero and the negative values have no logarithm, so this frame also checks that both ways of
    // mapping treat them alike.
    const Frame logarithmic = Frame::of({4, 48, 590, 232}, {0, 10, 567, 1000, FrameDirection::Upward, true});
    for (const Frame& frame :
         {kPriceFrame, kLabelFrame, kLineToolFrame, kHalvingFrame, logarithmic, Frame::fullScreen()}) {
        const FrameAxes axes(frame);
        // The start moves by one, not four, so a value passes through different lanes: those at
        // index 3 to 14 visit all four, those nearer the ends fewer.
        for (std::size_t first = 0; first + 4 <= values.size(); ++first) {
            const float four[4] = {values[first], values[first + 1], values[first + 2], values[first + 3]};
            int rows[4];
            axes.rows(four, rows);
            for (int k = 0; k < 4; ++k) {
                // The other coordinate can be 0 because a row depends on y alone and a column on x
                // alone.
                EXPECT_EQ(rows[k], frame.map(0, four[k]).y) << four[k];
                EXPECT_EQ(axes.row(four[k]), frame.map(0, four[k]).y) << four[k];
                EXPECT_EQ(axes.column(four[k]), frame.map(four[k], 0).x) << four[k];
            }
        }
    }
}

}  // namespace
}  // namespace vsl

namespace vsl {
namespace {

// On a window that maps y to itself the vector step is the rounding alone: every value's
// row is roundPixel's, at halves (to even), beside 2^23, at the far clamp and beyond.
TEST(FrameAxes, TheVectorRoundingIsRoundPixel) {
    // One pixel per world unit from 0, so scaling changes nothing and a difference can only come
    // from the rounding or the clamp.
    const Frame identity = Frame::of({0, 0, 1, 1}, {0, 0, 1, 1, FrameDirection::Downward});
    const FrameAxes axes(identity);
    std::vector<float> values = {std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 kFarPixel,
                                 -kFarPixel,
                                 std::nextafter(kFarPixel, 2e9f),
                                 std::nextafter(-kFarPixel, -2e9f),
                                 3e38f,
                                 -3e38f,
                                 -0.0f};
    // Each half from -1999.5 to 2000.5 goes in with the nearest float on either side, which must
    // round to the nearer whole number and not to the even one.
    for (int k = -2000; k <= 2000; ++k) {
        values.push_back(static_cast<float>(k) + 0.5f);
        values.push_back(std::nextafter(static_cast<float>(k) + 0.5f, 1e9f));
        values.push_back(std::nextafter(static_cast<float>(k) + 0.5f, -1e9f));
    }
    // Floats lose their halves at 2^23 and their odd whole numbers at 2^24. The walk starts eight
    // floats nearer zero and takes sixteen values outward, across the edge; aiming at 2 * edge
    // leads away from zero for the negative edges too.
    for (float edge : {8388608.0f, -8388608.0f, 16777216.0f, -16777216.0f}) {
        float value = edge;
        for (int k = 0; k < 8; ++k) value = std::nextafter(value, 0.0f);
        for (int k = 0; k < 16; ++k, value = std::nextafter(value, 2 * edge)) values.push_back(value);
    }
    while (values.size() % 4 != 0) values.push_back(0.25f);
    // The padding has made the count a multiple of four, so the last group does not read past the
    // end.
    for (std::size_t first = 0; first < values.size(); first += 4) {
        const float four[4] = {values[first], values[first + 1], values[first + 2], values[first + 3]};
        int rows[4];
        axes.rows(four, rows);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(rows[k], roundPixel(four[k])) << four[k];
    }
}

}  // namespace
}  // namespace vsl
