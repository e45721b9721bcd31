// Every study computation of the study table over 150 days (a default chart) and over
// 1,000,000 days (a long history in batch use), on a seeded random walk. The ns/day
// counter is the time of one computation divided by the days it covered.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/studies/study_compute.h"
#include "chart/studies/study_table.h"
#include "tests/support/random_walk.h"

namespace {

using vsl::PriceRecord;
using namespace vsl::chart;

const std::vector<PriceRecord>& walk(std::size_t count) {
    static std::vector<PriceRecord> days;
    if (days.size() != count) days = vsl::testing::randomWalk(count, 1983, vsl::testing::QuietDays::None);
    return days;
}

StudyContext contextOf(const std::vector<PriceRecord>& days) {
    float lowest = days.front().close, highest = lowest;
    for (const PriceRecord& day : days) {
        lowest = std::fmin(lowest, day.close);
        highest = std::fmax(highest, day.close);
    }
    return {lowest, highest, days};  // a spread of the walk against itself
}

void runStudy(benchmark::State& state, const StudyEntry& entry, StudyParameters parameters) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<PriceRecord>& days = walk(count);
    const StudyContext context = contextOf(days);
    for (auto _ : state) {
        StudyResult result = computeStudy(entry, days, parameters, context);
        benchmark::DoNotOptimize(result);
    }
    state.counters["ns/day"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int registerAll() {
    for (const StudyEntry& entry : kStudyTable) {
        if (!entry.computes()) continue;
        StudyParameters parameters = exampleParameters(entry);
        std::string name = std::string(entry.menuWord);
        std::string values;
        for (float value : parameters.numbers())
            values += (values.empty() ? "(" : ",") + std::to_string(static_cast<int>(value));
        if (!values.empty()) name += values + ")";
        benchmark::RegisterBenchmark(name.c_str(), runStudy, entry, parameters)->Arg(150)->Arg(1'000'000);
    }
    // The one computation that grows with its period: the full recomputation over the window.
    for (float period : {5.0f, 50.0f, 200.0f})
        benchmark::RegisterBenchmark(("BBands(" + std::to_string(static_cast<int>(period)) + ")").c_str(), runStudy,
                                     studyEntry(StudyId::BollingerBands), StudyParameters::of({{period}}))
            ->Arg(150)
            ->Arg(1'000'000);
    return 0;
}

const int registered = registerAll();

}  // namespace

BENCHMARK_MAIN();
