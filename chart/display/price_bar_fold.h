// The price bars of a stretch of days gathered at once: on a long history hundreds of days
// share each pixel column, and their lines cover the same few pixels over and over. Each
// day's four prices are still mapped to their rows (a tick's row is one day's alone), but
// the rest is kept in a few registers: the vertical run the days so far make on their
// column, merged as the batch merges lines one by one, and one bit per pixel row for the
// open ticks and for the close ticks of the stretch's columns. What reaches the batch is
// the very set of pixels, and the very vertical runs in the same order, that the days'
// lines given to it one by one would leave.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "chart/core/chart_scale.h"
#include "chart/display/straight_line_batch.h"
#include "shared/price_file.h"
#include "shared/services/frame_axes.h"

namespace vsl::chart {

class PriceBarFold {
public:
    PriceBarFold(StraightLineBatch& bars, const FrameAxes& axes);

    // Days in order, all with their bar on `column`, their open tick from `openColumn` and
    // their close tick to `closeColumn`: the bar from high to low, the open tick
    // (openColumn, open)-(column, open), the close tick (column, close)-(closeColumn, close).
    // A later stretch goes on the same column or one to its right.
    void add(std::span<const PriceRecord> days, int column, int openColumn, int closeColumn);
    // Hands what is still held to the batch; the batch is then ready to paint.
    void finish();

private:
    static constexpr int kRowWords = (kScreenHeight + 63) / 64;
    // The rows' words and a spare one past them, which takes the bits of rows outside the
    // clip without a test when eight days are folded at once; it is never read.
    using RowBits = std::array<std::uint64_t, kRowWords + 1>;

    // The stretch's days, each one's rows (open, high, low, close) from mapRows.
    template <class MapRows>
    void foldDays(std::span<const PriceRecord> days, MapRows mapRows);
#if defined(VSL_ROW_STEP_AVX2)
    // The first days of the stretch, eight at a time, where the processor has AVX2: how
    // many were folded (a multiple of eight).
    [[gnu::target("avx2")]] std::size_t foldEightAtATime(std::span<const PriceRecord> days,
                                                         const FrameAxes::RowStep& step);
#endif
    void finishVertical();
    void finishTicks(RowBits& rows, int fromColumn, int toColumn);

    StraightLineBatch& bars_;
    const FrameAxes& axes_;
    int clipTop_ = 0;
    int clipBottom_ = -1;
    // The run waiting on column_ (none while top > bottom).
    int column_ = 0;
    int pendingTop_ = 1;
    int pendingBottom_ = 0;
    // Rows (from clipTop_) of the ticks from openColumn_ to column_ and from column_ to
    // closeColumn_.
    int openColumn_ = 0;
    int closeColumn_ = 0;
    RowBits openRows_{};
    RowBits closeRows_{};
    bool holding_ = false;
};

// The bars of days first to last of `series` (day i is series[i]) gathered into `bars`,
// stretch by stretch of days that share their three columns.
void foldPriceBars(std::span<const PriceRecord> series, const FrameAxes& axes, const ChartScale& scale, int first,
                   int last, StraightLineBatch& bars);

}  // namespace vsl::chart
