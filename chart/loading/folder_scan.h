// A scan of the data folder: each price file the directory listing shows read whole,
// folded into the chart's bars, and the condition worked out on it, several files at a
// time on the machine's cores. The results come back in listing order, one file at a
// time, so a few files' worth of memory is all a scan holds.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/loading/period_fold.h"
#include "chart/studies/scan_evaluation.h"
#include "chart/studies/scan_match.h"
#include "shared/host_path.h"

namespace vsl::chart {

// Which files, and how their bars are made.
struct FolderScanRequest {
    std::string dataPath;             // as typed on the setup screen, ending in "\"
    std::string extension;            // the setup's, ".VSL"
    std::optional<BarPeriod> period;  // weeks or months, as the chart folds them
    bool everyBar = false;            // every matching bar, not only a last one
};

// One ticker's file scanned as the request says.
TickerScan scanTicker(const ScanCondition& condition, const FolderScanRequest& request, const PathContext& context,
                      const std::string& ticker);

// The bars of one file on which the condition holds, by day number, for a chart of it.
std::vector<int> matchingDays(const ScanCondition& condition, const FolderScanRequest& request,
                              const PathContext& context, const std::string& ticker);

// Scans `tickers` (listing order), handing each result to `take` in that order on the
// calling thread; `take` returning false stops the scan there (the files already being
// read are left unread). `threads` 0: one per core.
void scanTickers(const ScanCondition& condition, const FolderScanRequest& request, const PathContext& context,
                 std::span<const std::string> tickers, const std::function<bool(TickerScan&&)>& take,
                 unsigned threads = 0);

}  // namespace vsl::chart
