// Flipping through a folder of 500 price files of 7,500 days with PgDn and PgUp, every
// chart drawn with a study set of five studies (two averages, Bollinger bands, RSI and
// MACD in two study panes, kept as the default set): the time of one flip, from the key to
// the finished chart with its studies, as flip_bench.cpp times the bare flip.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/walks_folder.h"
#include "chart/loading/study_set_file.h"
#include "chart/shell/command_loop.h"
#include "chart/shell/folder_flip_command.h"
#include "frontends/headless/headless_frontend.h"
#include "shared/price_file.h"
#include "shared/services/machine.h"
#include "tests/support/random_walk.h"

namespace {

using namespace vsl;
using namespace vsl::chart;

namespace fs = std::filesystem;

using vsl::bench::benchDirectory;
using vsl::bench::walksFolder;

DrawnStudy chosen(StudyId id, std::vector<float> values, int colour, int pane) {
    DrawnStudy study;
    study.study = id;
    study.parameters = StudyParameters::of(values);
    study.parameters.label = values.empty() ? "" : std::to_string(static_cast<int>(values[0]));
    study.colour = colour;
    study.pane = pane;
    return study;
}

void flipsWithASet(benchmark::State& run) {
    const fs::path folder = walksFolder();
    const std::vector<DrawnStudy> set = {
        chosen(StudyId::SimpleAverage, {20}, 5, 0), chosen(StudyId::ExponentialAverage, {50}, 6, 0),
        chosen(StudyId::BollingerBands, {20}, 10, 0), chosen(StudyId::RelativeStrength, {14}, 10, 1),
        chosen(StudyId::ConvergenceDivergence, {12, 26, 9}, 10, 2)};
    if (keepStudySet(benchDirectory() / std::string(kDefaultStudySetName), set).outcome != StudySetKept::Written) {
        run.SkipWithError("the set was not kept");
        return;
    }
    HeadlessFrontend frontend{HeadlessOptions{}};
    Machine machine(frontend);
    VistrelState state;
    state.colours = kDefaultColours;
    state.chartMode = ChartMode::Daily;
    state.configDir = benchDirectory().string() + "/";
    state.field(kDataPath) = folder.string() + "/";
    state.field(kExtension) = ".VSL";
    if (flipChart(machine, state, FlipDirection::Next) != Screen::FullBuild ||
        fullBuild(machine, state) != Screen::LoopTop || state.studiesDrawn.size() != set.size() ||
        state.chartScale.studyPanes != 2) {
        run.SkipWithError("the first chart was not built with its set in two panes");
        return;
    }
    FlipDirection direction = FlipDirection::Next;
    for (auto _ : run) {
        Screen next = flipChart(machine, state, direction);
        if (next == Screen::KeyWait) {  // an end of the folder: back the other way
            direction = direction == FlipDirection::Next ? FlipDirection::Previous : FlipDirection::Next;
            next = flipChart(machine, state, direction);
        }
        if (next != Screen::FullBuild || fullBuild(machine, state) != Screen::LoopTop ||
            state.studiesDrawn.size() != set.size() || state.chartScale.studyPanes != 2) {
            run.SkipWithError("a flip did not draw its chart with the set in two panes");
            break;
        }
        benchmark::DoNotOptimize(machine.display().frame().data());
    }
    run.counters["bars"] = state.dayCount();
    run.counters["studies"] = static_cast<double>(state.studiesDrawn.size());
    run.counters["panes"] = state.chartScale.studyPanes;
}

BENCHMARK(flipsWithASet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vsl::bench::runBenchmarks(argc, argv); }
