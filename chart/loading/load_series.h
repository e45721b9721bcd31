// F10 on the setup screen: a range of days of one ticker read into the series, every day
// through the record intake, and on to the chart; or back to the setup screen with the
// reason on the loading box.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chart/display/chart_scale.h"
#include "chart/loading/record_source.h"
#include "chart/shell/screen.h"
#include "shared/host_path.h"
#include "shared/price_file.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

struct SeriesLoad {
    std::vector<PriceRecord> series;  // entry 0 unused; 1..scale.dayCount the days
    ChartScale scale;                 // dayCount and the extremes of the days read
    bool notFound = false;            // no such file, or an empty one
    std::string refusal;              // the message for the loading box; empty on success
    bool ok() const { return refusal.empty(); }
};

// Reads the days of a file that the begin and end texts ask for (after the file is found:
// a missing file is reported before anything else). Each stored day passes through the
// intake (bond prices converted, extremes gathered); a day holding a value that is not a
// finite number refuses the load, naming its record.
SeriesLoad loadSeries(const std::filesystem::path& hostFile, FileKind kind, std::string_view beginAt,
                      std::string_view endAt, std::string_view ticker);

// The ticker's price file in the data folder (its kind by the extension), read as the
// begin and end texts ask. A ticker that is not a plain name is refused; a missing file's
// empty stand-in is deleted.
SeriesLoad loadTickerSeries(const PathContext& context, std::string_view dataPath, std::string_view ticker,
                            std::string_view extension, std::string_view beginAt, std::string_view endAt);

// The whole step: the "Thinking about the data" box, the settings saved, the series loaded
// into the state. Success disarms the setup keys and leads to the chart's full build; a
// refusal shows its message at row 12, column 20, pauses three seconds and re-enters the
// setup screen. A missing file's empty stand-in is deleted.
Screen LoadSeries(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
