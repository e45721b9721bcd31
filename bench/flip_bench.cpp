// Flipping through a data folder with PgDn and PgUp at the chart command loop: the time of
// one flip, from the key to the finished chart (the folder listed, the settings saved, the
// next file's last 150 days read, the chart built and its picture taken, its kept lines
// looked for). Over the sample folder and over a folder of 500 price files of 7,500 days;
// at either end of the folder the flips turn round, as a person holding the key would.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_folder.h"
#include "bench/folder_flips.h"
#include "bench/walks_folder.h"

namespace {

using namespace vsl;
using namespace vsl::chart;

namespace fs = std::filesystem;

using vsl::bench::benchDirectory;
using vsl::bench::FolderFlips;
using vsl::bench::walksFolder;

fs::path sampleFolder() {
    const fs::path folder = benchDirectory() / "SAMPLE";
    if (fs::exists(folder)) return folder;
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(fs::path(VSL_SOURCE_DIR) / "sample"))
        if (entry.path().extension() == ".VSL") fs::copy_file(entry.path(), folder / entry.path().filename());
    return folder;
}

void flips(benchmark::State& run, const fs::path& folder) {
    FolderFlips flips(folder);
    if (!flips.flip()) {
        run.SkipWithError("the first chart was not built");
        return;
    }
    for (auto _ : run) {
        if (!flips.flip()) {
            run.SkipWithError("a flip did not build its chart");
            break;
        }
        benchmark::DoNotOptimize(flips.machine().display().frame().data());
    }
    run.counters["bars"] = flips.state().dayCount();
}

void sampleFolderFlips(benchmark::State& run) { flips(run, sampleFolder()); }
void fiveHundredFileFlips(benchmark::State& run) { flips(run, walksFolder()); }

BENCHMARK(sampleFolderFlips)->Unit(benchmark::kMillisecond);
BENCHMARK(fiveHundredFileFlips)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vsl::bench::runBenchmarks(argc, argv); }
