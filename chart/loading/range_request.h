// Which days of a file the setup values ask for: the last entries, two positions counted
// back from the end, or a range of dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vsl::chart {

enum class RangeMode {
    LastEntries,  // the last `count` records
    Positions,    // from position `first` back to position `second`, the last record being 1
    Dates,        // from `beginDay` to `endDay` (or to the last day)
};

struct RangeRequest {
    RangeMode mode = RangeMode::LastEntries;
    std::int64_t count = 150;  // LastEntries
    std::int64_t first = 0;    // Positions, first >= second after ordering
    std::int64_t second = 0;
    int beginDay = 0;           // Dates
    std::optional<int> endDay;  // Dates; none: up to the last day
    bool operator==(const RangeRequest&) const = default;
};

struct RangeRequestRead {
    std::optional<RangeRequest> request;
    std::string refusal;  // why the values cannot be charted, when there is no request
};

// An empty begin asks for the last 150 entries; a begin written as a date (with "/", or
// with two "-" or two "." as in 01-02-07 and 1.2.07) for a date range (the end empty or
// a date written either way); a begin number with an end number for two positions; a begin
// number alone for that many last entries. Numbers are read from the start of the text
// and their fractions dropped; a count or position below 1 and a date that cannot be read
// are refused.
RangeRequestRead readRangeRequest(std::string_view beginAt, std::string_view endAt);

}  // namespace vsl::chart
