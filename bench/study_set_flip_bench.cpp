// Flipping through a folder of 500 price files of 7,500 days with PgDn and PgUp, every
// chart drawn with a study set of five studies (two averages, Bollinger bands, RSI and
// MACD in two study panes, kept as the default set): the time of one flip, from the key to
// the finished chart with its studies, as flip_bench.cpp times the bare flip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/folder_flips.h"
#include "bench/walks_folder.h"
#include "chart/loading/study_set_file.h"

namespace {

using namespace vsl;
using namespace vsl::chart;

namespace fs = std::filesystem;

using vsl::bench::benchDirectory;
using vsl::bench::FolderFlips;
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
    FolderFlips flips(folder);
    const auto drawnWithTheSet = [&] {
        return flips.flip() && flips.state().studiesDrawn.size() == set.size() &&
               flips.state().chartScale.studyPanes == 2;
    };
    if (!drawnWithTheSet()) {
        run.SkipWithError("the first chart was not built with its set in two panes");
        return;
    }
    for (auto _ : run) {
        if (!drawnWithTheSet()) {
            run.SkipWithError("a flip did not draw its chart with the set in two panes");
            break;
        }
        benchmark::DoNotOptimize(flips.machine().display().frame().data());
    }
    run.counters["bars"] = flips.state().dayCount();
    run.counters["studies"] = static_cast<double>(flips.state().studiesDrawn.size());
    run.counters["panes"] = flips.state().chartScale.studyPanes;
}

BENCHMARK(flipsWithASet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vsl::bench::runBenchmarks(argc, argv); }
