// The line tools' pure parts: the crosshair image, the cursor's moves and clamps, the
// colour picker's wrap, the radial's angle and length, the sector and retracement
// heights and the Gann fan's geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "chart/display/line_tools_colour.h"
#include "chart/display/line_tools_cursor.h"
#include "chart/display/line_tools_fib.h"
#include "chart/display/line_tools_gann.h"
#include "chart/display/line_tools_radial.h"
#include "chart/display/line_tools_sectors.h"

namespace vsl::chart {
namespace {

TEST(LineToolsCursor, CrosshairArmsLeaveTheCentreOpen) {
    const PixelBlock image = crosshairImage(15);
    ASSERT_EQ(image.width, 11);
    ASSERT_EQ(image.height, 10);
    // (x, height) of every lit pixel; row 0 of the block is height 9.
    std::set<std::pair<int, int>> lit;
    for (int row = 0; row < image.height; ++row)
        for (int x = 0; x < image.width; ++x) {
            const int value = image.at(x, row);
            EXPECT_TRUE(value == 0 || value == 15);
            if (value) lit.insert({x, 9 - row});
        }
    // The horizontal arms cover x 0 to 3 and 6 to 10, so x 4 and 5 are open. The vertical arms
    // cover heights 1 to 4 and 6 to 9, so height 0 stays dark as well as the centre at (5, 5).
    std::set<std::pair<int, int>> expected;
    for (int x : {0, 1, 2, 3, 6, 7, 8, 9, 10}) expected.insert({x, 5});
    for (int height : {1, 2, 3, 4, 6, 7, 8, 9}) expected.insert({5, height});
    EXPECT_EQ(lit, expected);
}

TEST(LineToolsCursor, MovesStepsDiagonalsClampsAndJumps) {
    struct Case {
        LinePoint from;
        CursorKey key;
        int step;
        LinePoint expected;
    };
    // Heights grow upwards. The diagonal keys go two steps across for each step up or down,
    // because PgUp with step 10 moves by (20, 10). Each axis is clamped by itself, x to 0..620 and
    // y to 9..293: PgUp with step 9 from (610, 290) would reach (628, 299) and stops at (620,
    // 293). Jump goes to the right edge from anywhere short of it, even from 619, and from the
    // edge itself goes to x = 1, not 0.
    const Case cases[] = {
        {{300, 200}, CursorKey::Up, 10, {300, 210}},   {{300, 200}, CursorKey::Down, 10, {300, 190}},
        {{300, 200}, CursorKey::Left, 10, {290, 200}}, {{300, 200}, CursorKey::Right, 7, {307, 200}},
        {{300, 200}, CursorKey::PgUp, 10, {320, 210}}, {{300, 200}, CursorKey::PgDn, 10, {320, 190}},
        {{300, 200}, CursorKey::Home, 10, {280, 210}}, {{300, 200}, CursorKey::End, 10, {280, 190}},
        {{5, 200}, CursorKey::Left, 10, {0, 200}},     {{615, 200}, CursorKey::Right, 10, {620, 200}},
        {{300, 290}, CursorKey::Up, 10, {300, 293}},   {{300, 12}, CursorKey::Down, 10, {300, 9}},
        {{610, 290}, CursorKey::PgUp, 9, {620, 293}},  {{3, 12}, CursorKey::End, 9, {0, 9}},
        {{300, 200}, CursorKey::Jump, 10, {620, 200}}, {{619, 200}, CursorKey::Jump, 10, {620, 200}},
        {{620, 200}, CursorKey::Jump, 10, {1, 200}},
    };
    for (const Case& c : cases) {
        const LinePoint moved = movedCorner(c.from, c.key, c.step);
        EXPECT_EQ(moved, c.expected) << "from " << c.from.x << "," << c.from.y << " key " << static_cast<int>(c.key)
                                     << " gave " << moved.x << "," << moved.y;
    }
}

TEST(LineToolsCursor, OnlyExtendedCursorKeysAndPlusMove) {
    EXPECT_EQ(cursorKeyOf(Key::ofScan(ScanCode::Up)), CursorKey::Up);
    EXPECT_EQ(cursorKeyOf(Key::ofScan(ScanCode::PgDn)), CursorKey::PgDn);
    EXPECT_EQ(cursorKeyOf(Key::ofCharacter('+')), CursorKey::Jump);
    // The letters whose codes the cursor keys share as scan codes: H K M P G O I Q.
    for (char letter : std::string("HKMPGOIQ")) EXPECT_FALSE(cursorKeyOf(Key::ofCharacter(letter))) << letter;
    // Being an extended key is not enough: one without a move gives an empty optional.
    EXPECT_FALSE(cursorKeyOf(Key::ofScan(ScanCode::F1)));
    EXPECT_FALSE(cursorKeyOf(Key::ofScan(ScanCode::Ins)));
}

TEST(LineToolsColour, PickerWrapsPastColourZero) {
    // The picker runs over 1 to 15 and skips 0 in both directions. A plain wrap modulo 16 would
    // give 0 for both 15 + 1 and 1 - 1.
    const struct {
        int colour, delta, expected;
    } cases[] = {{15, 1, 1}, {1, -1, 15}, {7, 1, 8}, {8, -1, 7}, {14, 1, 15}, {2, -1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(nextPickerColour(c.colour, c.delta), c.expected) << c.colour << " " << c.delta;
}

TEST(LineToolsRadial, AngleFromTheFieldOrItsKey) {
    struct Case {
        LineEntry entry;
        std::string typed;
        std::optional<int> expected;
    };
    // Esc is looked at first, then the direction key, then the typed text; with none of them the
    // angle is 45. A typed number is brought into 0 to 359 by whole turns, so 400 becomes 40 and
    // -30 becomes 330, and text that is no number counts as 0.
    const Case cases[] = {
        {{true, 0, false}, "90", std::nullopt},  // Esc, even with something typed
        {{false, 1, false}, "", 0},
        {{false, 2, false}, "", 180},
        {{false, 3, false}, "", 270},
        {{false, 4, false}, "12", 90},  // the key wins over the typed text
        {{false, 5, false}, "", 315},
        {{false, 6, false}, "", 225},
        {{false, 7, false}, "", 45},
        {{false, 8, false}, "", 135},
        {{false, 0, false}, "", 45},
        {{false, 0, true}, "90", 90},
        {{false, 0, true}, "400", 40},
        {{false, 0, true}, "-30", 330},
        {{false, 0, true}, "360", 0},
        {{false, 0, true}, "-1", 359},
        {{false, 0, true}, "2.5", 2},  // halves to even
        {{false, 0, true}, "3.5", 4},
        {{false, 0, true}, "abc", 0},
        {{false, 0, true}, "1E9", 280},  // 1e9 = 2777777 turns and 280 degrees
    };
    for (const Case& c : cases) EXPECT_EQ(radialDegrees(c.entry, c.typed), c.expected) << "'" << c.typed << "'";
}

TEST(LineToolsRadial, FourHundredRowsLongAndTrueToTheDisplay) {
    const PixelPoint start{306, 143};
    // Degrees run clockwise from straight up, and screen y grows downwards, so 0 degrees gives dy
    // = -400. The horizontal part is divided by kPixelAspect to make up for pixels that are not
    // square: at 45 degrees both parts are 400 * 0.7071 = 282.84 rows, and the horizontal one
    // becomes about 387.9 columns.
    const struct {
        int degrees;
        double dx, dy;
    } cases[] = {
        {0, 0, -400},
        {90, 400 / kPixelAspect, 0},
        {180, 0, 400},
        {270, -400 / kPixelAspect, 0},
        {45, 282.842712 / kPixelAspect, -282.842712},
    };
    for (const auto& c : cases) {
        const ScreenPoint end = radialEnd(start, c.degrees);
        EXPECT_NEAR(end.x - start.x, c.dx, 1e-3) << c.degrees;
        EXPECT_NEAR(end.y - start.y, c.dy, 1e-3) << c.degrees;
    }
    EXPECT_NEAR(400 / kPixelAspect, 548.57, 0.01) << "a horizontal radial is about 549 pixels long";
    const ScreenPoint diagonal = radialEnd(start, 45);
    EXPECT_NEAR(diagonal.x - start.x, 387.9, 0.1);
    EXPECT_NEAR(start.y - diagonal.y, 282.8, 0.1);
}

TEST(LineToolsRadial, PaneByTheCursorsHeight) {
    LineCursor cursor;
    // The corner's y is a height that grows upwards, while y1 is a row counted from the top, so
    // the higher corners get the smaller y1. The change comes between 110 and 111.
    const struct {
        int y;
        int paneTop;
    } cases[] = {{111, 48}, {293, 48}, {110, 253}, {100, 253}, {9, 253}};
    for (const auto& c : cases) {
        cursor.corner = {300, c.y};
        EXPECT_EQ(radialPane(cursor, ChartScale{}).y1, c.paneTop) << c.y;
    }
}

TEST(LineToolsSectors, BandCountFromOneKey) {
    // Only the digits 2 to 9 count; everything else here falls back to 4 bands. So the key 1 does
    // not give a single band, a count that parseKeptLines would refuse.
    const struct {
        Key key;
        int expected;
    } cases[] = {
        {Key::ofCharacter('2'), 2},    {Key::ofCharacter('3'), 3},     {Key::ofCharacter('9'), 9},
        {Key::ofCharacter('1'), 4},    {Key::ofCharacter('0'), 4},     {Key::ofCharacter('X'), 4},
        {Key::ofCharacter(kEnter), 4}, {Key::ofScan(ScanCode::Up), 4},
    };
    for (const auto& c : cases) EXPECT_EQ(bandCountOf(c.key), c.expected) << c.key.text();
}

TEST(LineToolsSectors, BoundariesFromTheLowerPointUp) {
    // n bands have n + 1 boundaries, the two points included: 60 units in 3 bands gives steps of
    // 20.
    EXPECT_EQ(sectorLevels(205, 265, 3), (std::vector<float>{205, 225, 245, 265}));
    EXPECT_EQ(sectorLevels(265, 205, 3), (std::vector<float>{205, 225, 245, 265})) << "either point may be lower";
    EXPECT_TRUE(sectorLevels(205, 220, 7).empty()) << "15 units apart";
    EXPECT_TRUE(sectorLevels(205, 224, 2).empty()) << "19 units apart";
    EXPECT_EQ(sectorLevels(205, 225, 2), (std::vector<float>{205, 215, 225})) << "20 units is enough";
    // The minimum of 20 units applies to the distance between the points, not to a band: 40 units
    // in 7 bands gives steps of about 5.7 and is still accepted.
    const std::vector<float> eight = sectorLevels(205, 245, 7);
    ASSERT_EQ(eight.size(), 8u);
    EXPECT_EQ(eight.front(), 205);
    EXPECT_FLOAT_EQ(eight.back(), 245);
    EXPECT_FLOAT_EQ(eight[1], 205 + 40.0f / 7);
}

TEST(LineToolsFib, LevelsMeasuredBackFromTheSecondPoint) {
    const std::vector<float> rising = fibLevelHeights(125, 265);
    // Stops the test here on a wrong count, since the loop below indexes six heights.
    ASSERT_EQ(rising.size(), 6u);
    // The move is 265 - 125 = 140 units, and each level goes back from 265 by its share of it:
    // half of 140 is 70, which gives 195.
    const float expected[] = {265, 265 - 140 * 0.236f, 265 - 140 * 0.382f, 195, 265 - 140 * 0.618f, 125};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(rising[k], expected[k], 1e-3) << kFibLevels[k].label;
    const std::vector<float> falling = fibLevelHeights(265, 125);
    ASSERT_EQ(falling.size(), 6u);
    EXPECT_EQ(falling.front(), 125) << "0% at the second point";
    EXPECT_EQ(falling.back(), 265) << "100% at the first";
    EXPECT_NEAR(falling[1], 125 + 140 * 0.236f, 1e-3);
    // Points 15 units apart give no levels, as with the sectors.
    EXPECT_TRUE(fibLevelHeights(200, 215).empty());
}

TEST(LineToolsGann, StepTypedOrSuggested) {
    // An empty field takes the suggested step, while typed text must be a number above zero. Text
    // that is no number is refused here, whereas radialDegrees reads it as 0.
    EXPECT_EQ(gannStep("", 1.5f), 1.5f);
    EXPECT_EQ(gannStep("2.25", 1.5f), 2.25f);
    EXPECT_EQ(gannStep("0", 1.5f), std::nullopt);
    EXPECT_EQ(gannStep("-2", 1.5f), std::nullopt);
    EXPECT_EQ(gannStep("abc", 1.5f), std::nullopt);
    ChartScale scale;
    scale.dayCount = 150;
    scale.chartBottom = 300;
    scale.chartTop = 600;
    // The suggestion is the chart's price range spread over its days: (600 - 300) / 150 = 2.
    EXPECT_EQ(defaultGannStep(scale), 2.0f);
}

TEST(LineToolsGann, FanRatiosDirectionAndReach) {
    // 100 days over 566 units and 184 price units over the pane's 184 rows: one day is
    // 5.66 * 586 / 567 columns, one price unit one row.
    ChartScale scale;
    scale.dayCount = 100;
    scale.barSpacing = 5.66f;
    scale.chartBottom = 0;
    scale.chartTop = 184;
    // Starts from the float 5.66f, as the scale does. The double 5.66 differs from it by about
    // 1.5e-7, which could upset the 1e-9 comparisons below.
    const double columnsPerDay = static_cast<double>(5.66f) * 586 / 567;
    // Returns the slope of each fan line in rows per column and checks on the way that every line
    // leaves from the start point. Rows count downwards, so a line that rises on the chart has a
    // negative slope.
    const auto slopes = [&](PixelPoint start) {
        std::vector<double> out;
        for (const ScreenSegment& s : gannFan(start, 1, scale)) {
            EXPECT_EQ(s.from.x, start.x);
            EXPECT_EQ(s.from.y, start.y);
            out.push_back((s.to.y - s.from.y) / (s.to.x - s.from.x));
        }
        return out;
    };
    const std::vector<double> rising = slopes({100, 200});
    ASSERT_EQ(rising.size(), kGannRatios.size());
    for (std::size_t k = 0; k < rising.size(); ++k) {
        // Price steps become rows one to one and days become columns through columnsPerDay; the
        // minus sign is for rising lines.
        const double expected = -1.0 * kGannRatios[k].priceSteps / kGannRatios[k].days / columnsPerDay;
        EXPECT_NEAR(rising[k], expected, 1e-9) << k;
    }
    const std::vector<double> falling = slopes({100, 100});
    for (std::size_t k = 0; k < falling.size(); ++k) EXPECT_NEAR(falling[k], -rising[k], 1e-9) << k;
    // With its top at row 48 and 184 rows in all, the pane has its middle at 48 + 92 = 140. A
    // start there or lower fans upwards, and one from row 139 up fans downwards.
    EXPECT_LT(slopes({100, 140}).front(), 0) << "the pane's middle row counts as the lower half";
    EXPECT_GT(slopes({100, 139}).front(), 0);

    for (const ScreenSegment& s : gannFan({100, 200}, 1, scale)) {
        // Every line reaches the pane's right edge or runs far past its top.
        EXPECT_TRUE(s.to.x == 590 || s.to.y < 48 - 1000) << s.to.x << "," << s.to.y;
        EXPECT_LE(s.to.x, 590);
    }
    // One price step in eight days is about 0.021 rows per column, so over the 490 columns to the
    // right edge the line climbs only some 10 rows.
    EXPECT_EQ(gannFan({100, 200}, 1, scale).front().to.x, 590) << "1x8 is shallow";
    EXPECT_TRUE(gannFan({590, 200}, 1, scale).empty()) << "nothing to the right of the pane";
    // With no spacing a day has no width, and the slopes could not be worked out. This comes last
    // because slopes and the earlier calls read the same scale.
    scale.barSpacing = 0;
    EXPECT_TRUE(gannFan({100, 200}, 1, scale).empty()) << "no bars drawn yet";
}

}  // namespace
}  // namespace vsl::chart
