/*
 * Draws on a Machine and reads the pixels back from its display, comparing them with hand-listed
 * sets, with a reference drawing or with a second machine. The fixture enters graphics mode before
 * each test; its helpers collect the pixels of one colour, cover the screen with noise that avoids
 * the test colours, and compare what lies outside a region with an earlier copy of the frame. A
 * selected frame stays in force until the next selection, so the order of selecting, clearing and
 * drawing matters. StraightPixelLine builds its own pair of machines in place of the fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <utility>

#include "shared/services/frame_saver.h"
#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

using testing::FakeFrontend;
using Pixels = std::set<std::pair<int, int>>;

// GoogleTest constructs a new fixture for each TEST_F, so pixels, palette and frame never carry
// over from one test to the next.
class GraphicsTest : public ::testing::Test {
protected:
    GraphicsTest() : machine(frontend) { machine.setGraphicsMode(); }

    // Every pixel of the given colour.
    Pixels pixelsOf(int colour) const {
        // The scan covers the whole screen whatever frame is selected, so a stray pixel outside
        // the viewport makes a comparison fail too. A set compares equal regardless of the order
        // in which pixels were drawn or listed.
        Pixels found;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if (machine.display().pixel(x, y) == colour) found.insert({x, y});
        return found;
    }

    // A frame where no pixel is 0 or 15, so drawings in 15 and clears to 0 stand out.
    void fillNoise(unsigned seed) {
        // The standard fixes the sequence of mt19937 for a given seed, so a failing picture can be
        // reproduced.
        std::mt19937 random(seed);
        PixelBlock block{kScreenWidth, kScreenHeight, {}};
        block.pixels.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        // The remainder is 0 to 13, so the colours run from 1 to 14.
        for (auto& p : block.pixels) p = static_cast<std::uint8_t>(1 + random() % 14);
        // Puts the caller's frame back at the end of the function; without it the full-screen
        // selection below would leak into the test.
        FrameSaver saver(machine);
        machine.selectFrame(Frame::fullScreen());
        machine.put(0, 0, block, PutMode::Replace);
    }

    // Every pixel where `inside` is false still holds its colour from `before`.
    template <typename Inside>
    void expectUnchangedOutside(const std::vector<std::uint8_t>& before, Inside inside) const {
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (inside(x, y)) continue;
                // ASSERT_EQ leaves this helper at the first difference, which keeps a broken frame
                // from printing a message per pixel. It returns from the helper only; the calling
                // test goes on.
                ASSERT_EQ(machine.display().pixel(x, y), before[static_cast<std::size_t>(y) * kScreenWidth + x])
                    << x << "," << y;
            }
        }
    }

    // Must stay declared before the machine: members are built in declaration order, and the
    // machine's constructor takes the frontend.
    FakeFrontend frontend;
    Machine machine;
};

TEST_F(GraphicsTest, LinesAreBresenhamWithBothEnds) {
    // In the shallow case y grows by 2/5 per step and is rounded: 0, 0.4, 0.8, 1.2, 1.6, 2 gives
    // rows 0, 0, 1, 1, 2, 2. The steep case is the same line with x and y exchanged.
    const struct {
        const char* label;
        PixelPoint a, b;
        Pixels expected;
    } cases[] = {
        {"single point", {5, 5}, {5, 5}, {{5, 5}}},
        {"horizontal", {2, 1}, {5, 1}, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {"vertical upward", {3, 4}, {3, 1}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"shallow", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {"steep", {0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
    };
    for (const auto& c : cases) {
        // Wipes the line of the previous case, whose pixels would otherwise be counted with this
        // one.
        machine.clearViewport();
        machine.line(static_cast<float>(c.a.x), static_cast<float>(c.a.y), static_cast<float>(c.b.x),
                     static_cast<float>(c.b.y), 15);
        EXPECT_EQ(pixelsOf(15), c.expected) << c.label;
    }
}

TEST_F(GraphicsTest, StyleMaskRepeatsFromItsTopBitAndLeavesZeroBitsAlone) {
    // Pixel 0 takes bit 15 of the mask, pixel 15 takes bit 0, and pixel 16 starts again at bit 15.
    // So 0x8000 lights x 0 and 16, while 0x0001 lights x 15 and 31.
    const struct {
        std::uint16_t style;
        const char* pattern;  // 32 pixels of a horizontal line: 'x' drawn, '.' untouched
    } cases[] = {
        {0xFFFF, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}, {0xF0F0, "xxxx....xxxx....xxxx....xxxx...."},
        {0x8000, "x...............x..............."}, {0x0001, "...............x...............x"},
        {0xAAAA, "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x."},
    };
    for (const auto& c : cases) {
        // Lays a background of 3 under the whole line. A zero bit that painted 0 instead of
        // skipping the pixel would then show as '?' and not as '.'.
        machine.box(0, 0, 40, 0, 3, BoxFill::Filled);
        machine.line(0, 0, 31, 0, 15, c.style);
        std::string shown;
        for (int x = 0; x < 32; ++x)
            shown += machine.display().pixel(x, 0) == 15 ? 'x' : (machine.display().pixel(x, 0) == 3 ? '.' : '?');
        EXPECT_EQ(shown, c.pattern) << std::hex << c.style;
    }
}

// Clipping must not bend a line: recomputing the slope from rounded clipped ends could shift
// pixels by one. Each random line is therefore drawn whole on a clear screen, then clipped over
// noise, and the second picture must equal the noise plus the reference pixels inside the
// viewport.
TEST_F(GraphicsTest, ClippedLinesKeepTheUnclippedPixelsInsideAndTouchNothingOutside) {
    const Viewport view{100, 80, 300, 200};
    std::mt19937 random(20240601);
    // The range reaches past all four sides of the screen, so lines may cross the viewport, end in
    // it or miss it.
    std::uniform_int_distribution<int> coordinate(-200, 800);
    fillNoise(1);
    // Taken once before the loop, because each round clears the screen for its reference line.
    const PixelBlock noise = machine.capture(0, 0, 639, 349);
    for (int i = 0; i < 200; ++i) {
        const float x1 = static_cast<float>(coordinate(random)), y1 = static_cast<float>(coordinate(random));
        const float x2 = static_cast<float>(coordinate(random)), y2 = static_cast<float>(coordinate(random));
        // The whole line on a clear screen, for reference.
        machine.selectFrame(Frame::fullScreen());
        machine.clearViewport();
        machine.line(x1, y1, x2, y2, 15);
        const std::vector<std::uint8_t> whole = machine.display().frame();

        // The full-screen frame must still be selected here. Under the small viewport the put
        // would be clipped and leave the reference line standing outside it.
        machine.put(0, 0, noise, PutMode::Replace);
        const std::vector<std::uint8_t> before = machine.display().frame();
        machine.selectFrame(Frame{view, std::nullopt});
        machine.line(x1, y1, x2, y2, 15);
        std::vector<std::uint8_t> expected = before;
        for (int y = view.y1; y <= view.y2; ++y)
            for (int x = view.x1; x <= view.x2; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + x;
                // The reference was drawn on a cleared screen, so a 15 in it can only come from
                // the line. Viewport bounds are inclusive, hence the <= in both loops.
                if (whole[at] == 15) expected[at] = 15;
            }
        ASSERT_EQ(machine.display().frame(), expected)
            << "line " << i << ": " << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
}

TEST_F(GraphicsTest, VeryLongLinesAreClippedFirstAndStayOnTheirPath) {
    // Stepping through two billion pixels to reach the viewport would break the time limit below,
    // so the line has to be cut before it is walked. The ends at 1e30 do not fit an int either,
    // and converting such a float directly is undefined in C++.
    const struct {
        const char* label;
        float x1, y1, x2, y2;
        // A lambda without captures converts to a plain function pointer, which is why the cases
        // can hold one each.
        PixelPoint (*pixelAt)(int i);  // the i-th pixel (100..200) the line must light
    } cases[] = {
        {"horizontal", -1e9f, 150, 1e9f, 150,
         [](int i) {
             return PixelPoint{i, 150};
         }},
        {"diagonal", -1e9f, -1e9f, 1e9f, 1e9f,
         [](int i) {
             return PixelPoint{i, i};
         }},
        {"vertical, ends clamped", 150, 1e30f, 150, -1e30f,
         [](int i) {
             return PixelPoint{150, i};
         }},
    };
    for (const auto& c : cases) {
        machine.selectFrame(Frame::fullScreen());
        // Clears under the full-screen frame, so that stray pixels of an earlier case outside the
        // small viewport cannot spoil this one.
        machine.clearViewport();
        machine.selectFrame(Frame{{100, 100, 200, 200}, std::nullopt});
        const auto start = std::chrono::steady_clock::now();
        machine.line(c.x1, c.y1, c.x2, c.y2, 15);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << c.label;
        Pixels expected;
        // Both viewport edges count: 100 to 200 is 101 pixels.
        for (int i = 100; i <= 200; ++i) expected.insert({c.pixelAt(i).x, c.pixelAt(i).y});
        EXPECT_EQ(pixelsOf(15), expected) << c.label;
    }
}

// Lines straight down or across given in screen pixels against the same lines through
// line() in a frame of screen pixels: the pixels and every drawing record, in order, at
// the viewport's edges, beyond them, past the screen, ends far out and either way round.
TEST(StraightPixelLine, DrawsAndRecordsWhatLineDrawsInAPixelFrame) {
    // The whole screen, a part inside it, a viewport reaching beyond the screen on three sides,
    // and a viewport of a single pixel.
    const Viewport views[] = {{0, 0, 639, 349}, {100, 80, 300, 200}, {-20, 300, 700, 400}, {5, 7, 5, 7}};
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> coordinate(-60, 720);
    // Draws of 0 to 6 pick a coordinate near the screen and 7 to 9 one of the listed edges, so
    // about three ends in ten are special.
    std::uniform_int_distribution<int> pick(0, 9);
    for (const Viewport& view : views) {
        FakeFrontend lineFrontend, runFrontend;
        Machine lines(lineFrontend), runs(runFrontend);
        // Limits of x and y share one list, so an x limit may also turn up as a y and the other
        // way round.
        const int edges[] = {view.x1, view.x2, view.y1, view.y2, -1, 0, 639, 349, 4096, 4097, -1000000000};
        // Mostly anywhere near the screen, now and then on an edge or far out.
        const auto end = [&] { return pick(random) < 7 ? coordinate(random) : edges[random() % std::size(edges)]; };
        for (Machine* m : {&lines, &runs}) {
            m->setGraphicsMode();
            // The grid of colour 4 is plotted before the viewport is selected, so it also covers
            // the area outside. Both machines get the same calls, which keeps their drawing
            // records comparable.
            for (int y = 0; y < kScreenHeight; y += 3)
                for (int x = 0; x < kScreenWidth; x += 5) m->plotPixel(x, y, 4);
            m->selectFrame(Frame{view, std::nullopt});
        }
        for (int i = 0; i < 400; ++i) {
            // Every seventh line starts and ends at the same pixel. As 7 is odd and the direction
            // alternates, such points occur both ways: i = 0 goes down, i = 7 across.
            const int fixed = end(), from = end(), to = i % 7 == 0 ? from : end();
            const bool down = i % 2 == 0;
            const PixelPoint a = down ? PixelPoint{fixed, from} : PixelPoint{from, fixed};
            const PixelPoint b = down ? PixelPoint{fixed, to} : PixelPoint{to, fixed};
            // Cycles through 1 to 15 and never uses 0: i = 14 gives 15 and i = 15 gives 1 again.
            const int colour = 1 + i % 15;
            lines.line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                       static_cast<float>(b.y), colour);
            runs.straightPixelLine(a, b, colour);
        }
        ASSERT_EQ(runs.display().frame(), lines.display().frame()) << view.x1 << "," << view.y1;
        const auto& expected = lines.display().drawings();
        const auto& got = runs.display().drawings();
        // The loop indexes both lists by the size of one, so a difference in length has to end the
        // test here.
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            const DrawingRecord &g = got[k], &e = expected[k];
            // Equal pixels do not prove equal records: a later line may cover a difference, and
            // the clip of a record leaves no mark on the screen.
            ASSERT_TRUE(g.kind == e.kind && g.a == e.a && g.b == e.b && g.colour == e.colour && g.style == e.style &&
                        g.clip.x1 == e.clip.x1 && g.clip.y1 == e.clip.y1 && g.clip.x2 == e.clip.x2 &&
                        g.clip.y2 == e.clip.y2)
                << "record " << k << " of the viewport at " << view.x1 << "," << view.y1;
        }
    }
}

TEST_F(GraphicsTest, BoxesPointsAndClearStayInsideTheViewport) {
    fillNoise(3);
    const std::vector<std::uint8_t> before = machine.display().frame();
    // Without a window, coordinates are screen pixels even inside a viewport; they do not count
    // from its corner. The box from 5 to 15 thus keeps 10 to 15 in each direction, 36 pixels.
    machine.selectFrame(Frame{{10, 10, 20, 20}, std::nullopt});
    machine.box(5, 5, 15, 15, 15, BoxFill::Filled);
    Pixels filled;
    for (int y = 10; y <= 15; ++y)
        for (int x = 10; x <= 15; ++x) filled.insert({x, y});
    EXPECT_EQ(pixelsOf(15), filled);

    machine.clearViewport();
    Pixels cleared;
    for (int y = 10; y <= 20; ++y)
        for (int x = 10; x <= 20; ++x) cleared.insert({x, y});
    // The noise holds no 0, so the zeros found are exactly the 11 by 11 pixels of the viewport.
    EXPECT_EQ(pixelsOf(0), cleared);

    // The corners come in reverse order and must give the same outline, x 12 to 18 and y 12 to 16.
    machine.box(18, 16, 12, 12, 15, BoxFill::Outline);
    Pixels outline;
    for (int x = 12; x <= 18; ++x) outline.insert({x, 12}), outline.insert({x, 16});
    for (int y = 12; y <= 16; ++y) outline.insert({12, y}), outline.insert({18, y});
    EXPECT_EQ(pixelsOf(15), outline);

    machine.setPoint(25, 15, 15);  // outside: ignored
    // Outside the viewport the answer is -1, whatever colour the screen shows there.
    EXPECT_EQ(machine.pointColour(25, 15), -1);
    EXPECT_EQ(machine.pointColour(12, 12), 15);
    machine.resetPoint(12, 12);
    EXPECT_EQ(machine.pointColour(12, 12), 0);
    machine.plotPixel(9, 9, 15);  // outside the viewport
    EXPECT_EQ(machine.display().pixel(9, 9), before[9 * kScreenWidth + 9]);
    // Compares with the noise from the start, so one pass covers all the drawing calls above.
    expectUnchangedOutside(before, [](int x, int y) { return x >= 10 && x <= 20 && y >= 10 && y <= 20; });
}

TEST_F(GraphicsTest, CaptureTakesTheRectangleWithCornersInAnyOrder) {
    fillNoise(5);
    // Both corners belong to the block: 5 - 2 + 1 = 4 wide and 4 - 3 + 1 = 2 high.
    const PixelBlock forward = machine.capture(2, 3, 5, 4);
    const PixelBlock backward = machine.capture(5, 4, 2, 3);
    ASSERT_EQ(forward.width, 4);
    ASSERT_EQ(forward.height, 2);
    EXPECT_EQ(forward.pixels, backward.pixels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(forward.at(x, y), machine.display().pixel(2 + x, 3 + y));
    // A mapped frame: the chart's saved image, (2,46)-(630,251).
    machine.selectFrame(Frame::of({1, 45, 638, 348}, {0, 0, 637, 303, FrameDirection::Upward}));
    // One window unit is one pixel here. x 1 and 629 land on 1 + 1 = 2 and 630; y counts up from
    // the bottom row, so 302 lands on 348 - 302 = 46 and 97 on 251. That gives 629 by 206 pixels.
    const PixelBlock mapped = machine.capture(1, 302, 629, 97);
    EXPECT_EQ(mapped.width, 629);
    EXPECT_EQ(mapped.height, 206);
    EXPECT_EQ(mapped.at(0, 0), machine.display().pixel(2, 46));
}

TEST_F(GraphicsTest, PutModesCombineColourIndices) {
    const struct {
        PutMode mode;
        int expected;
    } cases[] = {{PutMode::Replace, 0b0011}, {PutMode::Xor, 0b0110}, {PutMode::Or, 0b0111}};
    const PixelBlock block{1, 1, {0b0011}};
    for (const auto& c : cases) {
        // Sets the pixel to 5 again, since the previous mode changed it. Putting 3 then gives 3, 5
        // ^ 3 = 6 or 5 | 3 = 7.
        machine.setPoint(7, 7, 0b0101);
        machine.put(7, 7, block, c.mode);
        EXPECT_EQ(machine.display().pixel(7, 7), c.expected);
    }
}

TEST_F(GraphicsTest, XorPutTwiceRestoresAndCaptureThenPutRoundTrips) {
    fillNoise(11);
    const std::vector<std::uint8_t> original = machine.display().frame();
    std::mt19937 random(99);
    PixelBlock block{120, 70, std::vector<std::uint8_t>(120 * 70)};
    for (auto& p : block.pixels) p = static_cast<std::uint8_t>(random() & 15);
    // The last placement starts left of its window and above it, since y grows upward there and
    // 260 lies beyond 250.
    const struct {
        Frame frame;
        float x, y;
    } placements[] = {
        {Frame::fullScreen(), 10, 10},
        {Frame::fullScreen(), 580, 300},  // runs off the screen's corner
        {Frame{{50, 50, 100, 90}, std::nullopt}, 30, 40},
        {Frame::of({4, 48, 590, 232}, {0, 0, 567, 250, FrameDirection::Upward}), -20, 260},
    };
    for (const auto& p : placements) {
        machine.selectFrame(p.frame);
        // Xor undoes itself (5 ^ 3 = 6, 6 ^ 3 = 5), but only if both puts are clipped alike and
        // meet the same block pixels.
        machine.put(p.x, p.y, block, PutMode::Xor);
        machine.put(p.x, p.y, block, PutMode::Xor);
        EXPECT_EQ(machine.display().frame(), original);
    }

    machine.selectFrame(Frame::fullScreen());
    const PixelBlock saved = machine.capture(2, 46, 630, 251);
    // Blackens the screen first, so that whatever matches afterwards must have come from the saved
    // block.
    machine.box(0, 0, 639, 349, 0, BoxFill::Filled);
    machine.put(2, 46, saved, PutMode::Replace);
    for (int y = 46; y <= 251; ++y)
        for (int x = 2; x <= 630; ++x)
            ASSERT_EQ(machine.display().pixel(x, y), original[static_cast<std::size_t>(y) * kScreenWidth + x]);
    // The column just left of the block must stay black; a put shifted or widened by one would
    // colour it.
    EXPECT_EQ(machine.display().pixel(1, 46), 0);
}

TEST_F(GraphicsTest, PutIsClippedToTheViewport) {
    fillNoise(13);
    const std::vector<std::uint8_t> before = machine.display().frame();
    // Placed at (90, 95) the block reaches to (129, 134), so it overlaps every side of the
    // viewport and fills all of it.
    const PixelBlock block{40, 40, std::vector<std::uint8_t>(1600, 15)};
    machine.selectFrame(Frame{{100, 100, 119, 109}, std::nullopt});
    machine.put(90, 95, block, PutMode::Replace);
    Pixels inside;
    for (int y = 100; y <= 109; ++y)
        for (int x = 100; x <= 119; ++x) inside.insert({x, y});
    EXPECT_EQ(pixelsOf(15), inside);
    expectUnchangedOutside(before, [&](int x, int y) { return inside.count({x, y}) > 0; });
    machine.put(-1e9f, -1e9f, block, PutMode::Replace);  // far away: nothing, no fault
    EXPECT_EQ(pixelsOf(15), inside);
}

TEST_F(GraphicsTest, ModeEntryClearsAndPaletteShowsThroughRender) {
    machine.setPoint(1, 1, 9);
    machine.setPaletteEntry(0, 1);
    // The point at (1, 1) lies outside this viewport. Mode entry must therefore clear the whole
    // screen, not just the viewport in force.
    machine.selectFrame(Frame{{5, 5, 6, 6}, std::nullopt});
    // The first pixel still holds index 0; only its look changed, as entry 0 now leads to colour
    // 1.
    EXPECT_EQ(renderRgb(machine.display())[0], 0x0000AAu);
    EXPECT_EQ(machine.display().shownPixel(1, 1), 9);
    machine.setGraphicsMode();
    EXPECT_EQ(machine.display().pixel(1, 1), 0);
    EXPECT_EQ(machine.display().paletteEntry(0), 0);
    EXPECT_EQ(machine.frame().viewport.x2, 639);
    EXPECT_FALSE(machine.frame().window.has_value());
}

TEST_F(GraphicsTest, FrameSaverSelectsTheOuterFrameAgain) {
    const Frame outer = Frame::of({4, 48, 590, 232}, {0, 0, 567, 250, FrameDirection::Upward});
    machine.selectFrame(outer);
    {
        // Has to exist before the new frame is selected, because it brings back the frame it
        // found. The closing brace ends its scope and triggers that.
        FrameSaver saver(machine);
        machine.selectFrame(Frame::fullScreen());
        EXPECT_FALSE(machine.frame().window.has_value());
    }
    EXPECT_EQ(machine.frame().viewport.x1, 4);
    // Viewport and window must both come back. The assertion also guards the access to the window
    // on the next line.
    ASSERT_TRUE(machine.frame().window.has_value());
    EXPECT_EQ(machine.frame().window->y2, 250);
}

}  // namespace
}  // namespace vsl
