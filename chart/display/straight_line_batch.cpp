/*
 * Collects straight lines as clipped pixels and paints them later with few machine calls. A
 * vertical line becomes a run on its pixel column: each column holds one pending run that grows
 * while new runs touch it, and a run that cannot grow further moves to a list. Horizontal lines
 * are set as bits in a mask with one row of words per pixel row, and the range of rows touched
 * limits later work. Batches gathered separately can be joined before painting, and both joining
 * and painting leave the source batch empty for reuse.
 */
#include "chart/display/straight_line_batch.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace vsl::chart {

namespace {
using straight_line_detail::kAllBits;
using straight_line_detail::kNoRun;
using straight_line_detail::kWordBits;

enum class Seek { Set, Clear };

// The first bit from `from` on that is set (or clear), or `bits` when none is before it.
std::size_t nextBit(const std::uint64_t* row, std::size_t words, std::size_t from, std::size_t bits, Seek seek) {
    std::size_t word = from / kWordBits;
    // Has to come before the read below, since a start at the end of a full last word points past
    // the row.
    if (word >= words) return bits;
    // Inverting the words turns the search for a clear bit into a search for a set one, so one
    // loop serves both.
    const std::uint64_t flip = seek == Seek::Clear ? kAllBits : 0;
    std::uint64_t found = (row[word] ^ flip) & (kAllBits << (from % kWordBits));
    while (found == 0) {
        // A full row 64 pixels wide has no clear bit, so the result is 64 and the run ends at the
        // last pixel.
        if (++word >= words) return bits;
        found = row[word] ^ flip;
    }
    return std::min(bits, word * kWordBits + static_cast<std::size_t>(std::countr_zero(found)));
}

// Bits `from` to `to` (both included) of a word, as far as they lie within it.
std::uint64_t bitsFromTo(int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, static_cast<int>(kWordBits) - 1);
    if (from > to) return 0;
    // From 3 to 5 the first factor keeps bits 3 and up and the second bits 0 to 5, leaving bits 3,
    // 4 and 5. The clamping above keeps both shift counts within 0 to 63; a shift by 64 would be
    // undefined.
    return (kAllBits << from) & (kAllBits >> (static_cast<int>(kWordBits) - 1 - to));
}

}  // namespace

// Only the clip is cut to the screen; the frame keeps its full viewport for mapping and for being
// selected again after painting. A viewport wholly off the screen gives a width or height of 0,
// and the range checks then drop each line.
StraightLineBatch::StraightLineBatch(const Frame& frame) : frame_(frame), clip_(frame.viewport) {
    clip_.x1 = std::max(clip_.x1, 0);
    clip_.y1 = std::max(clip_.y1, 0);
    clip_.x2 = std::min(clip_.x2, kScreenWidth - 1);
    clip_.y2 = std::min(clip_.y2, kScreenHeight - 1);
    width_ = std::max(0, clip_.x2 - clip_.x1 + 1);
    height_ = std::max(0, clip_.y2 - clip_.y1 + 1);
    // Rounded up to whole words: a width of 70 takes 2 words, and the 58 spare bits stay clear.
    rowWords_ = (static_cast<std::size_t>(width_) + kWordBits - 1) / kWordBits;
    mask_.assign(rowWords_ * static_cast<std::size_t>(height_), 0);
    pendingTop_.assign(static_cast<std::size_t>(width_), kNoRun);
    pendingBottom_.assign(static_cast<std::size_t>(width_), kNoRun);
}

void StraightLineBatch::vertical(float x, float y1, float y2) {
    const PixelPoint a = frame_.map(x, y1);
    verticalPixels(a.x, a.y, frame_.map(x, y2).y);
}

void StraightLineBatch::horizontal(float x1, float x2, float y) {
    const PixelPoint a = frame_.map(x1, y);
    horizontalPixels(a.x, frame_.map(x2, y).x, a.y);
}

// Clips the span once, then walks the set bits of each row word, so the cost follows the number of
// ticks and not the height of the column.
void StraightLineBatch::horizontalPixelsOnRows(int x1, int x2, int firstY, std::span<const std::uint64_t> rows) {
    const int left = std::max(std::min(x1, x2), clip_.x1);
    const int right = std::min(std::max(x1, x2), clip_.x2);
    if (left > right) return;
    const auto from = static_cast<std::size_t>(left - clip_.x1);
    const auto to = static_cast<std::size_t>(right - clip_.x1);
    // A tick is a pixel or two: mostly within one word of the row.
    const std::size_t word = from / kWordBits;
    const bool oneWord = word == to / kWordBits;
    const std::uint64_t bitsInWord =
        oneWord ? bitsFromTo(static_cast<int>(from % kWordBits), static_cast<int>(to % kWordBits)) : 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k] == 0) continue;  // most words of a column hold no tick
        // Bit b of this word is the row wordRow + b of the clip; rows outside it are dropped
        // here, and the rows touched widened once for the whole word.
        const int wordRow = firstY + static_cast<int>(k * kWordBits) - clip_.y1;
        // With firstY 40 rows above the clip, wordRow is -40 and bits 0 to 39 are dropped. Each
        // row computed from the remaining bits therefore lies inside the mask.
        std::uint64_t bits = rows[k] & bitsFromTo(-wordRow, height_ - 1 - wordRow);
        if (bits == 0) continue;
        const int lowest = wordRow + std::countr_zero(bits);
        const int highest = wordRow + static_cast<int>(kWordBits) - 1 - std::countl_zero(bits);
        touchRows(lowest, highest);
        // Each pass clears the lowest set bit, so the loop runs once per tick.
        for (; bits != 0; bits &= bits - 1) {
            const auto row = static_cast<std::size_t>(wordRow + std::countr_zero(bits));
            std::uint64_t* rowWords = mask_.data() + row * rowWords_;
            if (oneWord) {
                rowWords[word] |= bitsInWord;
            } else {
                straight_line_detail::setBits(rowWords, from, to);
            }
        }
    }
}

// Both batches must have the same clip, because the mask words are joined index by index and the
// columns are matched by position.
void StraightLineBatch::takeIn(StraightLineBatch& later) {
    assert(later.clip_.x1 == clip_.x1 && later.clip_.y1 == clip_.y1 && later.width_ == width_ &&
           later.height_ == height_);
    columnRuns_.insert(columnRuns_.end(), later.columnRuns_.begin(), later.columnRuns_.end());
    later.columnRuns_.clear();
    for (std::size_t column = 0; column < pendingTop_.size(); ++column) {
        if (later.pendingTop_[column] == kNoRun) continue;
        // A column pending in both would lose this batch's run, since the assignment below
        // replaces it without merging.
        assert(pendingTop_[column] == kNoRun);
        pendingTop_[column] = later.pendingTop_[column];
        pendingBottom_[column] = later.pendingBottom_[column];
        later.pendingTop_[column] = kNoRun;
        later.pendingBottom_[column] = kNoRun;
    }
    // An empty row range means no horizontal pixels; the vertical runs have been moved by now.
    if (later.firstRow_ > later.lastRow_) return;
    touchRows(later.firstRow_, later.lastRow_);
    // The touched rows lie next to each other in the mask, so one flat loop joins and clears them.
    const std::size_t from = static_cast<std::size_t>(later.firstRow_) * rowWords_;
    const std::size_t to = static_cast<std::size_t>(later.lastRow_ + 1) * rowWords_;
    for (std::size_t word = from; word < to; ++word) {
        mask_[word] |= later.mask_[word];
        later.mask_[word] = 0;
    }
    later.firstRow_ = 0;
    later.lastRow_ = -1;
}

// Called when a new run does not touch the pending one. The marker for no run, -1, cannot be
// mistaken for a row because clipped rows start at 0.
void StraightLineBatch::flushColumn(std::size_t column) {
    if (pendingTop_[column] == kNoRun) return;
    columnRuns_.push_back(ColumnRun{clip_.x1 + static_cast<int>(column), pendingTop_[column], pendingBottom_[column]});
    pendingTop_[column] = kNoRun;
    pendingBottom_[column] = kNoRun;
}

void StraightLineBatch::paint(Machine& machine, int colour) {
    // Screen pixels, clipped to the same viewport. The runs that could not be merged come
    // first, then each column's last one, as flushing them in column order would give.
    machine.selectFrame(Frame{clip_, std::nullopt});
    for (const ColumnRun& run : columnRuns_) machine.straightPixelLine({run.x, run.top}, {run.x, run.bottom}, colour);
    columnRuns_.clear();
    for (std::size_t column = 0; column < pendingTop_.size(); ++column) {
        if (pendingTop_[column] == kNoRun) continue;
        const int x = clip_.x1 + static_cast<int>(column);
        machine.straightPixelLine({x, pendingTop_[column]}, {x, pendingBottom_[column]}, colour);
        pendingTop_[column] = kNoRun;
        pendingBottom_[column] = kNoRun;
    }
    const auto width = static_cast<std::size_t>(width_);
    for (int row = firstRow_; row <= lastRow_; ++row) {
        std::uint64_t* bits = mask_.data() + static_cast<std::size_t>(row) * rowWords_;
        // Each run of set pixels, one line.
        const int y = clip_.y1 + row;
        // The stop is the first clear pixel after the run, so bits 3 to 5 give start 3 and stop 6,
        // and the line is drawn from 3 to 5.
        for (std::size_t start = nextBit(bits, rowWords_, 0, width, Seek::Set); start < width;) {
            const std::size_t stop = nextBit(bits, rowWords_, start, width, Seek::Clear);
            machine.straightPixelLine({clip_.x1 + static_cast<int>(start), y},
                                      {clip_.x1 + static_cast<int>(stop) - 1, y}, colour);
            start = nextBit(bits, rowWords_, stop, width, Seek::Set);
        }
        // Clearing each row as it is painted leaves the mask empty without a pass over the
        // untouched rows.
        std::fill(bits, bits + rowWords_, std::uint64_t{0});
    }
    firstRow_ = 0;
    lastRow_ = -1;
    machine.selectFrame(frame_);
}

}  // namespace vsl::chart
