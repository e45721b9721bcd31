// study_kernels CSV...: times each study computation of the chart program against the
// nearest kernels of two indicator libraries in C, on the same series, in one process.
//
// Every figure is nanoseconds per day: one run repeats a computation over the whole
// series until the run has lasted a few milliseconds, and divides its time by the days
// it covered; a warm-up run comes first and the figure is the median of the runs.
//
// The contenders are called the way their users call them. Ours take the days as the
// chart holds them (single-precision prices, spans) and return their per-day lines,
// allocating them as the program does. The libraries take double arrays and write into
// output arrays the caller owns, which are allocated once here, before the timing.
//
// Output, one tab-separated line per figure, for the report to lay out:
//   time  STUDY  DAYS  CONTENDER  NS_PER_DAY  RUNS
//   agree STUDY  DAYS  CONTENDER  LARGEST_DIFFERENCE  DAYS_COMPARED
// where the difference is the largest absolute one between our line and the peer's over
// the last half of the series (after the different starts have faded), as a share of
// the largest magnitude of our line there.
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
#include <string>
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

#include <indicators.h>
#include <ta_common.h>
#include <ta_func.h>

// Named here too, so the alias below stands while no study header exists yet.
namespace vsl::chart {}

namespace {

using vsl::PriceRecord;
namespace chart = vsl::chart;

struct Series {
    std::vector<PriceRecord> days;
    std::vector<float> closes;
    std::vector<double> high, low, close, volume;
    std::size_t size() const { return days.size(); }
};

// Date,Open,High,Low,Close,Volume rows as walk_series writes them.
Series readSeries(const char* file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "study_kernels: cannot read %s\n", file);
        std::exit(1);
    }
    Series series;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const char* text = line.c_str();
        const char* comma = std::strchr(text, ',');
        if (comma == nullptr) continue;
        double values[5];
        char* end = const_cast<char*>(comma);
        for (double& value : values) value = std::strtod(end + 1, &end);
        PriceRecord day;
        day.day = static_cast<std::int16_t>(series.days.size() % 30000 + 1);
        day.open = static_cast<float>(values[0]);
        day.high = static_cast<float>(values[1]);
        day.low = static_cast<float>(values[2]);
        day.close = static_cast<float>(values[3]);
        day.volume = static_cast<float>(values[4]);
        series.days.push_back(day);
        series.closes.push_back(day.close);
        // The libraries get the same values, widened.
        series.high.push_back(day.high);
        series.low.push_back(day.low);
        series.close.push_back(day.close);
        series.volume.push_back(day.volume);
    }
    if (series.days.size() < 100) {
        std::fprintf(stderr, "study_kernels: %s holds %zu days, too few\n", file, series.days.size());
        std::exit(1);
    }
    return series;
}

volatile double sink = 0;

double nowNs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

constexpr int kRuns = 15;
constexpr double kRunNs = 4e6;

// The median over kRuns runs of the time per day of `compute`, after a warm-up run that
// also sets how many repetitions make one run.
double nsPerDay(const std::function<void()>& compute, std::size_t dayCount) {
    const double start = nowNs();
    compute();
    const double once = std::max(1.0, nowNs() - start);
    const auto repetitions = static_cast<long>(std::max(1.0, std::ceil(kRunNs / once)));
    for (long k = 0; k < repetitions; ++k) compute();
    std::vector<double> perDay;
    for (int run = 0; run < kRuns; ++run) {
        const double begin = nowNs();
        for (long k = 0; k < repetitions; ++k) compute();
        const double elapsed = nowNs() - begin;
        perDay.push_back(elapsed / static_cast<double>(repetitions) / static_cast<double>(dayCount));
    }
    std::nth_element(perDay.begin(), perDay.begin() + kRuns / 2, perDay.end());
    return perDay[kRuns / 2];
}

// Output arrays for the libraries, allocated once per series.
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
int runTulip(PeerBuffers& b, int size, TulipIndicator indicator, TulipStart start,
             std::array<const double*, 2> inputs, std::array<double, 3> settings) {
    TI_REAL* outputs[3] = {b.first.data(), b.second.data(), b.third.data()};
    if (indicator(size, inputs.data(), settings.data(), outputs) != TI_OKAY) std::abort();
    return start(settings.data());
}

struct Contender {
    const char* name;
    std::function<void()> compute;
    // Day-indexed values (index = day, 1..N; NaN where nothing is computed), for the
    // agreement check.
    std::function<std::vector<double>()> line;
};

struct Study {
    const char* name;
    std::optional<Contender> ours;  // empty while our computation is not built yet
    std::vector<Contender> peers;
};

// A library's output, whose element k belongs to input element begin + k (day begin + k + 1).
std::vector<double> peerLine(const std::vector<double>& output, int begin, int count, std::size_t dayCount) {
    std::vector<double> line(dayCount + 1, NAN);
    for (int k = 0; k < count; ++k)
        line[static_cast<std::size_t>(begin + k + 1)] = output[static_cast<std::size_t>(k)];
    return line;
}

double largestDifference(const std::vector<double>& ours, const std::vector<double>& theirs,
                         std::size_t& compared) {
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

// Our contender: `run` computes the study and returns one of its values for the sink;
// `values` computes it again and returns its day-indexed line for the agreement check.
template <typename Run, typename Values>
std::optional<Contender> ours(Run run, Values values) {
    return Contender{"ours", [run] { sink = sink + run(); },
                     [values] {
                         const std::vector<float> line = values();
                         return std::vector<double>(line.begin(), line.end());
                     }};
}

// Day-indexed values with NaN before the first day computed, as the agreement check reads them.
std::vector<float> fromDay(std::vector<float> values, int firstDay) {
    for (int day = 0; day < firstDay && day < static_cast<int>(values.size()); ++day)
        values[static_cast<std::size_t>(day)] = NAN;
    return values;
}

std::vector<Study> studiesOf(const Series& s, PeerBuffers& b) {
    const int size = static_cast<int>(s.size());
    const int last = size - 1;
    const std::size_t n = s.size();
    // A TA-Lib call that fills b.first (or the three buffers), and a Tulip one.
    const auto taLib = [&b, n](auto call) {
        return Contender{"TA-Lib", [call] { call(); },
                         [call, &b, n] {
                             call();
                             return peerLine(b.first, b.begin, b.count, n);
                         }};
    };
    const auto tulip = [&b, size, n](TulipIndicator indicator, TulipStart start,
                                     std::array<const double*, 2> inputs, std::array<double, 3> settings,
                                     int outputIndex) {
        return Contender{"Tulip", [=, &b] { runTulip(b, size, indicator, start, inputs, settings); },
                         [=, &b] {
                             const int first = runTulip(b, size, indicator, start, inputs, settings);
                             const std::vector<double>& output = outputIndex == 2 ? b.third : b.first;
                             return peerLine(output, first, size - first, n);
                         }};
    };
    const double* close = s.close.data();
    std::optional<Contender> none;

    std::vector<Study> studies;
    studies.push_back({"Simple average (20)",
#ifdef VSL_HAVE_AVERAGES
                       ours([&s] { return chart::simpleMovingAverage(s.closes, 20).last(); },
                            [&s] {
                                const chart::StudyLine line = chart::simpleMovingAverage(s.closes, 20);
                                return fromDay(line.values, line.firstDay);
                            }),
#else
                       none,
#endif
                       {taLib([=, &b] { TA_SMA(0, last, close, 20, &b.begin, &b.count, b.first.data()); }),
                        tulip(ti_sma, ti_sma_start, {close}, {20}, 0)}});
    studies.push_back({"Exponential average (20)",
#ifdef VSL_HAVE_AVERAGES
                       ours([&s] { return chart::exponentialMovingAverage(s.closes, 20).last(); },
                            [&s] {
                                const chart::StudyLine line = chart::exponentialMovingAverage(s.closes, 20);
                                return fromDay(line.values, line.firstDay);
                            }),
#else
                       none,
#endif
                       {taLib([=, &b] { TA_EMA(0, last, close, 20, &b.begin, &b.count, b.first.data()); }),
                        tulip(ti_ema, ti_ema_start, {close}, {20}, 0)}});
    studies.push_back({"RSI (14)",
#ifdef VSL_HAVE_RSI
                       ours([&s] { return chart::relativeStrengthIndex(s.closes, 14).last(); },
                            [&s] {
                                const chart::StudyLine line = chart::relativeStrengthIndex(s.closes, 14);
                                return fromDay(line.values, line.firstDay);
                            }),
#else
                       none,
#endif
                       {taLib([=, &b] { TA_RSI(0, last, close, 14, &b.begin, &b.count, b.first.data()); }),
                        tulip(ti_rsi, ti_rsi_start, {close}, {14}, 0)}});
    studies.push_back({"Bollinger bands (20, 2)",
#ifdef VSL_HAVE_BOLLINGER
                       ours([&s] { return chart::bollingerBands(s.closes, 20).finalUpper(); },
                            [&s] {
                                const chart::BollingerBands bands = chart::bollingerBands(s.closes, 20);
                                return fromDay(bands.upper, bands.firstDay);
                            }),
#else
                       none,
#endif
                       {taLib([=, &b] {
                            TA_BBANDS(0, last, close, 20, 2.0, 2.0, TA_MAType_SMA, &b.begin, &b.count,
                                      b.first.data(), b.second.data(), b.third.data());
                        }),
                        tulip(ti_bbands, ti_bbands_start, {close}, {20, 2}, 2)}});
    const double* high = s.high.data();
    const double* low = s.low.data();
    studies.push_back(
        {"Parabolic stop (2, 2, 20)",
#ifdef VSL_HAVE_PARABOLIC
         ours(
             [&s] {
                 return chart::parabolicStudy(s.days, {0.02f, 0.02f, 0.2f}).line.last();
             },
             [&s] {
                 const chart::ParabolicStudy study = chart::parabolicStudy(s.days, {0.02f, 0.02f, 0.2f});
                 return fromDay(study.line.values, study.line.firstStoredDay);
             }),
#else
         none,
#endif
         {taLib([=, &b] { TA_SAR(0, last, high, low, 0.02, 0.2, &b.begin, &b.count, b.first.data()); }),
          tulip(ti_psar, ti_psar_start, {high, low}, {0.02, 0.2}, 0)}});
    const double* volume = s.volume.data();
    studies.push_back(
        {"On-balance volume",
#ifdef VSL_HAVE_ON_BALANCE
         ours([&s] { return chart::onBalanceVolume(s.days).line.last(); },
              [&s] {
                  const chart::OnBalanceVolume study = chart::onBalanceVolume(s.days);
                  return fromDay(study.line.values, study.line.firstDay);
              }),
#else
         none,
#endif
         {taLib([=, &b] { TA_OBV(0, last, close, volume, &b.begin, &b.count, b.first.data()); }),
          tulip(ti_obv, ti_obv_start, {close, volume}, {}, 0)}});
    studies.push_back({"Momentum (14)",
#ifdef VSL_HAVE_MOMENTUM
                       ours([&s] { return chart::momentum(s.closes, 14).highest; },
                            [&s] {
                                const chart::Momentum study = chart::momentum(s.closes, 14);
                                return fromDay(study.line.values, study.line.firstDay);
                            }),
#else
                       none,
#endif
                       {taLib([=, &b] { TA_MOM(0, last, close, 14, &b.begin, &b.count, b.first.data()); }),
                        tulip(ti_mom, ti_mom_start, {close}, {14}, 0)}});
    (void)none;
    return studies;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: study_kernels SERIES.csv...\n");
        return 2;
    }
    if (TA_Initialize() != TA_SUCCESS) {
        std::fprintf(stderr, "study_kernels: the TA-Lib library did not start\n");
        return 1;
    }
    for (int a = 1; a < argc; ++a) {
        const Series series = readSeries(argv[a]);
        PeerBuffers buffers(series.size());
        for (const Study& study : studiesOf(series, buffers)) {
            std::vector<double> ourValues;
            if (study.ours) {
                ourValues = study.ours->line();
                const double figure = nsPerDay(study.ours->compute, series.size());
                std::printf("time\t%s\t%zu\tours\t%.4f\t%d\n", study.name, series.size(), figure, kRuns);
            } else {
                std::printf("missing\t%s\t%zu\tours\n", study.name, series.size());
            }
            for (const Contender& peer : study.peers) {
                const double figure = nsPerDay(peer.compute, series.size());
                std::printf("time\t%s\t%zu\t%s\t%.4f\t%d\n", study.name, series.size(), peer.name, figure,
                            kRuns);
                if (study.ours) {
                    std::size_t compared = 0;
                    const double difference = largestDifference(ourValues, peer.line(), compared);
                    std::printf("agree\t%s\t%zu\t%s\t%.3g\t%zu\n", study.name, series.size(), peer.name,
                                difference, compared);
                }
            }
            std::fflush(stdout);
        }
    }
    TA_Shutdown();
    return 0;
}
