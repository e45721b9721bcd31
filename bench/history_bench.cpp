// The chart as a window over the whole history: one pan or zoom step on a 7,500-day file
// with three studies on the chart (each step draws the chart again, retakes its picture
// and draws the three studies again, warmed up over the history), and the warm-up of one
// study over a 262,144-day history, computed and cut to the 150 bars shown.
// Goals: a step <= 4 ms of CPU time (the median of the repetitions); a warm-up <= 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "chart/shell/view_command.h"
#include "chart/studies/study_compute.h"
#include "chart/studies/study_table.h"
#include "chart/studies/study_window.h"
#include "chart/study_screens/chosen_study.h"
#include "chart/study_screens/study_drawing.h"
#include "frontends/headless/headless_frontend.h"
#include "shared/price_file.h"
#include "shared/services/machine.h"
#include "tests/support/random_walk.h"

namespace {

using namespace vsl;
using namespace vsl::chart;

namespace fs = std::filesystem;

constexpr int kPanFileDays = 7500;
constexpr int kWarmUpDays = 262144;
constexpr int kShownDays = 150;

std::vector<PriceRecord> walk(int count) {
    return vsl::testing::randomWalk(static_cast<std::size_t>(count), 1983, vsl::testing::QuietDays::None);
}

// The last 150 days of a 7,500-day file charted, the history read, and an average, the
// Bollinger bands and MACD drawn with their default values.
struct PannedChart {
    HeadlessFrontend frontend{HeadlessOptions{}};
    Machine machine{frontend};
    VistrelState state;

    explicit PannedChart(benchmark::State& run) {
        const fs::path folder = vsl::bench::benchDirectory();
        if (!writePriceFile(folder / "PAN.VSL", walk(kPanFileDays), nullptr)) std::abort();
        state.colours = kDefaultColours;
        state.chartMode = ChartMode::Daily;
        state.studiesUseHistory = true;
        state.configDir = folder.string() + "/";
        state.field(kDataPath) = folder.string() + "/";
        state.field(kTicker) = "PAN";
        state.field(kExtension) = ".VSL";
        SeriesLoad load = loadTickerSeries(machinePathContext(machine, state.configDir), state.field(kDataPath), "PAN",
                                           ".VSL", "", "");
        if (!load.ok()) std::abort();
        state.priceSeries = std::move(load.series);
        state.chartScale = load.scale;
        state.firstRecord = load.firstRecord;
        if (fullBuild(machine, state) != Screen::LoopTop) run.SkipWithError("the chart was not built");
        for (StudyId id : {StudyId::SimpleAverage, StudyId::BollingerBands, StudyId::ConvergenceDivergence}) {
            DrawnStudy study = drawnStudyOf(state, id);
            study.parameters = defaultParameters(studyEntry(id));
            if (id == StudyId::SimpleAverage) {
                study.parameters = StudyParameters::of(std::vector<float>{20});
                study.parameters.label = "20";
            }
            if (!drawStudy(machine, state, study)) run.SkipWithError("a study drew nothing");
        }
    }
};

// Left, Left ... to the file's first day, then Right back, over and over: every step a
// full redraw with the three studies.
void panStep(benchmark::State& run) {
    PannedChart chart(run);
    ViewMove direction = ViewMove::Earlier;
    for (auto _ : run) {
        if (moveView(chart.machine, chart.state, direction) != Screen::LoopTop) {
            direction = direction == ViewMove::Earlier ? ViewMove::Later : ViewMove::Earlier;
            run.PauseTiming();
            moveView(chart.machine, chart.state, direction);
            run.ResumeTiming();
        }
    }
    run.counters["studies"] = static_cast<double>(chart.state.studiesDrawn.size());
    run.counters["bars"] = chart.state.dayCount();
}

// "-" and "+" in turn: 150 bars, 300 bars, 150 bars ...
void zoomStep(benchmark::State& run) {
    PannedChart chart(run);
    bool out = true;
    for (auto _ : run) {
        moveView(chart.machine, chart.state, out ? ViewMove::ZoomOut : ViewMove::ZoomIn);
        out = !out;
    }
    run.counters["studies"] = static_cast<double>(chart.state.studiesDrawn.size());
}

// One study of the table (by its place in it) over 262,144 days, cut to the last 150.
void warmUp(benchmark::State& run) {
    const StudyEntry& entry = kStudyTable[static_cast<std::size_t>(run.range(0))];
    static const std::vector<PriceRecord> days = walk(kWarmUpDays);
    const StudyParameters parameters = exampleParameters(entry);
    StudyContext context;
    context.otherDays = days;
    for (auto _ : run) {
        StudyResult result =
            windowedResult(computeStudy(entry, days, parameters, context), kWarmUpDays - kShownDays, kShownDays);
        benchmark::DoNotOptimize(result);
    }
    run.SetLabel(std::string(entry.menuWord));
}

// The history read once: every record of a 262,144-day file (what the first pan key or
// the first warmed study of a chart pays).
void historyRead(benchmark::State& run) {
    const fs::path file = vsl::bench::benchDirectory() / "LONG.VSL";
    if (!fs::exists(file) && !writePriceFile(file, walk(kWarmUpDays), nullptr)) std::abort();
    for (auto _ : run) {
        SeriesLoad load = readWholeSeriesFile(file, FileKind::Price, "LONG");
        if (!load.ok()) run.SkipWithError(load.refusal.c_str());
        benchmark::DoNotOptimize(load.series.data());
    }
}

void warmedStudies(benchmark::internal::Benchmark* bench) {
    for (std::size_t k = 0; k < kStudyTable.size(); ++k) {
        const StudyEntry& entry = kStudyTable[k];
        if (entry.compute == nullptr || entry.id == StudyId::SupportResistance || entry.id == StudyId::PointAndFigure)
            continue;
        bench->Arg(static_cast<int>(k));
    }
}

}  // namespace

BENCHMARK(panStep)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(zoomStep)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(warmUp)->Apply(warmedStudies)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(historyRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return vsl::bench::runBenchmarks(argc, argv); }
