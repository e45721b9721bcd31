/*
 * Loads days from a ticker's file into a SeriesLoad, or returns the message that tells why it
 * cannot. The ticker entry points build the host path and pass it to the file readers, which meet
 * in readRequestedDays. That function opens the source, has loadRange read the days through one
 * DayIntake, then moves the series and the gathered extremes into the result. Failures come back
 * as refusal text, and the order of the tests decides which one is reported when several apply.
 */
#include "chart/loading/load_series.h"

#include <limits>
#include <system_error>

#include "chart/loading/load_messages.h"
#include "chart/loading/series_range.h"
#include "shared/host_path.h"

namespace vsl::chart {

namespace {

SeriesLoad refusedLoad(std::string message) {
    SeriesLoad load;
    load.refusal = std::move(message);
    return load;
}

}  // namespace

void removeEmptyStandIn(const std::filesystem::path& hostFile) {
    std::error_code error;
    // With the error code overloads a failure does not throw, and a size that cannot be read comes
    // back as the largest value, not 0, so such a file stays in place.
    if (std::filesystem::is_regular_file(hostFile, error) && std::filesystem::file_size(hostFile, error) == 0)
        std::filesystem::remove(hostFile, error);
}

namespace {

SeriesLoad readRequestedDays(const std::filesystem::path& hostFile, FileKind kind, const RangeRequestRead& request,
                             std::string_view ticker) {
    OpenedSource opened = openRecordSource(hostFile, kind);
    if (opened.status == PriceFileStatus::NotFound) {
        SeriesLoad load = refusedLoad(std::string(kMessageNotFound));
        load.notFound = true;
        return load;
    }
    // Tested ahead of the status: a CSV file with a bad line also has the status Unreadable, and
    // would otherwise get the general message without its line.
    if (!opened.refusal.empty()) return refusedLoad(csvRefusalMessage(opened.refusal));
    if (opened.status == PriceFileStatus::NotAFile) return refusedLoad(std::string(kMessageNotAPriceFile));
    if (opened.status == PriceFileStatus::TooLarge) return refusedLoad(std::string(kMessageTooLarge));
    if (opened.status != PriceFileStatus::Opened) return refusedLoad(std::string(kMessageUnreadable));
    // The begin and end texts were read before the file was opened, but their refusal waits until
    // here so that a file problem is reported first.
    if (!request.request) return refusedLoad(request.refusal);

    // Each day is checked and taken in as soon as it is read: its extremes gathered, a
    // bond's prices converted. A day that is not finite refuses the load once the whole
    // range has been read (a read that fails says so first).
    DayIntake intake;
    intake.bondTicker = isBondTicker(ticker);
    LoadedRange range = loadRange(*opened.source, kind, *request.request, &intake);
    if (!range.ok()) return refusedLoad(std::move(range.refusal));
    // notFinite counts from 1 within the range: with firstRecord 101 and notFinite 3 the message
    // names record 103.
    if (intake.notFinite != 0) return refusedLoad(badNumberMessage(range.firstRecord + intake.notFinite - 1));

    SeriesLoad load;
    load.series = std::move(range.series);
    load.firstRecord = range.firstRecord;
    load.scale.setExtremes(intake.extremes);
    // Entry 0 is no day, so a series of 251 entries has a dayCount of 250.
    load.scale.dayCount = static_cast<int>(load.series.size()) - 1;
    return load;
}

}  // namespace

SeriesLoad readSeriesFile(const std::filesystem::path& hostFile, FileKind kind, std::string_view beginAt,
                          std::string_view endAt, std::string_view ticker) {
    return readRequestedDays(hostFile, kind, readRangeRequest(beginAt, endAt), ticker);
}

SeriesLoad readWholeSeriesFile(const std::filesystem::path& hostFile, FileKind kind, std::string_view ticker) {
    RangeRequest lastEntries;
    // loadRange cuts the count to the usable records, so the largest value selects every one
    // without the file's length being known here.
    lastEntries.count = std::numeric_limits<std::int64_t>::max();
    RangeRequestRead everyDay;
    everyDay.request = lastEntries;
    return readRequestedDays(hostFile, kind, everyDay, ticker);
}

SeriesLoad loadTickerHistory(const PathContext& context, std::string_view dataPath, std::string_view ticker,
                             std::string_view extension) {
    // The ticker becomes part of a file name, so it is checked before a path is built from it.
    if (!isPlainName(ticker)) return refusedLoad(std::string(kMessageBadTicker));
    return readWholeSeriesFile(hostPath(priceFileName(dataPath, ticker, extension), context), fileKindOf(extension),
                               ticker);
}

SeriesLoad loadTickerSeries(const PathContext& context, std::string_view dataPath, std::string_view ticker,
                            std::string_view extension, std::string_view beginAt, std::string_view endAt) {
    if (!isPlainName(ticker)) {
        SeriesLoad refused;
        refused.refusal = kMessageBadTicker;
        return refused;
    }
    const std::filesystem::path hostFile = hostPath(priceFileName(dataPath, ticker, extension), context);
    SeriesLoad load = readSeriesFile(hostFile, fileKindOf(extension), beginAt, endAt, ticker);
    // The removal follows the read, so a file holding data is left alone whatever else refuses the
    // load; loadTickerHistory does no such removal.
    if (load.notFound) removeEmptyStandIn(hostFile);
    return load;
}

}  // namespace vsl::chart
