// Many lines of one colour that run straight up or straight across (price bars and their
// ticks, volume bars), gathered as the pixels they cover and painted in one go. A long
// history puts thousands of days on each pixel column; drawing their lines one by one
// would set the same pixels over and over. The pixels set are exactly those the machine's
// own lines would set in the same frame: a straight line covers every pixel between its
// mapped ends, clipped to the viewport, and one colour makes the order irrelevant.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "shared/services/graphics_types.h"
#include "shared/services/machine.h"

namespace vsl::chart {

namespace straight_line_detail {
inline constexpr int kNoRun = -1;
inline constexpr std::size_t kWordBits = 64;
inline constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

// Sets bits `from` to `to` (both included) of a row of words.
inline void setBits(std::uint64_t* row, std::size_t from, std::size_t to) {
    const std::size_t first = from / kWordBits, last = to / kWordBits;
    const std::uint64_t head = kAllBits << (from % kWordBits);
    const std::uint64_t tail = kAllBits >> (kWordBits - 1 - to % kWordBits);
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    std::fill(row + first + 1, row + last, kAllBits);
    row[last] |= tail;
}
}  // namespace straight_line_detail

// A long history calls the pixel forms once or more a day, so they are inline.
class StraightLineBatch {
public:
    explicit StraightLineBatch(const Frame& frame);

    // World coordinates of the frame, as Machine::line takes them.
    void vertical(float x, float y1, float y2);
    void horizontal(float x1, float x2, float y);
    // The same in screen pixels, for callers that map shared ends once (frame().map).
    void verticalPixels(int x, int y1, int y2) {
        if (x < clip_.x1 || x > clip_.x2) return;
        const int top = std::max(std::min(y1, y2), clip_.y1);
        const int bottom = std::min(std::max(y1, y2), clip_.y2);
        if (top > bottom) return;
        markColumnRun(x, top, bottom);
    }
    void horizontalPixels(int x1, int x2, int y) {
        if (y < clip_.y1 || y > clip_.y2) return;
        const int left = std::max(std::min(x1, x2), clip_.x1);
        const int right = std::min(std::max(x1, x2), clip_.x2);
        if (left > right) return;
        const int row = y - clip_.y1;
        touchRows(row, row);
        straight_line_detail::setBits(mask_.data() + static_cast<std::size_t>(row) * rowWords_,
                                      static_cast<std::size_t>(left - clip_.x1),
                                      static_cast<std::size_t>(right - clip_.x1));
    }
    // horizontalPixels(x1, x2, firstY + k) for every bit k set in `rows` (bit k % 64 of
    // word k / 64), the span's ends clipped once for all of them.
    void horizontalPixelsOnRows(int x1, int x2, int firstY, std::span<const std::uint64_t> rows);
    // Takes in what `later`, a batch of the same frame, gathered, as if its lines had been
    // given to this one after this one's own, and leaves `later` empty. Its vertical runs
    // lie on columns this one holds none on (the days of a column are gathered by one
    // batch), so they keep their order after this one's; the horizontal pixels are joined.
    void takeIn(StraightLineBatch& later);
    const Frame& frame() const { return frame_; }
    // The viewport within the screen: no pixel outside it is set.
    const Viewport& clip() const { return clip_; }

    // Sets every gathered pixel to `colour` and selects the frame again.
    void paint(Machine& machine, int colour);

private:
    struct ColumnRun {
        int x, top, bottom;
    };
    void markColumnRun(int x, int top, int bottom) {
        const auto column = static_cast<std::size_t>(x - clip_.x1);
        int& pendingTop = pendingTop_[column];
        int& pendingBottom = pendingBottom_[column];
        if (pendingTop != straight_line_detail::kNoRun && top <= pendingBottom + 1 && bottom + 1 >= pendingTop) {
            pendingTop = std::min(pendingTop, top);
            pendingBottom = std::max(pendingBottom, bottom);
            return;
        }
        flushColumn(column);
        pendingTop = top;
        pendingBottom = bottom;
    }
    void flushColumn(std::size_t column);
    // Widens the rows touched to take in rows `lowest` to `highest`.
    void touchRows(int lowest, int highest) {
        if (firstRow_ > lastRow_) {
            firstRow_ = lowest;
            lastRow_ = highest;
            return;
        }
        firstRow_ = std::min(firstRow_, lowest);
        lastRow_ = std::max(lastRow_, highest);
    }

    Frame frame_;
    Viewport clip_;  // the viewport within the screen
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
