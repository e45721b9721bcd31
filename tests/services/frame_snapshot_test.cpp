// A snapshot of the frame is the frame as it was when it was made, whatever is drawn
// after, though its copy is only taken when a drawing can reach its rectangle.
#include "shared/services/frame_snapshot.h"

#include <gtest/gtest.h>

#include <memory>

#include "shared/services/frame_saver.h"
#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

using testing::FakeFrontend;

// The machine is held by pointer so that a test can destroy it while a snapshot is still alive.
// The frontend is declared first because the machine is built on it, and members are destroyed in
// reverse order.
struct FrameSnapshotTest : ::testing::Test {
    FakeFrontend frontend;
    std::unique_ptr<Machine> machine = std::make_unique<Machine>(frontend);

    // Covers the screen with crossing lines in colours 1 to 14. Colour 15 is left out, so a test
    // drawing in 15 differs from whatever line or background it covers.
    FrameSnapshotTest() {
        machine->setGraphicsMode();
        machine->selectFrame(Frame::fullScreen());
        for (int k = 0; k < 40; ++k)
            machine->line(0, static_cast<float>(k * 8), 639, static_cast<float>(349 - k * 8), 1 + k % 14);
    }
    // Reads the rectangle at once, as the reference for the snapshots. The full-screen frame makes
    // the coordinates plain pixels even after a drawing has selected a viewport of its own.
    PixelBlock now(int x1, int y1, int x2, int y2) const {
        FrameSaver saver(*machine);
        machine->selectFrame(Frame::fullScreen());
        return machine->capture(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                static_cast<float>(y2));
    }
};

// The pixels are compared inside EXPECT_TRUE so that a failure does not print the vectors'
// contents.
void expectSamePixels(const PixelBlock& a, const PixelBlock& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_TRUE(a.pixels == b.pixels);
}

TEST_F(FrameSnapshotTest, EveryWayOfDrawingLeavesTheSnapshotAsTheFrameWas) {
    // Each drawing reaches into the rectangle (100,100)-(300,200) in its own way.
    const struct {
        const char* what;
        void (*draw)(Machine&);
    } drawings[] = {
        {"line", [](Machine& m) { m.line(0, 0, 639, 349, 15); }},
        {"box", [](Machine& m) { m.box(150, 150, 160, 160, 15, BoxFill::Filled); }},
        {"point", [](Machine& m) { m.setPoint(200, 150, 15); }},
        {"pixel", [](Machine& m) { m.plotPixel(300, 200, 15); }},
        {"straight run",
         [](Machine& m) {
             m.straightPixelLine({100, 100}, {100, 300}, 15);
         }},
        {"put",
         [](Machine& m) {
             // A block of 20 x 20 = 400 pixels laid over the rectangle's corner at (300,200). Xor
             // with 15 changes a pixel whatever its colour was.
             m.put(290, 190, PixelBlock{20, 20, std::vector<std::uint8_t>(400, 15)}, PutMode::Xor);
         }},
        {"viewport clear",
         [](Machine& m) {
             m.selectFrame(Frame::of(Viewport{250, 150, 400, 250}, WorldWindow{}));
             m.clearViewport();
         }},
        {"glyph text", [](Machine& m) { m.drawGlyphText("WXYZ", 120, 120, 15, FrameDirection::Downward); }},
        {"text cell",
         [](Machine& m) {
             // Text cells are 8 by 14 pixels counted from 1, so row 9, column 20 starts at x = 19
             // * 8 = 152, y = 8 * 14 = 112, inside the rectangle.
             m.locate(9, 20);
             m.print("ABC");
         }},
        {"screen clear", [](Machine& m) { m.clearScreen(); }},
        {"graphics mode", [](Machine& m) { m.setGraphicsMode(); }},
    };
    for (const auto& drawing : drawings) {
        SCOPED_TRACE(drawing.what);
        const PixelBlock before = now(100, 100, 300, 200);
        const FrameSnapshot snapshot = machine->snapshot(100, 100, 300, 200);
        machine->selectFrame(Frame::fullScreen());
        drawing.draw(*machine);
        // Without this check a drawing that missed the rectangle would pass the snapshot
        // comparison and prove nothing.
        EXPECT_FALSE(now(100, 100, 300, 200).pixels == before.pixels) << drawing.what << " drew nothing inside";
        expectSamePixels(*snapshot, before);
        // The clearing drawings leave little or nothing on the screen, so lines are drawn again
        // for the next case to change. The frame is selected anew because the viewport clear
        // leaves its own behind.
        machine->selectFrame(Frame::fullScreen());
        for (int k = 0; k < 40; ++k) machine->line(static_cast<float>(k * 16), 0, 639, 349, 1 + k % 14);
    }
}

// The order matters: drawings that miss the rectangle come first, then a line along its top edge
// at y = 100 that must not show in either handle.
TEST_F(FrameSnapshotTest, DrawingOutsideLeavesTheCopyWaitingAndCopiesShareIt) {
    const PixelBlock before = now(100, 100, 300, 200);
    FrameSnapshot snapshot = machine->snapshot(100, 100, 300, 200);
    const FrameSnapshot copy = snapshot;
    machine->selectFrame(Frame::fullScreen());
    machine->line(0, 0, 639, 0, 15);  // the top row: nowhere near
    machine->locate(1, 1);
    machine->print("MENU");
    machine->line(0, 100, 639, 100, 15);  // then across it
    expectSamePixels(*copy, before);
    expectSamePixels(*snapshot, before);
    // Resetting one handle empties that one alone; the other still holds the snapshot.
    snapshot.reset();
    EXPECT_FALSE(snapshot);
    EXPECT_TRUE(copy);
}

TEST_F(FrameSnapshotTest, ASnapshotOutlivesItsDisplay) {
    const PixelBlock before = now(0, 0, 639, 349);
    const FrameSnapshot snapshot = machine->snapshot(0, 0, 639, 349);
    // Nothing was drawn since the snapshot was made, so no drawing has forced the copy; the pixels
    // must still be readable once the machine is gone.
    machine.reset();
    expectSamePixels(*snapshot, before);
}

}  // namespace
}  // namespace vsl
