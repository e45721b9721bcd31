/*
 * Gives the studies one calling form: each function in study_rows takes the days, a list of float
 * parameters and a context, picks out what its study needs and returns the result as a
 * StudyResult. computeStudy calls whichever function the entry holds. storedValuesOf goes the
 * other way, reducing a result of any kind to one row of floats by looking at the type it holds.
 * Parameters are known only by their position, so the order in an entry must match the indexes
 * read here.
 */
#include "chart/studies/study_compute.h"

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

// A parameter missing from the list reads as 0, so a short list never reads past its end; for a
// count or a box size, 0 makes the study compute nothing.
float parameterAt(std::span<const float> parameters, std::size_t index) {
    return index < parameters.size() ? parameters[index] : 0.0f;
}

// The fraction is cut off, not rounded: 14.9 gives 14. NaN, infinities and magnitudes from 1e9 up
// become 0, because converting a float outside int's range is undefined behaviour; 1e9 itself lies
// well inside a 32-bit int.
int wholeCount(float value) {
    return std::isfinite(value) && std::fabs(value) < 1e9f ? static_cast<int>(value) : 0;
}

}  // namespace

namespace study_rows {

StudyResult simpleAverage(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    return simpleMovingAverage(pricesOf(days, PriceKind::Close), wholeCount(parameterAt(parameters, 0)));
}

StudyResult exponentialAverage(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    return exponentialMovingAverage(pricesOf(days, PriceKind::Close), wholeCount(parameterAt(parameters, 0)));
}

StudyResult displacedAverage(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    // The second parameter stays a float here, where the first is cut to a whole count.
    return movingAverage(pricesOf(days, PriceKind::Close), AverageKind::Displaced,
                         wholeCount(parameterAt(parameters, 0)), parameterAt(parameters, 1));
}

StudyResult volumeWeightedAverage(std::span<const PriceRecord> days, std::span<const float> parameters,
                                  StudyContext) {
    // The qualifier is needed because this function has the same name as the one it calls and
    // hides it from ordinary lookup; the same holds for the other chart:: calls below.
    return chart::volumeWeightedAverage(days, wholeCount(parameterAt(parameters, 0)));
}

StudyResult parabolic(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    // The parameters come in hundredths and are divided in single precision, as ParabolicFactors
    // asks: 2, 2 and 20 become 0.02, 0.02 and 0.2. The list replaces the struct's defaults, so a
    // missing third parameter sets the limit to 0 and holds the factor there.
    return parabolicStudy(days, {parameterAt(parameters, 0) / 100.0f, parameterAt(parameters, 1) / 100.0f,
                                 parameterAt(parameters, 2) / 100.0f});
}

StudyResult onBalanceVolume(std::span<const PriceRecord> days, std::span<const float>, StudyContext) {
    return chart::onBalanceVolume(days);
}

StudyResult relativeStrength(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    // Only relativeStrengthIndex's own limits, 1 to N, apply on this path; the narrower range is
    // checked by relativeStrengthPeriod, which is not called here.
    return relativeStrengthIndex(pricesOf(days, PriceKind::Close), wholeCount(parameterAt(parameters, 0)));
}

StudyResult momentum(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    return chart::momentum(pricesOf(days, PriceKind::Close), parameterAt(parameters, 0));
}

StudyResult bollingerBands(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    return chart::bollingerBands(pricesOf(days, PriceKind::Close), wholeCount(parameterAt(parameters, 0)));
}

StudyResult supportResistance(std::span<const PriceRecord> days, std::span<const float> parameters,
                              StudyContext context) {
    // The price range comes from the chart through the context, so the result depends on more than
    // the days and parameters.
    return chart::supportResistance(days, context.chartBottom, context.chartTop, parameterAt(parameters, 0),
                                    HistogramMode::VolumeWeighted);
}

StudyResult spreads(std::span<const PriceRecord> days, std::span<const float>, StudyContext context) {
    // Always the difference, never the ratio; an empty second series in the context gives a line
    // without values.
    return spread(days, context.otherDays, SpreadKind::Difference);
}

StudyResult candles(std::span<const PriceRecord> days, std::span<const float>, StudyContext) {
    return candleBodies(days);
}

StudyResult pointAndFigure(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    // The box size keeps its fraction and is widened from float to double, while the reversal is
    // cut to a whole number. pointAndFigure's tolerance absorbs the float's error in a box such as
    // 0.1.
    return chart::pointAndFigure(pricesOf(days, PriceKind::Close), parameterAt(parameters, 0),
                                 wholeCount(parameterAt(parameters, 1)));
}

StudyResult oscillator(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    // The order of the two counts is not checked on this path: with them exchanged, the line comes
    // out with its sign reversed.
    return priceOscillator(pricesOf(days, PriceKind::Close), wholeCount(parameterAt(parameters, 0)),
                           wholeCount(parameterAt(parameters, 1)));
}

StudyResult directionalMovement(std::span<const PriceRecord> days, std::span<const float> parameters,
                                StudyContext) {
    return chart::directionalMovement(days, wholeCount(parameterAt(parameters, 0)));
}

StudyResult convergenceDivergence(std::span<const PriceRecord> days, std::span<const float> parameters,
                                  StudyContext) {
    return movingAverageConvergence(pricesOf(days, PriceKind::Close),
                                    {wholeCount(parameterAt(parameters, 0)), wholeCount(parameterAt(parameters, 1)),
                                     wholeCount(parameterAt(parameters, 2))});
}

StudyResult accumulationDistribution(std::span<const PriceRecord> days, std::span<const float>, StudyContext) {
    return chart::accumulationDistribution(days);
}

StudyResult commodityChannel(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    return commodityChannelIndex(days, wholeCount(parameterAt(parameters, 0)));
}

StudyResult percentR(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    return williamsPercentR(days, wholeCount(parameterAt(parameters, 0)));
}

StudyResult envelope(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    return chart::envelope(pricesOf(days, PriceKind::Close), wholeCount(parameterAt(parameters, 0)),
                           parameterAt(parameters, 1));
}

StudyResult stochastic(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    // The three ints fill StochasticCounts by position, as periods, slowing and averaged, so
    // reordering its fields would change the study without a compile error. A missing parameter
    // arrives as 0 instead of the default and gives lines without values.
    return slowStochastic(days, {wholeCount(parameterAt(parameters, 0)), wholeCount(parameterAt(parameters, 1)),
                                 wholeCount(parameterAt(parameters, 2))});
}

StudyResult volatility(std::span<const PriceRecord> days, std::span<const float> parameters, StudyContext) {
    return historicalVolatility(pricesOf(days, PriceKind::Close), wholeCount(parameterAt(parameters, 0)),
                                std::sqrt(252.0));
}

}  // namespace study_rows

StudyResult computeStudy(const StudyEntry& entry, std::span<const PriceRecord> days,
                         std::span<const float> parameters, StudyContext context) {
    // An entry without a function gives the empty alternative, which storedValuesOf turns into a
    // row of zeros.
    if (entry.compute == nullptr) return std::monostate{};
    return entry.compute(days, parameters, context);
}

std::vector<float> exampleParameters(const StudyEntry& entry) {
    std::vector<float> values;
    for (int k = 0; k < entry.parameterCount; ++k) values.push_back(entry.parameters[static_cast<std::size_t>(k)].example);
    return values;
}

// Each test asks for a type, not a study, so studies that return the same type, such as the
// oscillator and the spread, share a branch. Where a study has several lines, just one is taken:
// %K for the stochastic, the average for the envelope. A new result type needs its own branch here
// or it ends in the zeros below.
std::vector<float> storedValuesOf(const StudyResult& result, int dayCount) {
    if (const auto* line = std::get_if<StudyLine>(&result)) return storedValuesOf(*line, dayCount);
    if (const auto* study = std::get_if<OnBalanceVolume>(&result)) return storedValuesOf(study->line, dayCount);
    if (const auto* study = std::get_if<Momentum>(&result)) return storedValuesOf(study->line, dayCount);
    if (const auto* study = std::get_if<ParabolicStudy>(&result)) return storedValuesOf(study->line, dayCount);
    if (const auto* line = std::get_if<DayValues>(&result)) return storedLineValues(*line, dayCount);
    if (const auto* study = std::get_if<PointAndFigure>(&result)) return storedLineValues(study->extremes, dayCount);
    if (const auto* study = std::get_if<DirectionalMovement>(&result))
        return storedLineValues(study->averageIndex, dayCount);
    if (const auto* study = std::get_if<Macd>(&result)) return storedLineValues(study->macd, dayCount);
    if (const auto* study = std::get_if<Envelope>(&result)) return storedLineValues(study->average, dayCount);
    if (const auto* study = std::get_if<Stochastic>(&result)) return storedLineValues(study->percentK, dayCount);
    // One more element than there are days, so that a day number can serve as the index: 250 days
    // give 251 zeros. A negative count gives an empty row, since casting it to size_t would ask
    // for an enormous one.
    return std::vector<float>(dayCount >= 0 ? static_cast<std::size_t>(dayCount) + 1 : 0, 0.0f);
}

}  // namespace vsl::chart
