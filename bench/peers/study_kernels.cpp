// study_kernels WALK.csv DAYS...: times each study computation of the chart program
// against the nearest kernels of two indicator libraries in C, on the same days, in one
// process.
//
// For each count of days, the series is a run of windows of that many days taken one
// after the other from the start of the walk, as many as fit in its first 120,000 days
// (16 windows of 7,500 days, 800 of 150, one of a million). Every contender computes the
// same windows in the same order. Replaying a single short window thousands of times
// would let the processor's branch predictor learn its ups and downs by heart, which no
// user's one computation over a series enjoys: a branching kernel then looks several
// times faster than it is (TA-Lib's on-balance volume runs at 1.2 ns a day on one
// replayed 7,500-day window and at 6 ns a day over sixteen different ones).
//
// Every figure is nanoseconds per day: one run repeats the computation window after
// window until the run has lasted a few milliseconds, and divides its time by the days
// it covered; a warm-up run comes first and the figure is the median of the runs.
//
// The contenders are called the way their users call them. Ours take the days as the
// chart holds them (single-precision prices, spans) and return their per-day lines,
// allocating them as the program does. The libraries take double arrays and write into
// output arrays the caller owns, which are allocated once here, before the timing.
//
// Output, one tab-separated line per figure, for the report to lay out:
//   time    STUDY  DAYS  CONTENDER  NS_PER_DAY  RUNS  WINDOWS
//   agree   STUDY  DAYS  CONTENDER  LARGEST_DIFFERENCE  DAYS_COMPARED
//   missing STUDY  DAYS  ours
// where the difference is the largest absolute one between our line and the peer's over
// the last half of the first window (after the different starts have faded), as a share
// of the largest magnitude of our line there.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/price_file.h"

// Our computations, each where its header exists: while a study is still being written
// the report shows it as not built yet.
#if __has_include("chart/studies/moving_averages.h")
#include "chart/studies/moving_averages.h"
#define VSL_HAVE_AVERAGES 1
#endif
#if __has_include("chart/studies/rsi.h")
#include "chart/studies/rsi.h"
#define VSL_HAVE_RSI 1
#endif
#if __has_include("chart/studies/bollinger.h")
#include "chart/studies/bollinger.h"
#define VSL_HAVE_BOLLINGER 1
#endif
#if __has_include("chart/studies/parabolic.h")
#include "chart/studies/parabolic.h"
#define VSL_HAVE_PARABOLIC 1
#endif
#if __has_include("chart/studies/on_balance_volume.h")
#include "chart/studies/on_balance_volume.h"
#define VSL_HAVE_ON_BALANCE 1
#endif
#if __has_include("chart/studies/momentum.h")
#include "chart/studies/momentum.h"
#define VSL_HAVE_MOMENTUM 1
#endif
#if __has_include("chart/studies/macd.h")
#include "chart/studies/macd.h"
#define VSL_HAVE_MACD 1
#endif
#if __has_include("chart/studies/stochastic.h")
#include "chart/studies/stochastic.h"
#define VSL_HAVE_STOCHASTIC 1
#endif
#if __has_include("chart/studies/williams_r.h")
#include "chart/studies/williams_r.h"
#define VSL_HAVE_PERCENT_R 1
#endif
#if __has_include("chart/studies/cci.h")
#include "chart/studies/cci.h"
#define VSL_HAVE_CCI 1
#endif
#if __has_include("chart/studies/directional_movement.h")
#include "chart/studies/directional_movement.h"
#define VSL_HAVE_DIRECTIONAL 1
#endif
#if __has_include("chart/studies/accumulation_distribution.h")
#include "chart/studies/accumulation_distribution.h"
#define VSL_HAVE_ACCUMULATION 1
#endif

#include <indicators.h>
#include <ta_common.h>
#include <ta_func.h>

// Named here too, so the alias below stands while no study header exists yet.
// Named here too, so the alias below stands while no study header exists yet.
namespace vsl::chart {}

namespace {

using vsl::PriceRecord;
namespace chart = vsl::chart;

// Days as each contender takes them: records and closes for ours, double arrays for the
// libraries (the same values, widened).
struct Series {
    std::vector<PriceRecord> days;
    std::vector<float> closes;
    std::vector<double> high, low, close, volume;
    std::size_t size() const { return days.size(); }
    void add(const PriceRecord& day) {
        days.push_back(day);
        closes.push_back(day.close);
        high.push_back(day.high);
        low.push_back(day.low);
        close.push_back(day.close);
        volume.push_back(day.volume);
    }
};

// Date,Open,High,Low,Close,Volume rows as walk_series writes them.
std::vector<PriceRecord> readWalk(const char* file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "study_kernels: cannot read %s\n", file);
        std::exit(1);
    }
    std::vector<PriceRecord> days;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const char* comma = std::strchr(line.c_str(), ',');
        if (comma == nullptr) continue;
        double values[5];
        char* end = const_cast<char*>(comma);
        for (double& value : values) value = std::strtod(end + 1, &end);
        PriceRecord day;
        day.day = static_cast<std::int16_t>(days.size() % 30000 + 1);
        day.open = static_cast<float>(values[0]);
        day.high = static_cast<float>(values[1]);
        day.low = static_cast<float>(values[2]);
        day.close = static_cast<float>(values[3]);
        day.volume = static_cast<float>(values[4]);
        days.push_back(day);
    }
    return days;
}

constexpr std::size_t kWindowSpan = 120'000;

std::vector<Series> windowsOf(const std::vector<PriceRecord>& walk, std::size_t dayCount) {
    const std::size_t count = std::max<std::size_t>(1, std::min(walk.size(), kWindowSpan) / dayCount);
    std::vector<Series> windows(count);
    for (std::size_t w = 0; w < count; ++w)
        for (std::size_t k = 0; k < dayCount; ++k) windows[w].add(walk[w * dayCount + k]);
    return windows;
}

volatile double sink = 0;

double nowNs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

constexpr int kRuns = 15;
constexpr double kRunNs = 4e6;

using Compute = std::function<void(const Series&)>;

// The median over kRuns runs of the time per day of `compute` over the windows, after a
// warm-up run that also sets how many computations make one run.
double nsPerDay(const Compute& compute, const std::vector<Series>& windows) {
    const std::size_t dayCount = windows.front().size();
    const double start = nowNs();
    for (const Series& window : windows) compute(window);
    const double perWindow = std::max(1.0, (nowNs() - start) / static_cast<double>(windows.size()));
    const auto repetitions = static_cast<std::size_t>(std::max(1.0, std::ceil(kRunNs / perWindow)));
    std::size_t next = 0;
    const auto oneRun = [&] {
        for (std::size_t k = 0; k < repetitions; ++k) {
            compute(windows[next]);
            next = next + 1 == windows.size() ? 0 : next + 1;
        }
    };
    oneRun();
    std::vector<double> perDay;
    for (int run = 0; run < kRuns; ++run) {
        const double begin = nowNs();
        oneRun();
        const double elapsed = nowNs() - begin;
        perDay.push_back(elapsed / static_cast<double>(repetitions) / static_cast<double>(dayCount));
    }
    std::nth_element(perDay.begin(), perDay.begin() + kRuns / 2, perDay.end());
    return perDay[kRuns / 2];
}

// Output arrays for the libraries, allocated once per count of days, before the timing.
struct PeerBuffers {
    std::vector<double> first, second, third;
    int begin = 0;  // where a TA-Lib output starts, and how long it is
    int count = 0;
    explicit PeerBuffers(std::size_t size) : first(size), second(size), third(size) {}
};

// Runs a Tulip indicator into the buffers and returns the input element its output
// starts at. Fixed arrays, so the call itself allocates nothing.
using TulipIndicator = int (*)(int, TI_REAL const* const*, TI_REAL const*, TI_REAL* const*);
using TulipStart = int (*)(TI_REAL const*);
int runTulip(PeerBuffers& b, int size, TulipIndicator indicator, TulipStart start, std::array<const double*, 4> inputs,
             std::array<double, 3> settings) {
    TI_REAL* outputs[3] = {b.first.data(), b.second.data(), b.third.data()};
    if (indicator(size, inputs.data(), settings.data(), outputs) != TI_OKAY) std::abort();
    return start(settings.data());
}

struct Contender {
    const char* name;
    Compute compute;
    // Day-indexed values (index = day, 1..N; NaN where nothing is computed), for the
    // agreement check.
    std::function<std::vector<double>(const Series&)> line;
};

struct Study {
    const char* name;
    std::optional<Contender> ours;  // empty while our computation is not built yet
    std::vector<Contender> peers;
};

// A library's output, whose element k belongs to input element begin + k (day begin + k + 1).
std::vector<double> peerLine(const std::vector<double>& output, int begin, int count, std::size_t dayCount) {
    std::vector<double> line(dayCount + 1, NAN);
    for (int k = 0; k < count; ++k) line[static_cast<std::size_t>(begin + k + 1)] = output[static_cast<std::size_t>(k)];
    return line;
}

double largestDifference(const std::vector<double>& ours, const std::vector<double>& theirs, std::size_t& compared) {
    double largest = 0;
    double largestValue = 0;
    compared = 0;
    for (std::size_t day = ours.size() / 2; day < ours.size() && day < theirs.size(); ++day) {
        if (std::isnan(ours[day]) || std::isnan(theirs[day])) continue;
        largest = std::max(largest, std::fabs(ours[day] - theirs[day]));
        largestValue = std::max(largestValue, std::fabs(ours[day]));
        ++compared;
    }
    return largestValue > 0 ? largest / largestValue : largest;
}

// Day-indexed values with NaN before the first day computed, as the agreement check reads them.
std::vector<double> fromDay(std::span<const float> values, int firstDay) {
    std::vector<double> line(values.begin(), values.end());
    for (int day = 0; day < firstDay && day < static_cast<int>(line.size()); ++day)
        line[static_cast<std::size_t>(day)] = NAN;
    return line;
}

// Our contender: `run` computes the study and returns one of its values for the sink;
// `values` computes it again and returns its day-indexed line for the agreement check.
template <typename Run, typename Values>
std::optional<Contender> ours(Run run, Values values) {
    return Contender{"ours", [run](const Series& s) { sink = sink + run(s); }, values};
}

// A TA-Lib contender: `call` fills b.first (and for the bands b.second and b.third).
template <typename Call>
Contender taLib(PeerBuffers& b, Call call) {
    return Contender{"TA-Lib", [call, &b](const Series& s) { call(s, b); },
                     [call, &b](const Series& s) {
                         call(s, b);
                         return peerLine(b.first, b.begin, b.count, s.size());
                     }};
}

// A Tulip contender; `inputs` picks its input arrays from the days, `outputIndex` the
// output compared (2 for the upper band).
template <typename Inputs>
Contender tulip(PeerBuffers& b, TulipIndicator indicator, TulipStart start, Inputs inputs,
                std::array<double, 3> settings, int outputIndex) {
    const auto call = [=, &b](const Series& s) {
        return runTulip(b, static_cast<int>(s.size()), indicator, start, inputs(s), settings);
    };
    return Contender{"Tulip", [call](const Series& s) { call(s); },
                     [call, outputIndex, &b](const Series& s) {
                         const int first = call(s);
                         const std::vector<double>& output = outputIndex == 2 ? b.third : b.first;
                         return peerLine(output, first, static_cast<int>(s.size()) - first, s.size());
                     }};
}

using Inputs = std::array<const double*, 4>;
Inputs closes(const Series& s) { return {s.close.data(), nullptr, nullptr, nullptr}; }
Inputs highsLows(const Series& s) { return {s.high.data(), s.low.data(), nullptr, nullptr}; }
Inputs closesVolumes(const Series& s) { return {s.close.data(), s.volume.data(), nullptr, nullptr}; }
Inputs highsLowsCloses(const Series& s) { return {s.high.data(), s.low.data(), s.close.data(), nullptr}; }
Inputs highsLowsClosesVolumes(const Series& s) {
    return {s.high.data(), s.low.data(), s.close.data(), s.volume.data()};
}
int lastOf(const Series& s) { return static_cast<int>(s.size()) - 1; }

std::vector<Study> studiesOf(PeerBuffers& b) {
    [[maybe_unused]] const std::optional<Contender> none;
    std::vector<Study> studies;
    studies.push_back({"Simple average (20)",
#ifdef VSL_HAVE_AVERAGES
                       ours([](const Series& s) { return chart::simpleMovingAverage(s.closes, 20).last(); },
                            [](const Series& s) {
                                const chart::StudyLine line = chart::simpleMovingAverage(s.closes, 20);
                                return fromDay(line.values, line.firstDay);
                            }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_SMA(0, lastOf(s), s.close.data(), 20, &o.begin, &o.count, o.first.data());
                              }),
                        tulip(b, ti_sma, ti_sma_start, closes, {20}, 0)}});
    studies.push_back({"Exponential average (20)",
#ifdef VSL_HAVE_AVERAGES
                       ours([](const Series& s) { return chart::exponentialMovingAverage(s.closes, 20).last(); },
                            [](const Series& s) {
                                const chart::StudyLine line = chart::exponentialMovingAverage(s.closes, 20);
                                return fromDay(line.values, line.firstDay);
                            }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_EMA(0, lastOf(s), s.close.data(), 20, &o.begin, &o.count, o.first.data());
                              }),
                        tulip(b, ti_ema, ti_ema_start, closes, {20}, 0)}});
    studies.push_back({"RSI (14)",
#ifdef VSL_HAVE_RSI
                       ours([](const Series& s) { return chart::relativeStrengthIndex(s.closes, 14).last(); },
                            [](const Series& s) {
                                const chart::StudyLine line = chart::relativeStrengthIndex(s.closes, 14);
                                return fromDay(line.values, line.firstDay);
                            }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_RSI(0, lastOf(s), s.close.data(), 14, &o.begin, &o.count, o.first.data());
                              }),
                        tulip(b, ti_rsi, ti_rsi_start, closes, {14}, 0)}});
    studies.push_back({"Bollinger bands (20, 2)",
#ifdef VSL_HAVE_BOLLINGER
                       ours([](const Series& s) { return chart::bollingerBands(s.closes, 20).finalUpper(); },
                            [](const Series& s) {
                                const chart::BollingerBands bands = chart::bollingerBands(s.closes, 20);
                                return fromDay(bands.upper, bands.firstDay);
                            }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_BBANDS(0, lastOf(s), s.close.data(), 20, 2.0, 2.0, TA_MAType_SMA, &o.begin,
                                            &o.count, o.first.data(), o.second.data(), o.third.data());
                              }),
                        tulip(b, ti_bbands, ti_bbands_start, closes, {20, 2}, 2)}});
    studies.push_back({"Parabolic stop (2, 2, 20)",
#ifdef VSL_HAVE_PARABOLIC
                       ours(
                           [](const Series& s) {
                               return chart::parabolicStudy(s.days, {0.02f, 0.02f, 0.2f}).line.last();
                           },
                           [](const Series& s) {
                               const chart::ParabolicStudy study = chart::parabolicStudy(s.days, {0.02f, 0.02f, 0.2f});
                               return fromDay(study.line.values, study.line.firstStoredDay);
                           }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_SAR(0, lastOf(s), s.high.data(), s.low.data(), 0.02, 0.2, &o.begin, &o.count,
                                         o.first.data());
                              }),
                        tulip(b, ti_psar, ti_psar_start, highsLows, {0.02, 0.2}, 0)}});
    studies.push_back({"On-balance volume",
#ifdef VSL_HAVE_ON_BALANCE
                       ours([](const Series& s) { return chart::onBalanceVolume(s.days).line.last(); },
                            [](const Series& s) {
                                const chart::OnBalanceVolume study = chart::onBalanceVolume(s.days);
                                return fromDay(study.line.values, study.line.firstDay);
                            }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_OBV(0, lastOf(s), s.close.data(), s.volume.data(), &o.begin, &o.count,
                                         o.first.data());
                              }),
                        tulip(b, ti_obv, ti_obv_start, closesVolumes, {}, 0)}});
    studies.push_back({"Momentum (14)",
#ifdef VSL_HAVE_MOMENTUM
                       ours([](const Series& s) { return chart::momentum(s.closes, 14).highest; },
                            [](const Series& s) {
                                const chart::Momentum study = chart::momentum(s.closes, 14);
                                return fromDay(study.line.values, study.line.firstDay);
                            }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_MOM(0, lastOf(s), s.close.data(), 14, &o.begin, &o.count, o.first.data());
                              }),
                        tulip(b, ti_mom, ti_mom_start, closes, {14}, 0)}});
    studies.push_back({"MACD (12, 26, 9)",
#ifdef VSL_HAVE_MACD
                       ours(
                           [](const Series& s) {
                               return chart::movingAverageConvergence(s.closes, {12, 26, 9}).macd.back();
                           },
                           [](const Series& s) {
                               return fromDay(chart::movingAverageConvergence(s.closes, {12, 26, 9}).macd, 0);
                           }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_MACD(0, lastOf(s), s.close.data(), 12, 26, 9, &o.begin, &o.count, o.first.data(),
                                          o.second.data(), o.third.data());
                              }),
                        tulip(b, ti_macd, ti_macd_start, closes, {12, 26, 9}, 0)}});
    studies.push_back({"Slow stochastics (14, 3, 3)",
#ifdef VSL_HAVE_STOCHASTIC
                       ours(
                           [](const Series& s) {
                               return chart::slowStochastic(s.days, {14, 3, 3}).percentK.back();
                           },
                           [](const Series& s) {
                               return fromDay(chart::slowStochastic(s.days, {14, 3, 3}).percentK, 0);
                           }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_STOCH(0, lastOf(s), s.high.data(), s.low.data(), s.close.data(), 14, 3,
                                           TA_MAType_SMA, 3, TA_MAType_SMA, &o.begin, &o.count, o.first.data(),
                                           o.second.data());
                              }),
                        tulip(b, ti_stoch, ti_stoch_start, highsLowsCloses, {14, 3, 3}, 0)}});
    studies.push_back({"Williams %R (14)",
#ifdef VSL_HAVE_PERCENT_R
                       ours([](const Series& s) { return chart::williamsPercentR(s.days, 14).back(); },
                            [](const Series& s) { return fromDay(chart::williamsPercentR(s.days, 14), 0); }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_WILLR(0, lastOf(s), s.high.data(), s.low.data(), s.close.data(), 14, &o.begin,
                                           &o.count, o.first.data());
                              }),
                        tulip(b, ti_willr, ti_willr_start, highsLowsCloses, {14}, 0)}});
    studies.push_back({"CCI (20)",
#ifdef VSL_HAVE_CCI
                       ours([](const Series& s) { return chart::commodityChannelIndex(s.days, 20).back(); },
                            [](const Series& s) { return fromDay(chart::commodityChannelIndex(s.days, 20), 0); }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_CCI(0, lastOf(s), s.high.data(), s.low.data(), s.close.data(), 20, &o.begin,
                                         &o.count, o.first.data());
                              }),
                        tulip(b, ti_cci, ti_cci_start, highsLowsCloses, {20}, 0)}});
    studies.push_back(
        {"ADX (14)",
#ifdef VSL_HAVE_DIRECTIONAL
         ours([](const Series& s) { return chart::directionalMovement(s.days, 14).averageIndex.back(); },
              [](const Series& s) { return fromDay(chart::directionalMovement(s.days, 14).averageIndex, 0); }),
#else
         none,
#endif
         {taLib(b,
                [](const Series& s, PeerBuffers& o) {
                    TA_ADX(0, lastOf(s), s.high.data(), s.low.data(), s.close.data(), 14, &o.begin, &o.count,
                           o.first.data());
                }),
          tulip(b, ti_adx, ti_adx_start, highsLowsCloses, {14}, 0)}});
    studies.push_back({"Accumulation/distribution",
#ifdef VSL_HAVE_ACCUMULATION
                       ours([](const Series& s) { return chart::accumulationDistribution(s.days).back(); },
                            [](const Series& s) { return fromDay(chart::accumulationDistribution(s.days), 0); }),
#else
         none,
#endif
                       {taLib(b,
                              [](const Series& s, PeerBuffers& o) {
                                  TA_AD(0, lastOf(s), s.high.data(), s.low.data(), s.close.data(), s.volume.data(),
                                        &o.begin, &o.count, o.first.data());
                              }),
                        tulip(b, ti_ad, ti_ad_start, highsLowsClosesVolumes, {}, 0)}});
    return studies;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: study_kernels WALK.csv DAYS... [--only NAME]\n");
        return 2;
    }
    // --only NAME times just the studies whose name starts with NAME, for working on one.
    std::string only;
    if (argc >= 5 && std::strcmp(argv[argc - 2], "--only") == 0) {
        only = argv[argc - 1];
        argc -= 2;
    }
    if (TA_Initialize() != TA_SUCCESS) {
        std::fprintf(stderr, "study_kernels: the TA-Lib library did not start\n");
        return 1;
    }
    const std::vector<PriceRecord> walk = readWalk(argv[1]);
    for (int a = 2; a < argc; ++a) {
        const long requested = std::strtol(argv[a], nullptr, 10);
        if (requested < 100 || static_cast<std::size_t>(requested) > walk.size()) {
            std::fprintf(stderr, "study_kernels: %s days do not fit the walk of %zu days\n", argv[a], walk.size());
            return 2;
        }
        const auto dayCount = static_cast<std::size_t>(requested);
        const std::vector<Series> windows = windowsOf(walk, dayCount);
        PeerBuffers buffers(dayCount);
        for (const Study& study : studiesOf(buffers)) {
            if (std::string_view(study.name).substr(0, only.size()) != only) continue;
            std::vector<double> ourValues;
            if (study.ours) {
                ourValues = study.ours->line(windows.front());
                const double figure = nsPerDay(study.ours->compute, windows);
                std::printf("time\t%s\t%zu\tours\t%.4f\t%d\t%zu\n", study.name, dayCount, figure, kRuns,
                            windows.size());
            } else {
                std::printf("missing\t%s\t%zu\tours\n", study.name, dayCount);
            }
            for (const Contender& peer : study.peers) {
                const double figure = nsPerDay(peer.compute, windows);
                std::printf("time\t%s\t%zu\t%s\t%.4f\t%d\t%zu\n", study.name, dayCount, peer.name, figure, kRuns,
                            windows.size());
                if (study.ours) {
                    std::size_t compared = 0;
                    const double difference = largestDifference(ourValues, peer.line(windows.front()), compared);
                    std::printf("agree\t%s\t%zu\t%s\t%.3g\t%zu\n", study.name, dayCount, peer.name, difference,
                                compared);
                }
            }
            std::fflush(stdout);
        }
    }
    TA_Shutdown();
    return 0;
}
