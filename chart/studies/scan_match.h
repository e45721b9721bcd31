// What a scan finds in one file: the bars where its condition held, with the values of
// the condition's studies and lines on them.
#pragma once

#include <string>
#include <vector>

#include "shared/price_file.h"

namespace vsl::chart {

struct ScanMatch {
    PriceRecord bar;
    std::vector<double> values;  // the condition's studies, then its lines; NaN for none
};

struct TickerScan {
    std::string ticker;              // as listed
    std::string problem;             // why the file could not be scanned; empty when it was
    std::vector<ScanMatch> matches;  // in date order; the last bar's alone unless every bar
};

}  // namespace vsl::chart
