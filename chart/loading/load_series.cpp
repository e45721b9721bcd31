#include "chart/loading/load_series.h"

#include <cmath>
#include <system_error>

#include "chart/loading/load_messages.h"
#include "chart/loading/series_range.h"

namespace vsl::chart {

namespace {

bool allFinite(const PriceRecord& r) {
    return std::isfinite(r.open) && std::isfinite(r.high) && std::isfinite(r.low) && std::isfinite(r.close) &&
           std::isfinite(r.volume) && std::isfinite(r.openInterest);
}

SeriesLoad refusedLoad(std::string message) {
    SeriesLoad load;
    load.refusal = std::move(message);
    return load;
}

}  // namespace

void removeEmptyStandIn(const std::filesystem::path& hostFile) {
    std::error_code error;
    if (std::filesystem::is_regular_file(hostFile, error) && std::filesystem::file_size(hostFile, error) == 0)
        std::filesystem::remove(hostFile, error);
}

SeriesLoad readSeriesFile(const std::filesystem::path& hostFile, FileKind kind, std::string_view beginAt,
                      std::string_view endAt, std::string_view ticker) {
    OpenedSource opened = openRecordSource(hostFile, kind);
    if (opened.status == PriceFileStatus::NotFound) {
        SeriesLoad load = refusedLoad(std::string(kMessageNotFound));
        load.notFound = true;
        return load;
    }
    if (opened.status != PriceFileStatus::Opened) return refusedLoad(std::string(kMessageUnreadable));
    RangeRequestRead request = readRangeRequest(beginAt, endAt);
    if (!request.request) return refusedLoad(std::move(request.refusal));

    LoadedRange range = loadRange(*opened.source, kind, *request.request);
    if (!range.ok()) return refusedLoad(std::move(range.refusal));

    SeriesLoad load;
    load.series = std::move(range.series);
    load.scale.resetExtremes();
    load.scale.dayCount = static_cast<int>(load.series.size()) - 1;
    for (std::size_t i = 1; i < load.series.size(); ++i) {
        PriceRecord& record = load.series[i];
        if (!allFinite(record)) return refusedLoad(badNumberMessage(range.firstRecord + static_cast<std::int64_t>(i) - 1));
        load.scale.intakeRecord(ticker, record);
    }
    return load;
}

}  // namespace vsl::chart
