#include "chart/studies/study_compute.h"

#include <algorithm>
#include <cmath>

#include "chart/studies/accumulation_distribution.h"
#include "chart/studies/candles.h"
#include "chart/studies/cci.h"
#include "chart/studies/moving_averages.h"
#include "chart/studies/price_oscillator.h"
#include "chart/studies/rsi.h"
#include "chart/studies/spread.h"
#include "chart/studies/volatility.h"
#include "chart/studies/volume_weighted_average.h"
#include "chart/studies/williams_r.h"

namespace vsl::chart {

namespace {

int wholeCount(float value) { return std::isfinite(value) && std::fabs(value) <= 1e9f ? static_cast<int>(value) : 0; }

// The square root of the bars in a year, which makes a bar's deviation a year's.
double yearFactor(BarLength bars) {
    switch (bars) {
        case BarLength::Day: return std::sqrt(252.0);
        case BarLength::Week: return std::sqrt(52.0);
        case BarLength::Month: return std::sqrt(12.0);
    }
    return std::sqrt(52.0);
}

}  // namespace

namespace study_rows {

StudyResult simpleAverage(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    return simpleMovingAverage(pricesOf(days, parameters.price), wholeCount(parameters.at(0)));
}

StudyResult exponentialAverage(std::span<const PriceRecord> days, const StudyParameters& parameters,
                               const StudyContext&) {
    return exponentialMovingAverage(pricesOf(days, parameters.price), wholeCount(parameters.at(0)));
}

StudyResult displacedAverage(std::span<const PriceRecord> days, const StudyParameters& parameters,
                             const StudyContext&) {
    return movingAverage(pricesOf(days, parameters.price), AverageKind::Displaced, wholeCount(parameters.at(0)),
                         parameters.at(1));
}

StudyResult volumeWeightedAverage(std::span<const PriceRecord> days, const StudyParameters& parameters,
                                  const StudyContext&) {
    return chart::volumeWeightedAverage(days, wholeCount(parameters.at(0)));
}

StudyResult parabolic(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    return parabolicStudy(days, {parameters.at(0) / 100.0f, parameters.at(1) / 100.0f, parameters.at(2) / 100.0f});
}

StudyResult onBalanceVolume(std::span<const PriceRecord> days, const StudyParameters&, const StudyContext&) {
    return chart::onBalanceVolume(days);
}

StudyResult relativeStrength(std::span<const PriceRecord> days, const StudyParameters& parameters,
                             const StudyContext&) {
    return relativeStrengthIndex(pricesOf(days, PriceKind::Close), wholeCount(parameters.at(0)));
}

StudyResult momentum(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    return chart::momentum(pricesOf(days, PriceKind::Close), parameters.at(0));
}

StudyResult bollingerBands(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    return chart::bollingerBands(pricesOf(days, PriceKind::Close), wholeCount(parameters.at(0)));
}

StudyResult supportResistance(std::span<const PriceRecord> days, const StudyParameters& parameters,
                              const StudyContext& context) {
    return chart::supportResistance(days, context.chartBottom, context.chartTop, parameters.at(0),
                                    parameters.histogram);
}

StudyResult spreads(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext& context) {
    DayValues line = spread(days, context.otherDays, parameters.ratio ? SpreadKind::Ratio : SpreadKind::Difference);
    if (!anyValue(line)) return std::monostate{};  // no chart day within the second series' dates
    return line;
}

StudyResult candles(std::span<const PriceRecord> days, const StudyParameters&, const StudyContext&) {
    return candleBodies(days);
}

StudyResult pointAndFigure(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    // Reversals beyond a billion boxes all mean the same: a column that never turns.
    return chart::pointAndFigure(pricesOf(days, PriceKind::Close), parameters.at(0),
                                 wholeCount(std::min(parameters.at(1), 1e9f)));
}

StudyResult oscillator(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    // A short average not shorter than the long one is no oscillator.
    if (parameters.at(0) >= parameters.at(1)) return std::monostate{};
    return priceOscillator(pricesOf(days, PriceKind::Close), wholeCount(parameters.at(0)),
                           wholeCount(parameters.at(1)));
}

StudyResult directionalMovement(std::span<const PriceRecord> days, const StudyParameters& parameters,
                                const StudyContext&) {
    DirectionalMovement study = chart::directionalMovement(days, wholeCount(parameters.at(0)));
    if (!study.computed()) return std::monostate{};  // the index needs 2n days
    return study;
}

StudyResult convergenceDivergence(std::span<const PriceRecord> days, const StudyParameters& parameters,
                                  const StudyContext&) {
    Macd study = movingAverageConvergence(
        pricesOf(days, PriceKind::Close),
        {wholeCount(parameters.at(0)), wholeCount(parameters.at(1)), wholeCount(parameters.at(2))});
    if (!study.computed()) return std::monostate{};
    return study;
}

StudyResult accumulationDistribution(std::span<const PriceRecord> days, const StudyParameters&, const StudyContext&) {
    return chart::accumulationDistribution(days);
}

StudyResult commodityChannel(std::span<const PriceRecord> days, const StudyParameters& parameters,
                             const StudyContext&) {
    return commodityChannelIndex(days, wholeCount(parameters.at(0)));
}

StudyResult percentR(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    return williamsPercentR(days, wholeCount(parameters.at(0)));
}

StudyResult envelope(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    if (parameters.at(1) > 100) return std::monostate{};  // the lower band would fall below 0
    return chart::envelope(pricesOf(days, PriceKind::Close), wholeCount(parameters.at(0)), parameters.at(1));
}

StudyResult stochastic(std::span<const PriceRecord> days, const StudyParameters& parameters, const StudyContext&) {
    Stochastic study = slowStochastic(
        days, {wholeCount(parameters.at(0)), wholeCount(parameters.at(1)), wholeCount(parameters.at(2))});
    if (!study.computed()) return std::monostate{};
    return study;
}

StudyResult volatility(std::span<const PriceRecord> days, const StudyParameters& parameters,
                       const StudyContext& context) {
    DayValues line =
        historicalVolatility(pricesOf(days, PriceKind::Close), wholeCount(parameters.at(0)), yearFactor(context.bars));
    if (!anyValue(line)) return std::monostate{};  // no window of n + 1 closes above 0
    return line;
}

}  // namespace study_rows

StudyResult computeStudy(const StudyEntry& entry, std::span<const PriceRecord> days, const StudyParameters& parameters,
                         const StudyContext& context) {
    if (entry.compute == nullptr) return std::monostate{};
    return entry.compute(days, parameters, context);
}

namespace {

// Each of the entry's parameters at one of the values its row gives it.
StudyParameters parametersAt(const StudyEntry& entry, float StudyParameter::*value) {
    StudyParameters chosen;
    chosen.count = entry.parameterCount;
    for (std::size_t k = 0; k < static_cast<std::size_t>(entry.parameterCount); ++k)
        chosen.values[k] = entry.parameters[k].*value;
    return chosen;
}

}  // namespace

StudyParameters exampleParameters(const StudyEntry& entry) { return parametersAt(entry, &StudyParameter::example); }

StudyParameters defaultParameters(const StudyEntry& entry) { return parametersAt(entry, &StudyParameter::whenEmpty); }

}  // namespace vsl::chart
