// A scan's outcome as the run keeps it: the condition, the tickers whose last bar met it,
// and where the listing of them stands. It outlives the charts reached from the listing
// and ends with the next scan or with F10 on the setup screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chart/studies/scan_condition.h"
#include "chart/studies/scan_match.h"
#include "shared/ascii_case.h"

namespace vsl::chart {

struct ScanResults {
    std::string conditionText;            // the last condition asked for, offered as the default
    ScanCondition condition;              // as read, for the marks on a chart of a match
    std::vector<TickerScan> matches;      // the tickers whose last bar met it, in listing order
    std::vector<std::string> unreadable;  // the files that could not be scanned, "X.VSL: reason"
    std::size_t scanned = 0;              // files scanned (fewer than listed when Esc stopped it)
    std::size_t listed = 0;               // files the directory listing showed
    std::size_t highlighted = 0;          // the match under the listing's highlight
    bool charting = false;                // the chart on the screen was reached from the listing

    // The matches end; the condition stays, to be offered again.
    void endMatches() {
        ScanResults ended;
        ended.conditionText = std::move(conditionText);
        ended.condition = std::move(condition);
        *this = std::move(ended);
    }

    // The highlight onto the match of this ticker (its letter case aside), if it is one.
    void highlightTicker(std::string_view ticker) {
        for (std::size_t k = 0; k < matches.size(); ++k)
            if (upperCasedAscii(matches[k].ticker) == upperCasedAscii(ticker)) highlighted = k;
    }

    std::vector<std::string> tickers() const {
        std::vector<std::string> names;
        for (const TickerScan& match : matches) names.push_back(match.ticker);
        return names;
    }
};

}  // namespace vsl::chart
