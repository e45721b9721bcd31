#include "shared/csv_day_rows.h"

#include <algorithm>

namespace vsl {

void CsvDayRows::fold() {
    // One slot per possible day sorts in a single pass.
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::vector<std::uint32_t> lastRowOfDay(65536, kNone);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        lastRowOfDay[static_cast<std::size_t>(rows_[i].day + 32768)] = static_cast<std::uint32_t>(i);
    std::vector<PriceRecord> days;
    std::vector<float> adjusted;
    for (std::uint32_t row : lastRowOfDay) {
        if (row == kNone) continue;
        days.push_back(rows_[row]);
        if (withAdjusted_) adjusted.push_back(adjusted_[row]);
    }
    repeatedDays_ += static_cast<std::int64_t>(rows_.size() - days.size());
    // The held rows' room is kept for the rows still to come.
    std::copy(days.begin(), days.end(), rows_.begin());
    rows_.resize(days.size());
    if (withAdjusted_) {
        std::copy(adjusted.begin(), adjusted.end(), adjusted_.begin());
        adjusted_.resize(adjusted.size());
    }
}

void CsvDayRows::reserve(std::size_t rows) {
    rows = std::min(rows, kFoldAt);
    rows_.reserve(rows);
    if (withAdjusted_) adjusted_.reserve(rows);
}

void CsvDayRows::append(CsvDayRows&& later) {
    rows_.insert(rows_.end(), later.rows_.begin(), later.rows_.end());
    adjusted_.insert(adjusted_.end(), later.adjusted_.begin(), later.adjusted_.end());
    repeatedDays_ += later.repeatedDays_;
    later = CsvDayRows(withAdjusted_);
    // Each day's last row is the same whenever the fold comes; this keeps memory bounded.
    if (rows_.size() >= kFoldAt) fold();
}

CsvDayRows::Days CsvDayRows::takeDays() {
    auto before = [](const PriceRecord& a, const PriceRecord& b) { return a.day >= b.day; };
    auto after = [](const PriceRecord& a, const PriceRecord& b) { return a.day <= b.day; };
    if (std::adjacent_find(rows_.begin(), rows_.end(), before) == rows_.end()) {
        // Already ascending, one row a day.
    } else if (std::adjacent_find(rows_.begin(), rows_.end(), after) == rows_.end()) {
        std::reverse(rows_.begin(), rows_.end());
        std::reverse(adjusted_.begin(), adjusted_.end());
    } else {
        fold();
    }
    Days days;
    days.records = std::move(rows_);
    days.adjustedCloses = std::move(adjusted_);
    days.repeatedDays = repeatedDays_;
    rows_.clear();
    adjusted_.clear();
    repeatedDays_ = 0;
    return days;
}

}  // namespace vsl
