// Small fixtures for the chart program's unit tests: series of days, an in-memory record
// source, and foreign-layout file bytes.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "chart/loading/record_source.h"
#include "shared/calendar.h"
#include "shared/price_file.h"
#include "tests/support/price_records.h"

namespace vsl::chart::testing {

// A day whose prices are built around its close: open close-1, high close+1, low close-2.
inline PriceRecord dayAt(int day, float close, float volume = 0, float openInterest = 0) {
    return vsl::testing::recordAround(day, close, volume, openInterest);
}

// A day of the given date ("mm/dd/yy") and values.
inline PriceRecord dayOn(const char* date, float open, float high, float low, float close, float volume,
                         float openInterest = 0) {
    return PriceRecord{static_cast<std::int16_t>(*textToDay(date)), open, high, low, close, volume, openInterest};
}

// `count` records on consecutive weekdays from `firstDay` (moved to a Monday-Friday day),
// closes 1, 2, 3 ... so that record k has close k.
inline std::vector<PriceRecord> weekdays(int firstDay, int count) {
    std::vector<PriceRecord> records;
    int day = firstDay;
    for (int k = 1; k <= count; ++k) {
        while (weekday(day) == 0 || weekday(day) == 6) ++day;
        records.push_back(dayAt(day, static_cast<float>(k), static_cast<float>(100 * k)));
        ++day;
    }
    return records;
}

// Records k = 1..count on days 1000 + k, close k: record numbers can be read off a series.
inline std::vector<PriceRecord> numbered(int count) {
    std::vector<PriceRecord> records;
    for (int k = 1; k <= count; ++k) records.push_back(dayAt(1000 + k, static_cast<float>(k)));
    return records;
}

// A source that hands out records from memory, as a file of `kind` would.
class MemoryRecords final : public RecordSource {
public:
    explicit MemoryRecords(std::vector<PriceRecord> records) : records_(std::move(records)) {}
    std::int64_t recordCount() const override { return static_cast<std::int64_t>(records_.size()); }
    ReadProblem read(std::int64_t first, std::span<PriceRecord> into) const override {
        std::copy_n(records_.begin() + first - 1, into.size(), into.begin());
        ++reads_;
        return {};
    }
    int reads() const { return reads_; }

private:
    std::vector<PriceRecord> records_;
    mutable std::atomic<int> reads_ = 0;  // parts of a long range read at once
};

inline void appendSingle(std::string& bytes, float value) {
    char raw[4];
    std::memcpy(raw, &value, 4);  // the test hosts are little-endian, like the files
    bytes.append(raw, 4);
}

// The bytes of a foreign file: ".DAT" (24-byte records) or ".FUT" (32-byte records).
inline std::string foreignFileBytes(const std::vector<PriceRecord>& records, FileKind kind) {
    std::string bytes;
    for (const PriceRecord& r : records) {
        bytes += dayToText(r.day);
        if (kind == FileKind::ForeignFutures) appendSingle(bytes, r.open);
        appendSingle(bytes, r.high);
        appendSingle(bytes, r.low);
        appendSingle(bytes, r.close);
        appendSingle(bytes, r.volume);
        if (kind == FileKind::ForeignFutures) appendSingle(bytes, r.openInterest);
    }
    return bytes;
}

}  // namespace vsl::chart::testing
