// A range of days of one ticker read from its file into a series, every day through the
// record intake; or the reason it cannot be, for the loading box.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/chart_scale.h"
#include "chart/loading/record_source.h"
#include "shared/host_path.h"
#include "shared/price_file.h"
#include "shared/price_series.h"

namespace vsl::chart {

struct SeriesLoad {
    PriceSeries series;            // entry 0 unused; 1..scale.dayCount the days
    ChartScale scale;              // dayCount and the extremes of the days read
    std::int64_t firstRecord = 0;  // the file record of day 1 (the days are consecutive)
    bool notFound = false;         // no such file, or an empty one
    std::string refusal;           // the message for the loading box; empty on success
    bool ok() const { return refusal.empty(); }
};

// Reads the days of a file that the begin and end texts ask for (after the file is found:
// a missing file is reported before anything else). Each stored day passes through the
// intake (bond prices converted, extremes gathered); a day holding a value that is not a
// finite number refuses the load, naming its record.
SeriesLoad readSeriesFile(const std::filesystem::path& hostFile, FileKind kind, std::string_view beginAt,
                          std::string_view endAt, std::string_view ticker);

// Every day of a file, as readSeriesFile reads a range: a second series the chart's days
// are compared with.
SeriesLoad readWholeSeriesFile(const std::filesystem::path& hostFile, FileKind kind, std::string_view ticker);

// Every day of the ticker's price file, found as loadTickerSeries finds it.
SeriesLoad loadTickerHistory(const PathContext& context, std::string_view dataPath, std::string_view ticker,
                             std::string_view extension);

// An empty file stands for a missing one: the not-found path removes it.
void removeEmptyStandIn(const std::filesystem::path& hostFile);

// The ticker's price file in the data folder (its kind by the extension), read as the
// begin and end texts ask. A ticker that is not a plain name is refused; a missing file's
// empty stand-in is deleted.
SeriesLoad loadTickerSeries(const PathContext& context, std::string_view dataPath, std::string_view ticker,
                            std::string_view extension, std::string_view beginAt, std::string_view endAt);

}  // namespace vsl::chart
