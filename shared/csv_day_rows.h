// The rows a CSV read has taken, one day each in the end: a file may hold any number of
// rows, but a day number has only 65,536 values, so the rows kept never grow past a
// bound. Of a repeated day the later row wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shared/price_file.h"

namespace vsl {

class CsvDayRows {
public:
    // With `adjusted`, each row also keeps its adjusted close (NaN for none).
    explicit CsvDayRows(bool adjusted) : withAdjusted_(adjusted) {}

    void add(const PriceRecord& record, float adjustedClose) {
        if (rows_.size() == kFoldAt) fold();
        rows_.push_back(record);
        if (withAdjusted_) adjusted_.push_back(adjustedClose);
    }
    std::size_t size() const { return rows_.size(); }
    // Room for about `rows` rows, so that the rows are not copied as they grow (room never
    // written costs no memory); at most the rows held before a fold.
    void reserve(std::size_t rows);
    // The rows of `later` after these, as if added here in turn.
    void append(CsvDayRows&& later);

    struct Days {
        std::vector<PriceRecord> records;   // ascending, one per day
        std::vector<float> adjustedCloses;  // beside them, when kept
        std::int64_t repeatedDays = 0;      // rows that a later row of their day replaced
    };
    // The days in ascending order; the rows are gone after.
    Days takeDays();

private:
    // Rows held before the repeated days are folded away: twice the days there can be.
    static constexpr std::size_t kFoldAt = std::size_t{2} << 16;

    // Each day's last row, ascending.
    void fold();

    bool withAdjusted_;
    std::vector<PriceRecord> rows_;
    std::vector<float> adjusted_;
    std::int64_t repeatedDays_ = 0;
};

}  // namespace vsl
