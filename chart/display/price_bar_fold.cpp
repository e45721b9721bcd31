#include "chart/display/price_bar_fold.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "chart/display/day_columns.h"
#include "shared/cpu_features.h"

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
        std::size_t folded = 0;
#if defined(VSL_ROW_STEP_AVX2)
        if (days.size() >= 8 && avx2Available()) folded = foldEightAtATime(days, step);
#endif
        foldDays(days.subspan(folded), [&step](const PriceRecord& day, int(&rows)[4]) {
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

#if defined(VSL_ROW_STEP_AVX2)
namespace {

[[gnu::target("avx2")]] __m256 twoRecords(const PriceRecord& low, const PriceRecord& high) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(&low.open)), _mm_loadu_ps(&high.open), 1);
}

[[gnu::target("avx2")]] int leastLane(__m256i v) {
    __m128i half = _mm_min_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    half = _mm_min_epi32(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtsi128_si32(_mm_min_epi32(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(2, 3, 0, 1))));
}

[[gnu::target("avx2")]] int greatestLane(__m256i v) {
    __m128i half = _mm_max_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    half = _mm_max_epi32(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtsi128_si32(_mm_max_epi32(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(2, 3, 0, 1))));
}

}  // namespace

// Each value of eight days in a vector of its own. Each lane holds a run that lies within
// the run held: a day whose bar meets its lane's run (or that has no bar) meets the run
// held however far the days before it grew it, so when all eight do, the run held is that
// of the lanes together and nothing reaches the batch. Otherwise the eight go day by day
// from the run held.
std::size_t PriceBarFold::foldEightAtATime(std::span<const PriceRecord> days, const FrameAxes::RowStep& sharedStep) {
    const FrameAxes::RowStep step = sharedStep;  // its own copy: the constants stay in registers
    const int clipRows = std::max(0, clipBottom_ - clipTop_ + 1);
    const __m256i clipTop = _mm256_set1_epi32(clipTop_);
    const __m256i clipBottom = _mm256_set1_epi32(clipBottom_);
    const __m256i clipRowCount = _mm256_set1_epi32(clipRows);
    const __m256i spareBit = _mm256_set1_epi32(kRowWords * 64);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i none = _mm256_set1_epi32(-1);
    const __m256i noTop = _mm256_set1_epi32(kNoTop);
    const __m256i noBottom = _mm256_set1_epi32(kNoBottom);
    // A tick's bit from the first clip row, or the spare bit for a row outside the clip.
    const auto tickBits = [&](__m256i row) __attribute__((target("avx2"))) {
        const __m256i from = _mm256_sub_epi32(row, clipTop);
        const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(from, none), _mm256_cmpgt_epi32(clipRowCount, from));
        return _mm256_blendv_epi8(spareBit, from, inside);
    };
    RowBits openRows = openRows_;
    RowBits closeRows = closeRows_;
    __m256i laneTop = _mm256_set1_epi32(pendingTop_);
    __m256i laneBottom = _mm256_set1_epi32(pendingBottom_);
    std::size_t k = 0;
    for (; k + 8 <= days.size(); k += 8) {
        const PriceRecord* day = &days[k];
        __m256 open = twoRecords(day[0], day[4]);
        __m256 high = twoRecords(day[1], day[5]);
        __m256 low = twoRecords(day[2], day[6]);
        __m256 close = twoRecords(day[3], day[7]);
        // Four records' open, high, low and close to the four values' vectors, in each half.
        const __m256 openHigh = _mm256_unpacklo_ps(open, high);
        const __m256 lowClose = _mm256_unpacklo_ps(low, close);
        const __m256 openHighLate = _mm256_unpackhi_ps(open, high);
        const __m256 lowCloseLate = _mm256_unpackhi_ps(low, close);
        open = _mm256_shuffle_ps(openHigh, lowClose, _MM_SHUFFLE(1, 0, 1, 0));
        high = _mm256_shuffle_ps(openHigh, lowClose, _MM_SHUFFLE(3, 2, 3, 2));
        low = _mm256_shuffle_ps(openHighLate, lowCloseLate, _MM_SHUFFLE(1, 0, 1, 0));
        close = _mm256_shuffle_ps(openHighLate, lowCloseLate, _MM_SHUFFLE(3, 2, 3, 2));
        const __m256i highRow = step(high);
        const __m256i lowRow = step(low);
        const __m256i dayTop = _mm256_max_epi32(_mm256_min_epi32(highRow, lowRow), clipTop);
        const __m256i dayBottom = _mm256_min_epi32(_mm256_max_epi32(highRow, lowRow), clipBottom);
        const __m256i noBar = _mm256_cmpgt_epi32(dayTop, dayBottom);
        const __m256i apart = _mm256_or_si256(_mm256_cmpgt_epi32(dayTop, _mm256_add_epi32(laneBottom, one)),
                                              _mm256_cmpgt_epi32(laneTop, _mm256_add_epi32(dayBottom, one)));
        if (!_mm256_testz_si256(apart, _mm256_xor_si256(noBar, none))) {
            openRows_ = openRows;
            closeRows_ = closeRows;
            pendingTop_ = leastLane(laneTop);
            pendingBottom_ = greatestLane(laneBottom);
            foldDays(days.subspan(k, 8), [&step](const PriceRecord& record, int(&rows)[4]) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(rows), step(_mm_loadu_ps(&record.open)));
            });
            openRows = openRows_;
            closeRows = closeRows_;
            laneTop = _mm256_set1_epi32(pendingTop_);
            laneBottom = _mm256_set1_epi32(pendingBottom_);
            continue;
        }
        laneTop = _mm256_min_epi32(laneTop, _mm256_blendv_epi8(dayTop, noTop, noBar));
        laneBottom = _mm256_max_epi32(laneBottom, _mm256_blendv_epi8(dayBottom, noBottom, noBar));
        alignas(32) std::uint32_t opens[8];
        alignas(32) std::uint32_t closes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(opens), tickBits(step(open)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(closes), tickBits(step(close)));
        for (int lane = 0; lane < 8; ++lane) {
            openRows[opens[lane] / 64] |= std::uint64_t{1} << (opens[lane] % 64);
            closeRows[closes[lane] / 64] |= std::uint64_t{1} << (closes[lane] % 64);
        }
    }
    openRows_ = openRows;
    closeRows_ = closeRows;
    pendingTop_ = leastLane(laneTop);
    pendingBottom_ = greatestLane(laneBottom);
    return k;
}
#endif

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
    bars_.horizontalPixelsOnRows(fromColumn, toColumn, clipTop_, std::span(rows).first(kRowWords));
    rows.fill(0);
}

void foldPriceBars(std::span<const PriceRecord> series, const FrameAxes& axes, const ChartScale& scale, int first,
                   int last, StraightLineBatch& bars) {
    // A pixel column depends on world x alone, a pixel row on world y alone: each day's
    // three columns (the bar at x, its open tick from x - 1, its close tick to x + 1) come
    // from runs of days, its four rows from one mapping of its four prices.
    DayColumns barColumns(axes, scale, 0.0f, last);
    DayColumns openColumns(axes, scale, -1.0f, last);
    DayColumns closeColumns(axes, scale, 1.0f, last);
    PriceBarFold fold(bars, axes);
    for (int i = first; i <= last;) {
        const int column = barColumns.at(i);
        const int openColumn = openColumns.at(i);
        const int closeColumn = closeColumns.at(i);
        const int end = std::min({barColumns.runEnd(), openColumns.runEnd(), closeColumns.runEnd()});
        fold.add(series.subspan(static_cast<std::size_t>(i), static_cast<std::size_t>(end - i + 1)), column, openColumn,
                 closeColumn);
        i = end + 1;
    }
    fold.finish();
}

}  // namespace vsl::chart
