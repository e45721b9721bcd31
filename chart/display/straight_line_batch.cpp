#include "chart/display/straight_line_batch.h"

#include <algorithm>

namespace vsl::chart {

namespace {
constexpr int kNoRun = -1;
}  // namespace

StraightLineBatch::StraightLineBatch(const Frame& frame) : frame_(frame), clip_(frame.viewport) {
    clip_.x1 = std::max(clip_.x1, 0);
    clip_.y1 = std::max(clip_.y1, 0);
    clip_.x2 = std::min(clip_.x2, kScreenWidth - 1);
    clip_.y2 = std::min(clip_.y2, kScreenHeight - 1);
    width_ = std::max(0, clip_.x2 - clip_.x1 + 1);
    height_ = std::max(0, clip_.y2 - clip_.y1 + 1);
    mask_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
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

void StraightLineBatch::verticalPixels(int x, int y1, int y2) {
    if (x < clip_.x1 || x > clip_.x2) return;
    const int top = std::max(std::min(y1, y2), clip_.y1);
    const int bottom = std::min(std::max(y1, y2), clip_.y2);
    if (top > bottom) return;
    markColumnRun(x, top, bottom);
}

void StraightLineBatch::horizontalPixels(int x1, int x2, int y) {
    if (y < clip_.y1 || y > clip_.y2) return;
    const int left = std::max(std::min(x1, x2), clip_.x1);
    const int right = std::min(std::max(x1, x2), clip_.x2);
    if (left > right) return;
    const int row = y - clip_.y1;
    if (firstRow_ > lastRow_) firstRow_ = lastRow_ = row;
    firstRow_ = std::min(firstRow_, row);
    lastRow_ = std::max(lastRow_, row);
    std::uint8_t* cells = mask_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    std::fill(cells + (left - clip_.x1), cells + (right - clip_.x1) + 1, std::uint8_t{1});
}

void StraightLineBatch::markColumnRun(int x, int top, int bottom) {
    const auto column = static_cast<std::size_t>(x - clip_.x1);
    int& pendingTop = pendingTop_[column];
    int& pendingBottom = pendingBottom_[column];
    if (pendingTop != kNoRun && top <= pendingBottom + 1 && bottom + 1 >= pendingTop) {
        pendingTop = std::min(pendingTop, top);
        pendingBottom = std::max(pendingBottom, bottom);
        return;
    }
    flushColumn(column);
    pendingTop = top;
    pendingBottom = bottom;
}

void StraightLineBatch::flushColumn(std::size_t column) {
    if (pendingTop_[column] == kNoRun) return;
    columnRuns_.push_back(ColumnRun{clip_.x1 + static_cast<int>(column), pendingTop_[column], pendingBottom_[column]});
    pendingTop_[column] = kNoRun;
    pendingBottom_[column] = kNoRun;
}

void StraightLineBatch::paint(Machine& machine, int colour) {
    for (std::size_t column = 0; column < pendingTop_.size(); ++column) flushColumn(column);
    // Screen pixels as world coordinates, clipped to the same viewport.
    machine.selectFrame(Frame{clip_, std::nullopt});
    for (const ColumnRun& run : columnRuns_)
        machine.line(static_cast<float>(run.x), static_cast<float>(run.top), static_cast<float>(run.x),
                     static_cast<float>(run.bottom), colour);
    columnRuns_.clear();
    for (int row = firstRow_; row <= lastRow_; ++row) {
        std::uint8_t* cells = mask_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        std::uint8_t* const end = cells + width_;
        for (std::uint8_t* start = std::find(cells, end, 1); start != end; start = std::find(start, end, 1)) {
            std::uint8_t* stop = std::find(start, end, 0);
            const auto y = static_cast<float>(clip_.y1 + row);
            machine.line(static_cast<float>(clip_.x1 + (start - cells)), y,
                         static_cast<float>(clip_.x1 + (stop - cells) - 1), y, colour);
            start = stop;
        }
        std::fill(cells, end, std::uint8_t{0});
    }
    firstRow_ = 0;
    lastRow_ = -1;
    machine.selectFrame(frame_);
}

}  // namespace vsl::chart
