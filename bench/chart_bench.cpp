// Loading and building the chart of price files of 150, 7,500 and 1,000,000 days (the
// whole file as its last entries; the longest file repeats its 16-bit day numbers), daily
// and weekly, and a whole headless run that charts the sample's GOOG and writes its PNG.
// The same walks as CSV files are loaded too: read, parsed, sorted (the longest repeats
// its days, so its later rows win) and taken as records.
// The counters give the time per day and the memory the series and study values hold.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "frontends/headless/headless_frontend.h"
#include "shared/price_csv.h"
#include "shared/price_file.h"
#include "shared/services/machine.h"
#include "tests/support/random_walk.h"

extern char** environ;

namespace {

using namespace vsl;
using namespace vsl::chart;

namespace fs = std::filesystem;

using vsl::bench::benchDirectory;

// A seeded random walk of `count` days, written once as a price file.
fs::path priceFile(int count) {
    const fs::path file = benchDirectory() / ("WALK" + std::to_string(count) + ".VSL");
    if (fs::exists(file)) return file;
    const std::vector<PriceRecord> days =
        vsl::testing::randomWalk(static_cast<std::size_t>(count), 1983, vsl::testing::QuietDays::None);
    if (!writePriceFile(file, days, nullptr)) std::abort();
    return file;
}

// The same walk, written once as CSV text with the export's heading and number forms.
fs::path csvFile(int count) {
    const fs::path file = benchDirectory() / ("WALK" + std::to_string(count) + ".CSV");
    if (fs::exists(file)) return file;
    const std::vector<PriceRecord> days =
        vsl::testing::randomWalk(static_cast<std::size_t>(count), 1983, vsl::testing::QuietDays::None);
    std::ofstream(file, std::ios::binary) << priceCsvText(days);
    return file;
}

void loadingOf(benchmark::State& run, FileKind kind) {
    const int count = static_cast<int>(run.range(0));
    const fs::path file = kind == FileKind::Csv ? csvFile(count) : priceFile(count);
    for (auto _ : run) {
        SeriesLoad load = readSeriesFile(file, kind, std::to_string(count), "", "WALK");
        if (!load.ok()) run.SkipWithError(load.refusal.c_str());
        benchmark::DoNotOptimize(load.series.data());
    }
    run.counters["days/s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
    if (kind == FileKind::Csv) run.counters["fileMB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}

void loading(benchmark::State& run) { loadingOf(run, FileKind::Price); }
void csvLoading(benchmark::State& run) { loadingOf(run, FileKind::Csv); }

// Load, weekly conversion where on, graphics mode, frame, bounds, grid, header, bars, date
// labels, volume pane, the picture taken and the study values made.
void chartBuild(benchmark::State& run, ChartMode mode) {
    const int count = static_cast<int>(run.range(0));
    const fs::path file = priceFile(count);
    HeadlessFrontend frontend{HeadlessOptions{}};
    Machine machine(frontend);
    VistrelState state;
    state.colours = kDefaultColours;
    state.chartMode = mode;
    state.field(kTicker) = "WALK";
    std::size_t heldBytes = 0;
    for (auto _ : run) {
        SeriesLoad load = readSeriesFile(file, FileKind::Price, std::to_string(count), "", "WALK");
        state.priceSeries = std::move(load.series);
        state.chartScale = load.scale;
        if (fullBuild(machine, state) != Screen::LoopTop) run.SkipWithError("the build did not finish");
        heldBytes = state.priceSeries.capacity() * sizeof(PriceRecord) +
                    static_cast<std::size_t>(state.studyValues.lastIndex() + 1) * sizeof(float);
        benchmark::DoNotOptimize(machine.display().frame().data());
    }
    run.counters["days"] = count;
    run.counters["bars"] = state.dayCount();
    run.counters["heldBytes/day"] = static_cast<double>(heldBytes) / count;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    run.counters["maxRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void dailyBuild(benchmark::State& run) { chartBuild(run, ChartMode::Daily); }
void weeklyBuild(benchmark::State& run) { chartBuild(run, ChartMode::Weekly); }

// The whole program as a batch job: start, title box, setup, F10, chart, PNG, end.
void headlessProcess(benchmark::State& run) {
    const fs::path dir = benchDirectory() / "process";
    fs::create_directories(dir / "DATA");
    fs::copy_file(fs::path(VSL_SOURCE_DIR) / "sample" / "GOOG.VSL", dir / "DATA" / "GOOG.VSL",
                  fs::copy_options::overwrite_existing);
    const std::string program = VSL_VISTREL_PATH;
    std::vector<std::string> args = {program,
                                     "--frontend=headless",
                                     "--keys",
                                     "x{F10}",
                                     "--screenshot",
                                     (dir / "s.png").string(),
                                     "--clock=2026-12-22T10:00:00"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path previous = fs::current_path();
    for (auto _ : run) {
        std::ofstream(dir / "vistrel.cfg", std::ios::binary) << "15,1,0,\"DATA\\\",\"GOOG\",\"\",\"\",\".VSL\",1\r\n";
        fs::current_path(dir);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            run.SkipWithError("cannot start vistrel");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        fs::current_path(previous);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.SkipWithError("vistrel failed");
    }
    if (!fs::exists(dir / "s.png")) run.SkipWithError("no picture written");
}

// Long files are read in parts on threads of their own: the time is the wall's, the CPU
// time that of every thread of the process (the calling thread alone only waits).
// The largest count a price file may hold: a larger one is refused before it is read.
BENCHMARK(loading)
    ->Arg(150)
    ->Arg(7500)
    ->Arg(kLargestRecordCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
// A CSV file of a million rows, some 40 MB: far more rows than days, so the later rows win.
BENCHMARK(csvLoading)
    ->Arg(150)
    ->Arg(7500)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(dailyBuild)->Arg(150)->Arg(7500)->Arg(kLargestRecordCount)->Unit(benchmark::kMillisecond);
BENCHMARK(weeklyBuild)->Arg(150)->Arg(7500)->Arg(kLargestRecordCount)->Unit(benchmark::kMillisecond);
BENCHMARK(headlessProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return vsl::bench::runBenchmarks(argc, argv); }
