#include "chart/display/price_bar_fold.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace vsl::chart {

namespace {

// Far outside every clip rectangle: no run is waiting, and none touches it.
constexpr int kNoTop = 1 << 29;
constexpr int kNoBottom = -(1 << 29);

}  // namespace

PriceBarFold::PriceBarFold(StraightLineBatch& bars, const FrameAxes& axes)
    : bars_(bars), axes_(axes), clipTop_(bars.clip().y1), clipBottom_(bars.clip().y2) {
    pendingTop_ = kNoTop;
    pendingBottom_ = kNoBottom;
}

void PriceBarFold::add(std::span<const PriceRecord> days, int column, int openColumn, int closeColumn) {
    if (holding_) {
        if (column != column_) finishVertical();
        if (column != column_ || openColumn != openColumn_) finishTicks(openRows_, openColumn_, column_);
        if (column != column_ || closeColumn != closeColumn_) finishTicks(closeRows_, column_, closeColumn_);
    }
    holding_ = true;
    column_ = column;
    openColumn_ = openColumn;
    closeColumn_ = closeColumn;
#if defined(__SSE2__)
    // The four prices lie side by side in a record: one load, one step to their rows.
    static_assert(offsetof(PriceRecord, high) == offsetof(PriceRecord, open) + 4 &&
                  offsetof(PriceRecord, low) == offsetof(PriceRecord, open) + 8 &&
                  offsetof(PriceRecord, close) == offsetof(PriceRecord, open) + 12);
    if (axes_.rowsInOneStep()) {
        const FrameAxes::RowStep step(axes_);
        foldDays(days, [&step](const PriceRecord& day, int(&rows)[4]) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rows), step(_mm_loadu_ps(&day.open)));
        });
        return;
    }
#endif
    foldDays(days, [this](const PriceRecord& day, int(&rows)[4]) {
        const float prices[4] = {day.open, day.high, day.low, day.close};
        axes_.rows(prices, rows);
    });
}

template <class MapRows>
void PriceBarFold::foldDays(std::span<const PriceRecord> days, MapRows mapRows) {
    const int clipTop = clipTop_;
    const int clipBottom = clipBottom_;
    const auto clipRows = static_cast<unsigned>(std::max(0, clipBottom - clipTop + 1));
    auto mark = [clipTop, clipRows](RowBits& rows, int row) {
        const auto from = static_cast<unsigned>(row - clipTop);
        if (from < clipRows) rows[from / 64] |= std::uint64_t{1} << (from % 64);
    };
    RowBits openRows = openRows_;
    RowBits closeRows = closeRows_;
    int top = pendingTop_;
    int bottom = pendingBottom_;
    for (const PriceRecord& day : days) {
        int rows[4];  // open, high, low, close
        mapRows(day, rows);
        // The bar as the batch clips it; a bar wholly outside the clip is no line at all.
        const int dayTop = std::max(std::min(rows[1], rows[2]), clipTop);
        const int dayBottom = std::min(std::max(rows[1], rows[2]), clipBottom);
        if (dayTop <= dayBottom) {
            if (dayTop <= bottom + 1 && dayBottom + 1 >= top) {
                top = std::min(top, dayTop);
                bottom = std::max(bottom, dayBottom);
            } else {
                // The batch sees the run held so far end here, and the new one start with
                // this day as the day-by-day lines would show it; the rest of the new
                // run reaches it once it is complete.
                if (top <= bottom) bars_.verticalPixels(column_, top, bottom);
                bars_.verticalPixels(column_, dayTop, dayBottom);
                top = dayTop;
                bottom = dayBottom;
            }
        }
        mark(openRows, rows[0]);
        mark(closeRows, rows[3]);
    }
    openRows_ = openRows;
    closeRows_ = closeRows;
    pendingTop_ = top;
    pendingBottom_ = bottom;
}

void PriceBarFold::finish() {
    if (!holding_) return;
    finishVertical();
    finishTicks(openRows_, openColumn_, column_);
    finishTicks(closeRows_, column_, closeColumn_);
    holding_ = false;
}

void PriceBarFold::finishVertical() {
    if (pendingTop_ <= pendingBottom_) bars_.verticalPixels(column_, pendingTop_, pendingBottom_);
    pendingTop_ = kNoTop;
    pendingBottom_ = kNoBottom;
}

void PriceBarFold::finishTicks(RowBits& rows, int fromColumn, int toColumn) {
    for (int word = 0; word < kRowWords; ++word) {
        for (std::uint64_t bits = rows[static_cast<std::size_t>(word)]; bits != 0; bits &= bits - 1)
            bars_.horizontalPixels(fromColumn, toColumn, clipTop_ + word * 64 + std::countr_zero(bits));
        rows[static_cast<std::size_t>(word)] = 0;
    }
}

}  // namespace vsl::chart
