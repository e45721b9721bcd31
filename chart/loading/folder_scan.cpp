#include "chart/loading/folder_scan.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "chart/loading/kept_lines_file.h"
#include "chart/loading/load_messages.h"
#include "chart/loading/load_series.h"
#include "chart/loading/weekly_conversion.h"
#include "shared/work_in_parts.h"

namespace vsl::chart {

namespace {

// The loading box's refusal as the reason a file was passed over ("Bad number in record 3").
std::string problemText(std::string_view refusal) {
    std::string text = unpaddedMessage(refusal);
    if (text.starts_with("Error - ")) text.erase(0, 8);
    return text;
}

// The ticker's kept trend lines, in file order; none when it has no lines file or one
// that does not read (the chart names that; the scan finds no line there).
std::vector<ScanRay> keptRays(const FolderScanRequest& request, const PathContext& context, const std::string& ticker) {
    std::vector<ScanRay> rays;
    const KeptLinesFile file =
        readKeptLinesFile(hostPath(priceFileName(request.dataPath, ticker, kKeptLinesExtension), context));
    if (!file.found || !file.read.ok()) return rays;
    for (const KeptLine& line : file.read.lines)
        if (line.kind == KeptLineKind::Segment)
            rays.push_back({line.from.day, line.from.price, line.to.day, line.to.price});
    return rays;
}

struct ScannedFile {
    std::string problem;
    std::vector<PriceRecord> bars;  // 1..N without entry 0
    ScanEvaluation evaluation;
};

// Matches are worked out from `fromDay` on; 0 stands for the last bar.
ScannedFile scanFile(const ScanCondition& condition, const FolderScanRequest& request, const PathContext& context,
                     const std::string& ticker, int fromDay) {
    ScannedFile scanned;
    if (!isPlainName(ticker)) {
        scanned.problem = problemText(kMessageBadTicker);
        return scanned;
    }
    const std::filesystem::path hostFile =
        hostPath(priceFileName(request.dataPath, ticker, request.extension), context);
    SeriesLoad load = readWholeSeriesFile(hostFile, fileKindOf(request.extension), ticker);
    if (!load.ok()) {
        scanned.problem = load.notFound ? "No days in the file" : problemText(load.refusal);
        return scanned;
    }
    const std::span<const PriceRecord> days(load.series.data() + 1, load.series.size() - 1);
    ScanSeriesExtras extras;
    if (request.period && days.size() >= static_cast<std::size_t>(kFewestDaysForWeeks)) {
        scanned.bars = foldIntoPeriods(days, load.scale.largestVolume, *request.period).bars;
        extras.context.bars = *request.period == BarPeriod::Week ? BarLength::Week : BarLength::Month;
    } else {
        scanned.bars.assign(days.begin(), days.end());
    }
    std::vector<ScanRay> rays;
    if (!condition.lines.empty()) rays = keptRays(request, context, ticker);
    extras.dailyDays = days;
    extras.lines = rays;
    const int lastBar = static_cast<int>(scanned.bars.size());
    scanned.evaluation = evaluateScan(condition, scanned.bars, extras, fromDay == 0 ? lastBar : fromDay);
    return scanned;
}

ScanMatch matchOn(const ScannedFile& file, int day) {
    ScanMatch match;
    const auto at = static_cast<std::size_t>(day);
    match.bar = file.bars[at - 1];
    for (const std::vector<float>& values : file.evaluation.studyValues) match.values.push_back(values[at]);
    for (const std::vector<double>& values : file.evaluation.lineValues) match.values.push_back(values[at]);
    return match;
}

}  // namespace

TickerScan scanTicker(const ScanCondition& condition, const FolderScanRequest& request, const PathContext& context,
                      const std::string& ticker) {
    TickerScan result;
    result.ticker = ticker;
    const ScannedFile file = scanFile(condition, request, context, ticker, request.everyBar ? 1 : 0);
    result.problem = file.problem;
    const int last = file.evaluation.lastDay();
    for (int day = request.everyBar ? 1 : last; day >= 1 && day <= last; ++day)
        if (file.evaluation.matchesOn(day)) result.matches.push_back(matchOn(file, day));
    return result;
}

std::vector<int> matchingDays(const ScanCondition& condition, const FolderScanRequest& request,
                              const PathContext& context, const std::string& ticker) {
    const ScannedFile file = scanFile(condition, request, context, ticker, 1);
    std::vector<int> days;
    for (int day = 1; day <= file.evaluation.lastDay(); ++day)
        if (file.evaluation.matchesOn(day)) days.push_back(file.bars[static_cast<std::size_t>(day) - 1].day);
    return days;
}

void scanTickers(const ScanCondition& condition, const FolderScanRequest& request, const PathContext& context,
                 std::span<const std::string> tickers, const std::function<bool(TickerScan&&)>& take,
                 unsigned threads) {
    const std::size_t total = tickers.size();
    std::size_t workers = threads != 0 ? threads : usableProcessors();
#ifdef __EMSCRIPTEN__
    workers = 1;  // the browser build has no threads, whatever was asked
#endif
    workers = std::min(workers, total);
    if (workers <= 1) {
        for (const std::string& ticker : tickers)
            if (!take(scanTicker(condition, request, context, ticker))) return;
        return;
    }

    // Files are handed out in order and their results wait in a ring of slots until the
    // calling thread takes them in order; no worker starts a file more than `window`
    // ahead of the one taken last. A worker wakes the calling thread only when it waits
    // for that very file, and the calling thread wakes the workers only when one waits
    // for room, so on a busy machine nobody is woken for nothing.
    const std::size_t window = workers * 16;
    struct Slot {
        std::atomic<bool> ready{false};
        TickerScan result;
    };
    std::vector<Slot> slots(window);
    std::atomic<std::size_t> handedOut{0};
    std::atomic<std::size_t> taken{0};
    std::atomic<std::size_t> awaited{total};  // the file the calling thread waits for
    std::atomic<bool> stopped{false};
    std::atomic<int> waitingForRoom{0};
    std::mutex mutex;
    std::condition_variable resultReady;
    std::condition_variable roomMade;

    const auto work = [&] {
        for (;;) {
            const std::size_t index = handedOut.fetch_add(1);
            if (index >= total || stopped.load()) return;
            if (index >= taken.load() + window) {
                std::unique_lock lock(mutex);
                ++waitingForRoom;
                roomMade.wait(lock, [&] { return stopped.load() || index < taken.load() + window; });
                --waitingForRoom;
                if (stopped.load()) return;
            }
            Slot& slot = slots[index % window];
            slot.result = scanTicker(condition, request, context, tickers[index]);
            slot.ready.store(true);
            if (awaited.load() == index) {
                std::lock_guard lock(mutex);
                resultReady.notify_one();
            }
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t k = 0; k < workers; ++k) pool.emplace_back(work);

    for (std::size_t index = 0; index < total; ++index) {
        Slot& slot = slots[index % window];
        if (!slot.ready.load()) {
            std::unique_lock lock(mutex);
            awaited.store(index);
            resultReady.wait(lock, [&] { return slot.ready.load(); });
            awaited.store(total);
        }
        TickerScan result = std::move(slot.result);
        slot.result = {};
        slot.ready.store(false);
        const bool more = take(std::move(result));
        if (!more) stopped.store(true);
        taken.store(index + 1);
        if (waitingForRoom.load() > 0 || !more) {
            std::lock_guard lock(mutex);
            roomMade.notify_all();
        }
        if (!more) break;
    }
    {
        std::lock_guard lock(mutex);
        stopped.store(true);
        roomMade.notify_all();
    }
    for (std::thread& thread : pool) thread.join();
}

}  // namespace vsl::chart
