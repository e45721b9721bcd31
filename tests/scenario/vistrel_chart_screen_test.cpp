// The chart screen of the sample data, run headless: golden pictures and pixel checks of
// the frame, a bar, the grid dots and a price label.
#include <gtest/gtest.h>

#include "shared/services/graphics_types.h"
#include "shared/services/machine.h"
#include "tests/scenario/vistrel_chart_support.h"
#include "tests/support/golden.h"

namespace vsl::testing {
namespace {

// Default colours: bars 14, frame 1, grid and labels 4, background 0.
constexpr int kBars = 14, kFrame = 1, kGrid = 4;

// The pictures cover the whole screen, so any changed pixel fails here even where the detailed
// checks below do not look. The weekly count of 2000 is larger than the sample's roughly four
// years of days, so the whole file is folded.
TEST(VistrelChartGolden, SampleDailyAndWeekly) {
    ChartRun daily(chartSettings("GOOG"));
    EXPECT_TRUE(matchesGolden("goog-daily", daily.pixels("{F10}")));
    ChartRun weekly(chartSettings("GOOG", "2000", "", ".VSL", 2));
    EXPECT_TRUE(matchesGolden("goog-weekly", weekly.pixels("{F10}")));
}

TEST(VistrelChartDates, LabelsReadTheYearOnLongChartsAndNeverRunTogether) {
    // The expected text is the entire screen row, so a label that is missing, added or moved by a
    // single column fails. The blanks between labels are part of the expectation and must not be
    // tidied.
    const struct {
        const char* label;
        std::string settings;
        std::string row18;
    } cases[] = {
        {"150 days of GOOG: month and day", chartSettings("GOOG"),
         " 03/13   04/08   05/01   05/27    06/19    07/16   08/08   09/03    09/26 10/14 "},
        {"four years of GOOG weeks: month and year", chartSettings("GOOG", "2000", "", ".VSL", 2),
         " 08/04   02/05   08/05    01/06   07/06   01/07    07/07   12/07    06/08 10/08 "},
        // 09/18 would end where 09/19 starts.
        {"15 days of MSFT: labels that would touch the one before are left out", chartSettings("MSFT", "15"),
         "     08/29          09/04    09/08          09/11     09/15     09/17     09/19 "},
        {"300 days of GOOG months: month and year, none touching", chartSettings("GOOG", "300", "", ".VSL", 3),
         "     08/07          11/07    01/08          04/08     06/08     08/08     10/08 "},
    };
    for (const auto& c : cases) {
        ChartRun run(c.settings);
        EXPECT_EQ(dumpRow(run.run("{F10}"), 18), c.row18) << c.label;
    }
}

// The last 150 days of GOOG: Hi 602.45, Low 310.3, so the margin is 15 and the pane runs
// from 295.3 to 617.45.
struct GoogDaily : ::testing::Test {
    // Drawn once and shared by the tests of this fixture, which only read it. A test that changed
    // it would disturb the ones after it.
    static std::vector<std::uint8_t> pixels;
    static void SetUpTestSuite() {
        // An empty begin selects the last 150 days, the range on which the numbers in the tests
        // below depend.
        ChartRun run(chartSettings("GOOG"));
        pixels = run.pixels("{F10}");
    }
    static Frame price() {
        // The tests' own copy of the price pane's scale. It turns world units into pixels, so
        // expected places follow from prices: world x 566 lands at 4 + 566 x 586 / 567, rounded to
        // 589, and 567 on the last column, 590. With the upward direction a higher price has a
        // smaller y.
        return Frame::of(Viewport{4, 48, 590, 232}, WorldWindow{0, 295.3f, 567, 617.45f, FrameDirection::Upward});
    }
};
std::vector<std::uint8_t> GoogDaily::pixels;

TEST_F(GoogDaily, FrameAndRules) {
    // One byte per pixel, row after row. This stops the test early on a failed or short dump, for
    // which pixelAt would give -1.
    ASSERT_EQ(pixels.size(), 640u * 350u);
    // Rows 45 and 348 are the top and bottom of the frame. Rows 233 and 252 are the rules inside
    // it: the price pane ends just above the first, and the volume labels are searched for from
    // just below the second.
    for (int x = 1; x <= 639; ++x) {
        ASSERT_EQ(pixelAt(pixels, x, 45), kFrame) << x;
        ASSERT_EQ(pixelAt(pixels, x, 348), kFrame) << x;
        ASSERT_EQ(pixelAt(pixels, x, 233), kFrame) << x;
        ASSERT_EQ(pixelAt(pixels, x, 252), kFrame) << x;
    }
    for (int y = 45; y <= 348; ++y) {
        ASSERT_EQ(pixelAt(pixels, 1, y), kFrame) << y;
        // Column 0 must stay background, which pins the left edge to exactly one column.
        ASSERT_EQ(pixelAt(pixels, 0, y), 0) << y;
        // The volume labels ("18.2M", "9.11M") end well before the frame's right edge.
        ASSERT_EQ(pixelAt(pixels, 639, y), kFrame) << y;
    }
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pixelAt(pixels, x, 44), 0) << "nothing between the header and the frame";
}

TEST_F(GoogDaily, TheLastBar) {
    // 10/14/08: open 393.53, high 394.5, low 357, close 362.71, at world x 566.
    const PixelPoint high = price().map(566, 394.5f), low = price().map(566, 357);
    const PixelPoint open = price().map(565, 393.53f), close = price().map(567, 362.71f);
    ASSERT_EQ(high.x, 589);
    for (int y = high.y; y <= low.y; ++y) EXPECT_EQ(pixelAt(pixels, 589, y), kBars) << y;
    // The pixels just beyond both ends must have another colour, so a stem drawn too long fails as
    // well as one too short.
    EXPECT_NE(pixelAt(pixels, 589, high.y - 1), kBars);
    EXPECT_NE(pixelAt(pixels, 589, low.y + 1), kBars);
    EXPECT_EQ(pixelAt(pixels, open.x, open.y), kBars) << "the open tick reaches one unit left";
    EXPECT_EQ(pixelAt(pixels, close.x, close.y), kBars) << "the close tick reaches one unit right";
    // The close tick ends on the pane's last column, so it must survive the clipping at the right
    // edge.
    EXPECT_EQ(close.x, 590);
}

TEST_F(GoogDaily, GridDotsEveryTwentyFiveUnits) {
    // The lowest grid line is 300 (step 20 from the next multiple of 10 above 295.3).
    const int row = price().map(0, 300).y;
    int dots = 0;
    // The lowest price, 310.3, lies above this line, so no bar covers a dot and the count is
    // exact. The next dot would be at 4 + 25 x 23 = 579, beyond the world's edge at 567.
    for (int x = 4; x <= 590; ++x) dots += pixelAt(pixels, x, row) == kGrid;
    EXPECT_EQ(dots, 23) << "world x 4, 29, ... 554 inside the pane";
    // With the count already fixed at 23, finding each of these 23 places lit means that no dot
    // sits anywhere else in the row.
    for (int k = 0; k < 23; ++k) {
        const PixelPoint dot = price().map(static_cast<float>(4 + 25 * k), 300);
        EXPECT_EQ(pixelAt(pixels, dot.x, dot.y), kGrid) << k;
    }
    for (int y = 48; y <= 232; ++y) ASSERT_NE(pixelAt(pixels, 591, y), kGrid) << "dots beyond the pane are clipped";
}

TEST_F(GoogDaily, PriceLabelDrawnPixelByPixelLevelWithItsLine) {
    // " 300": position 180 - round(4.7 / 322.15 x 184) = 177, so its top row is pixel row
    // 225; characters 7 pixels apart from x 595, each pattern's columns 0-6 at x + 1 .. x + 7.
    const std::string text = " 300";
    const int top = 48 + 177;
    for (int r = 0; r < 8; ++r) {
        for (int x = 595; x <= 637; ++x) {
            // At x 595 the quotient truncates to 0 but the remainder is -1, so the x >= 596 test
            // below must come before the shift. At x 603 the result is k = 1 and column 0, the
            // left edge of the "3".
            const int k = (x - 596) / 7;
            const int column = (x - 596) % 7;
            bool lit = false;
            // The pattern's leftmost pixel is its high bit. Past the fourth character, from x 624
            // on, nothing is expected to be lit.
            if (x >= 596 && k < static_cast<int>(text.size()))
                lit = (Machine::glyph8x8(
                           static_cast<std::uint8_t>(text[static_cast<std::size_t>(k)]))[static_cast<std::size_t>(r)] &
                       (0x80 >> column)) != 0;
            // Compared both ways: a lit pixel must have the label colour, and an unlit one must
            // not.
            EXPECT_EQ(pixelAt(pixels, x, top + r) == kGrid, lit) << "x " << x << " row " << r;
        }
    }
    for (int x = 595; x <= 637; ++x) EXPECT_NE(pixelAt(pixels, x, top - 1), kGrid) << x;
}

TEST_F(GoogDaily, VolumeLabelsAreShortEnoughToBeRead) {
    // The two grid lines of the volume pane, 9,110,000 and 18,220,000, labelled from x 590
    // in the 8 x 8 patterns: found once each, wholly before the screen's edge.
    const auto drawnAt = [](const std::string& text, int top) {
        // Tells whether the text stands with its top at this row. The window is wider than the
        // text and its empty part must be dark as well, so a longer label or one shifted by a
        // pixel does not match.
        for (int r = 0; r < 8; ++r)
            for (int x = 590; x <= 638; ++x) {
                const int k = (x - 591) / 7;
                bool lit = false;
                if (x >= 591 && k < static_cast<int>(text.size()))
                    lit = (Machine::glyph8x8(static_cast<std::uint8_t>(
                               text[static_cast<std::size_t>(k)]))[static_cast<std::size_t>(r)] &
                           (0x80 >> ((x - 591) % 7))) != 0;
                if ((pixelAt(pixels, x, top + r) == kGrid) != lit) return false;
            }
        return true;
    };
    for (const std::string label : {"9.11M", "18.2M"}) {
        int found = 0;
        // Tries each possible top row. The last, 340, covers rows up to 347, just above the
        // frame's bottom line at 348. A result of exactly 1 rules out both a missing and a
        // repeated label.
        for (int top = 253; top <= 340; ++top) found += drawnAt(label, top);
        EXPECT_EQ(found, 1) << label;
    }
}

}  // namespace
}  // namespace vsl::testing

namespace vsl::testing {
namespace {

// Walks a golden picture through its life in a private folder: none yet, accepted, differing, and
// matching again. The steps build on one another's files, so their order matters.
TEST(GoldenPictures, CandidateMismatchAndMatch) {
    if (std::getenv("VSL_UPDATE_GOLDENS") != nullptr) GTEST_SKIP() << "the helper's own failures are under test";
    TempDir dir;
    std::vector<std::uint8_t> screen(640 * 350, 0);
    for (int x = 10; x < 20; ++x) screen[static_cast<std::size_t>(5 * 640 + x)] = 14;

    // Without a golden picture the check must fail, not pass quietly, while leaving a candidate to
    // look at.
    const ::testing::AssertionResult missing = matchesGoldenIn(dir.path(), "pane", screen);
    EXPECT_FALSE(missing);
    ASSERT_TRUE(std::filesystem::exists(dir / "pane-CANDIDATE.png"));
    EXPECT_EQ(readIndexedPng(dir / "pane-CANDIDATE.png"), screen) << "the candidate holds the colour indices";

    // Renaming the candidate is how a picture gets accepted, so the same screen must match from
    // here on.
    std::filesystem::rename(dir / "pane-CANDIDATE.png", dir / "pane.png");
    EXPECT_TRUE(matchesGoldenIn(dir.path(), "pane", screen));

    std::vector<std::uint8_t> changed = screen;
    // The two changed pixels are (30,7) and (12,9). Neither is the top left corner of the reported
    // box, so the message is right only if the bounds of x and y are gathered separately.
    changed[static_cast<std::size_t>(7 * 640 + 30)] = 3;
    changed[static_cast<std::size_t>(9 * 640 + 12)] = 3;
    const ::testing::AssertionResult mismatch = matchesGoldenIn(dir.path(), "pane", changed);
    EXPECT_FALSE(mismatch);
    EXPECT_NE(std::string(mismatch.message()).find("2 pixels differ within (12,7)-(30,9)"), std::string::npos)
        << mismatch.message();
    EXPECT_EQ(readIndexedPng(dir / "pane-ACTUAL.png"), changed);
    // The failed comparison must have left the golden picture alone, so the unchanged screen still
    // matches it.
    EXPECT_TRUE(matchesGoldenIn(dir.path(), "pane", screen));
    EXPECT_FALSE(std::filesystem::exists(dir / "pane-ACTUAL.png")) << "a match removes the stale actual picture";
}

}  // namespace
}  // namespace vsl::testing
