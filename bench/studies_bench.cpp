// Every study computation of the study table over 150 days (a default chart) and over
// 1,000,000 days (a long history in batch use), on a seeded random walk. The ns/day
// counter is the time of one computation divided by the days it covered.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "chart/studies/accumulation_distribution.h"
#include "chart/studies/candles.h"
#include "chart/studies/cci.h"
#include "chart/studies/directional_movement.h"
#include "chart/studies/envelope.h"
#include "chart/studies/macd.h"
#include "chart/studies/point_figure.h"
#include "chart/studies/price_oscillator.h"
#include "chart/studies/spread.h"
#include "chart/studies/stochastic.h"
#include "chart/studies/study_compute.h"
#include "chart/studies/study_table.h"
#include "chart/studies/volatility.h"
#include "chart/studies/williams_r.h"

namespace {

using vsl::PriceRecord;
using namespace vsl::chart;

const std::vector<PriceRecord>& walk(std::size_t count) {
    static std::vector<PriceRecord> days;
    if (days.size() != count) {
        std::mt19937 random(1983);
        std::uniform_real_distribution<float> move(-0.02f, 0.02f);
        std::uniform_real_distribution<float> reach(0.0f, 0.015f);
        std::uniform_int_distribution<int> shares(0, 2'000'000);
        days.assign(count, {});
        float close = 100;
        for (std::size_t k = 0; k < count; ++k) {
            PriceRecord& day = days[k];
            day.day = static_cast<std::int16_t>(k % 30000 + 1);
            day.open = close;
            close = std::fmax(1.0f, std::round(close * (1 + move(random)) * 100) / 100);
            day.close = close;
            day.high = std::round(std::fmax(day.open, close) * (1 + reach(random)) * 100) / 100;
            day.low = std::round(std::fmin(day.open, close) * (1 - reach(random)) * 100) / 100;
            day.volume = static_cast<float>(shares(random));
        }
    }
    return days;
}

StudyContext contextOf(const std::vector<PriceRecord>& days) {
    float lowest = days.front().close, highest = lowest;
    for (const PriceRecord& day : days) {
        lowest = std::fmin(lowest, day.close);
        highest = std::fmax(highest, day.close);
    }
    return {lowest, highest};
}

void runStudy(benchmark::State& state, const StudyEntry& entry, std::vector<float> parameters) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<PriceRecord>& days = walk(count);
    const StudyContext context = contextOf(days);
    for (auto _ : state) {
        StudyResult result = computeStudy(entry, days, parameters, context);
        benchmark::DoNotOptimize(result);
    }
    state.counters["ns/day"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()) * 1e-9,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The studies worked out in double precision, each with its menu's default counts. The
// spread runs against the same walk dated one day later, so every day looks back once.
using DaysStudy = std::function<float(const std::vector<PriceRecord>&, const std::vector<float>&)>;

void runDaysStudy(benchmark::State& state, const DaysStudy& study) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<PriceRecord>& days = walk(count);
    std::vector<float> closes(count);
    for (std::size_t k = 0; k < count; ++k) closes[k] = days[k].close;
    for (auto _ : state) benchmark::DoNotOptimize(study(days, closes));
    state.counters["ns/day"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()) * 1e-9,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void registerDoubleStudies() {
    static std::vector<PriceRecord> shifted;
    const std::pair<const char*, DaysStudy> studies[] = {
        {"Sprd(D)",
         [](const std::vector<PriceRecord>& days, const std::vector<float>&) {
             if (shifted.size() != days.size()) {
                 shifted = days;
                 for (PriceRecord& day : shifted) day.day = static_cast<std::int16_t>(day.day + 1);
             }
             return spread(days, shifted, SpreadKind::Difference).back();
         }},
        {"Candle", [](const auto& days, const auto&) { return candleBodies(days).back(); }},
        {"P&F(1,3)",
         [](const auto&, const auto& closes) { return static_cast<float>(pointAndFigure(closes, 1, 3).columns.size()); }},
        {"Osc(10,30)", [](const auto&, const auto& closes) { return priceOscillator(closes, 10, 30).back(); }},
        {"DMI(14)", [](const auto& days, const auto&) { return directionalMovement(days, 14).averageIndex.back(); }},
        {"MACD(12,26,9)",
         [](const auto&, const auto& closes) { return movingAverageConvergence(closes, {12, 26, 9}).signal.back(); }},
        {"ADI", [](const auto& days, const auto&) { return accumulationDistribution(days).back(); }},
        {"CCI(20)", [](const auto& days, const auto&) { return commodityChannelIndex(days, 20).back(); }},
        {"%R(14)", [](const auto& days, const auto&) { return williamsPercentR(days, 14).back(); }},
        {"Env(20,5)", [](const auto&, const auto& closes) { return envelope(closes, 20, 5).upper.back(); }},
        {"Sto(14,3,3)", [](const auto& days, const auto&) { return slowStochastic(days, {14, 3, 3}).percentD.back(); }},
        {"Vty(20)",
         [](const auto&, const auto& closes) { return historicalVolatility(closes, 20, std::sqrt(252.0)).back(); }},
    };
    for (const auto& [name, study] : studies)
        benchmark::RegisterBenchmark(name, runDaysStudy, study)->Arg(150)->Arg(1'000'000);
}

int registerAll() {
    registerDoubleStudies();
    for (const StudyEntry& entry : kStudyTable) {
        if (!entry.computes()) continue;
        std::vector<float> parameters = exampleParameters(entry);
        std::string name = std::string(entry.menuWord);
        std::string values;
        for (float value : parameters) values += (values.empty() ? "(" : ",") + std::to_string(static_cast<int>(value));
        if (!values.empty()) name += values + ")";
        benchmark::RegisterBenchmark(name.c_str(), runStudy, entry, parameters)->Arg(150)->Arg(1'000'000);
    }
    // The one computation that grows with its period: the full recomputation over the window.
    for (float period : {5.0f, 50.0f, 200.0f})
        benchmark::RegisterBenchmark(("BBands(" + std::to_string(static_cast<int>(period)) + ")").c_str(), runStudy,
                                     studyEntry(StudyId::BollingerBands), std::vector<float>{period})
            ->Arg(150)
            ->Arg(1'000'000);
    return 0;
}

const int registered = registerAll();

}  // namespace

BENCHMARK_MAIN();
