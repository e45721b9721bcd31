// Many lines of one colour that run straight up or straight across (price bars and their
// ticks, volume bars), gathered as the pixels they cover and painted in one go. A long
// history puts thousands of days on each pixel column; drawing their lines one by one
// would set the same pixels over and over. The pixels set are exactly those the machine's
// own lines would set in the same frame: a straight line covers every pixel between its
// mapped ends, clipped to the viewport, and one colour makes the order irrelevant.
#pragma once

#include <cstdint>
#include <vector>

#include "shared/services/graphics_types.h"
#include "shared/services/machine.h"

namespace vsl::chart {

class StraightLineBatch {
public:
    explicit StraightLineBatch(const Frame& frame);

    // World coordinates of the frame, as Machine::line takes them.
    void vertical(float x, float y1, float y2);
    void horizontal(float x1, float x2, float y);
    // The same in screen pixels, for callers that map shared ends once (frame().map).
    void verticalPixels(int x, int y1, int y2);
    void horizontalPixels(int x1, int x2, int y);
    const Frame& frame() const { return frame_; }

    // Sets every gathered pixel to `colour` and selects the frame again.
    void paint(Machine& machine, int colour);

private:
    struct ColumnRun {
        int x, top, bottom;
    };
    void markColumnRun(int x, int top, int bottom);
    void flushColumn(std::size_t column);

    Frame frame_;
    Viewport clip_;   // the viewport within the screen
    int width_ = 0;
    int height_ = 0;
    // The vertical run waiting on each column, merged with the next one it touches, and
    // the runs that could not be merged.
    std::vector<int> pendingTop_;
    std::vector<int> pendingBottom_;
    std::vector<ColumnRun> columnRuns_;
    // The horizontal lines: one bit per pixel of the clip rectangle, each pixel row in
    // whole 64-bit words (rowWords_ of them), and the rows touched.
    std::vector<std::uint64_t> mask_;
    std::size_t rowWords_ = 0;
    int firstRow_ = 0;
    int lastRow_ = -1;
};

}  // namespace vsl::chart
