#if VSL_HAVE_SDL

#include "frontends/sdl/sdl_picture_area.h"

#include <gtest/gtest.h>

#include "shared/services/display.h"

namespace vsl {
namespace {

struct FitCase {
    int outputWidth;
    int outputHeight;
    PictureArea expected;
};

TEST(SdlPictureArea, FitsTheLargestFourByThreeRectangleCentred) {
    const std::vector<FitCase> cases = {
        {960, 720, {0, 0, 960, 720}},  // the default window: no bars
        {640, 480, {0, 0, 640, 480}},
        {1000, 600, {100, 0, 800, 600}},  // wider: bars left and right
        {800, 800, {0, 100, 800, 600}},   // taller: bars above and below
        {901, 500, {117, 0, 667, 500}},   // 666.7 wide rounds to 667
        {3, 1000, {0, 499, 3, 2}},
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {}},  // a minimised window shows nothing
        {800, 0, {}},
        {-4, 300, {}},
    };
    for (const auto& c : cases) {
        const PictureArea got = fitPicture(c.outputWidth, c.outputHeight);
        EXPECT_EQ(got, c.expected) << c.outputWidth << "x" << c.outputHeight << " gave " << got.x << "," << got.y << " "
                                   << got.width << "x" << got.height;
        EXPECT_LE(got.x + got.width, std::max(c.outputWidth, 0));
        EXPECT_LE(got.y + got.height, std::max(c.outputHeight, 0));
    }
}

TEST(SdlPictureArea, TextCellsTileTheAreaWithoutGapsOrOverlaps) {
    for (const PictureArea& area : {fitPicture(960, 720), fitPicture(901, 500), fitPicture(1920, 1080),
                                    fitPicture(320, 240), fitPicture(200, 150)}) {
        for (int row = 1; row <= kTextRows; ++row) {
            for (int column = 1; column <= kTextColumns; ++column) {
                const PictureArea cell =
                    scaleToArea(area, (column - 1) * kCellWidth, (row - 1) * kCellHeight, kCellWidth, kCellHeight);
                const PictureArea right =
                    scaleToArea(area, column * kCellWidth, (row - 1) * kCellHeight, kCellWidth, kCellHeight);
                const PictureArea below =
                    scaleToArea(area, (column - 1) * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight);
                ASSERT_EQ(cell.x + cell.width, right.x) << "row " << row << " column " << column;
                ASSERT_EQ(cell.y + cell.height, below.y) << "row " << row << " column " << column;
            }
        }
        const PictureArea whole = scaleToArea(area, 0, 0, kScreenWidth, kScreenHeight);
        EXPECT_EQ(whole, area);
    }
}

TEST(SdlPictureArea, ScalesScreenPixelsIntoTheArea) {
    const PictureArea area = fitPicture(1000, 600);  // 800 x 600 from x 100
    // Row 8, column 7 of the text screen: pixels 48-55 across, 98-111 down.
    EXPECT_EQ(scaleToArea(area, 48, 98, 8, 14), (PictureArea{160, 168, 10, 24}));
    // The cursor's two scan lines at the bottom of the same cell.
    EXPECT_EQ(scaleToArea(area, 48, 109, 8, 2), (PictureArea{160, 186, 10, 4}));
}

TEST(SdlPictureArea, EnlargesByTheSmallestWholeMultipleThatReachesTheArea) {
    struct Case {
        PictureArea area;
        WholeMultiple expected;
    };
    const Case cases[] = {
        {{0, 0, 640, 350}, {640, 350}},      // the screen's own size: pixel for pixel
        {{0, 0, 1280, 700}, {1280, 700}},    // whole multiples both ways
        {{0, 0, 960, 720}, {1280, 1050}},    // fitted down from 2 x 3
        {{0, 0, 1440, 1080}, {1920, 1400}},  // a full-HD screen's 4:3 area
        {{0, 0, 320, 240}, {640, 350}},      // smaller than the screen: shrunk smoothly
        {{0, 0, 0, 0}, {640, 350}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeMultipleFor(c.area), c.expected) << c.area.width << " x " << c.area.height;
}

}  // namespace
}  // namespace vsl

#endif  // VSL_HAVE_SDL
