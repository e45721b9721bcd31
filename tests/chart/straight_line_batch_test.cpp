/*
 * Draws the same lines on two machines, one by one with the machine's own line call and collected
 * in a StraightLineBatch that is painted at the end, and requires equal screens. Both start from
 * the same dotted background, so a pixel missed or set too many shows as a difference. A second
 * test covers painting an empty batch and painting the same batch again.
 */
#include "chart/display/straight_line_batch.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/fake_frontend.h"

namespace vsl::chart {
namespace {

// Members are built in the order declared, so the frontends must stand before the machines made
// from them.
struct Screens {
    vsl::testing::FakeFrontend plainFrontend, batchFrontend;
    Machine plain{plainFrontend};
    Machine batched{batchFrontend};
    Screens() {
        // The same background on both: a pattern of another colour the lines must cover.
        for (Machine* m : {&plain, &batched}) {
            m->setGraphicsMode();
            for (int y = 0; y < 350; y += 3)
                for (int x = 0; x < 640; x += 5) m->plotPixel(x, y, 4);
        }
    }
};

// The batch against the machine's own lines, on a seeded random walk of bars as the chart
// draws them: many days per pixel column, far values, and values off the pane.
TEST(StraightLineBatch, SetsExactlyThePixelsOfTheMachinesLines) {
    const struct {
        const char* label;
        Frame frame;
        int days;
    } cases[] = {
        {"price pane, 2000 days",
         Frame::of(Viewport{4, 48, 590, 232}, WorldWindow{0, 90, 567, 130, FrameDirection::Upward}), 2000},
        {"price pane, 37 days",
         Frame::of(Viewport{4, 48, 590, 232}, WorldWindow{0, 95, 567, 112, FrameDirection::Upward}), 37},
        {"study pane", Frame::of(Viewport{4, 253, 590, 347}, WorldWindow{0, 0, 567, 5e6f, FrameDirection::Upward}),
         5000},
        {"a viewport reaching off the screen",
         Frame::of(Viewport{-20, 300, 700, 400}, WorldWindow{0, 0, 567, 100, FrameDirection::Upward}), 800},
    };
    std::mt19937 random(20261222);
    std::uniform_real_distribution<float> move(-1.5f, 1.5f);
    std::uniform_real_distribution<float> reach(0.0f, 4.0f);
    // Both bounds are included, so zero comes once in 201 draws: about ten far highs and ten far
    // lows in 2000 days.
    std::uniform_int_distribution<int> rare(0, 200);
    for (const auto& c : cases) {
        Screens screens;
        // Only the plain machine gets the frame here. The batch took it when built, and its
        // machine must have it selected once painting is done, as checked below.
        screens.plain.selectFrame(c.frame);
        StraightLineBatch batch(c.frame);
        // The last day lands on x = 566, so its closing tick ends at 567, the world's right edge.
        // With 2000 days the first is at 0.283, and its opening tick starts left of the pane at
        // -0.717.
        const float spacing = 566.0f / static_cast<float>(c.days);
        float price = (c.frame.window->y1 + c.frame.window->y2) / 2;
        for (int i = 1; i <= c.days; ++i) {
            price += move(random);
            const float x = static_cast<float>(i) * spacing;
            float high = price + reach(random), low = price - reach(random);
            if (rare(random) == 0) high = 1e12f;  // far above the pane
            if (rare(random) == 0) low = -3e30f;  // far below
            const float open = price + move(random), close = price + move(random);
            screens.plain.line(x, high, x, low, 14);
            screens.plain.line(x - 1, open, x, open, 14);
            screens.plain.line(x, close, x + 1, close, 14);
            batch.vertical(x, high, low);
            batch.horizontal(x - 1, x, open);
            batch.horizontal(x, x + 1, close);
        }
        // One painting after all the days is enough because every line has the same colour, so the
        // order in which they overlap cannot show.
        batch.paint(screens.batched, 14);
        EXPECT_EQ(screens.batched.display().frame(), screens.plain.display().frame()) << c.label;
        EXPECT_EQ(screens.batched.frame().viewport.x1, c.frame.viewport.x1)
            << c.label << ": the frame is selected again";
    }
}

TEST(StraightLineBatch, PaintingTwiceAddsNothingAndAnEmptyBatchPaintsNothing) {
    Screens screens;
    const Frame frame = Frame::of(Viewport{4, 48, 590, 232}, WorldWindow{0, 0, 567, 100, FrameDirection::Upward});
    StraightLineBatch batch(frame);
    batch.paint(screens.batched, 14);
    EXPECT_EQ(screens.batched.display().frame(), screens.plain.display().frame());
    batch.vertical(100, 10, 90);
    batch.paint(screens.batched, 14);
    const std::vector<std::uint8_t> once = screens.batched.display().frame();
    // Another colour makes leftovers visible: a line still in the batch would turn from 14 to 2.
    batch.paint(screens.batched, 2);
    EXPECT_EQ(screens.batched.display().frame(), once) << "painting empties the batch";
}

}  // namespace
}  // namespace vsl::chart
