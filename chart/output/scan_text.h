// A scan's matches as text: the CSV the command line writes, and the lines of the
// listing screen.
#pragma once

#include <string>
#include <vector>

#include "chart/loading/folder_scan.h"

namespace vsl::chart {

// The column names of the condition's studies and lines: "avg(50)", "rsi(14)", "line(1)".
std::vector<std::string> scanValueNames(const ScanCondition& condition);

// "Ticker,Date,Open,High,Low,Close,Volume" and a column per study and line, with a line
// end.
std::string scanCsvHeading(const ScanCondition& condition);

// One match: the date as YYYY-MM-DD, the numbers in their shortest exact form, a value
// the bar has none of left empty; with a line end.
std::string scanCsvLine(const std::string& ticker, const ScanMatch& match);

// A line of the listing screen: ticker at 1, last date at 11, close at 21, then each
// value 12 columns apart from 33, each as its number text, cut to 78 columns.
std::string scanListingLine(const std::string& ticker, const ScanMatch& match);
// Its heading: "Ticker", "Date", "Close" and the value names at the same columns.
std::string scanListingHeading(const ScanCondition& condition);

}  // namespace vsl::chart
