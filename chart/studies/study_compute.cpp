#include "chart/studies/study_compute.h"

#include <cmath>

#include "chart/studies/moving_averages.h"
#include "chart/studies/rsi.h"
#include "chart/studies/volume_weighted_average.h"

namespace vsl::chart {

namespace {

float parameterAt(std::span<const float> parameters, std::size_t index) {
    return index < parameters.size() ? parameters[index] : 0.0f;
}

int wholeCount(float value) {
    return std::isfinite(value) && std::fabs(value) < 1e9f ? static_cast<int>(value) : 0;
}

}  // namespace

StudyResult computeStudy(const StudyEntry& entry, std::span<const PriceRecord> days,
                         std::span<const float> parameters, StudyContext context) {
    const float first = parameterAt(parameters, 0);
    switch (entry.id) {
        case StudyId::SimpleAverage:
            return simpleMovingAverage(pricesOf(days, PriceKind::Close), wholeCount(first));
        case StudyId::ExponentialAverage:
            return exponentialMovingAverage(pricesOf(days, PriceKind::Close), wholeCount(first));
        case StudyId::DisplacedAverage:
            return movingAverage(pricesOf(days, PriceKind::Close), AverageKind::Displaced, wholeCount(first),
                                 parameterAt(parameters, 1));
        case StudyId::VolumeWeightedAverage: return volumeWeightedAverage(days, wholeCount(first));
        case StudyId::Parabolic:
            return parabolicStudy(days, {first / 100.0f, parameterAt(parameters, 1) / 100.0f,
                                         parameterAt(parameters, 2) / 100.0f});
        case StudyId::OnBalanceVolume: return onBalanceVolume(days);
        case StudyId::RelativeStrength: return relativeStrengthIndex(pricesOf(days, PriceKind::Close), wholeCount(first));
        case StudyId::Momentum: return momentum(pricesOf(days, PriceKind::Close), first);
        case StudyId::BollingerBands: return bollingerBands(pricesOf(days, PriceKind::Close), wholeCount(first));
        case StudyId::SupportResistance:
            return supportResistance(days, context.chartBottom, context.chartTop, first, HistogramMode::VolumeWeighted);
        default: return std::monostate{};
    }
}

std::vector<float> exampleParameters(const StudyEntry& entry) {
    std::vector<float> values;
    for (int k = 0; k < entry.parameterCount; ++k) values.push_back(entry.parameters[static_cast<std::size_t>(k)].example);
    return values;
}

std::vector<float> storedValuesOf(const StudyResult& result, int dayCount) {
    if (const auto* line = std::get_if<StudyLine>(&result)) return storedValuesOf(*line, dayCount);
    if (const auto* study = std::get_if<OnBalanceVolume>(&result)) return storedValuesOf(study->line, dayCount);
    if (const auto* study = std::get_if<Momentum>(&result)) return storedValuesOf(study->line, dayCount);
    if (const auto* study = std::get_if<ParabolicStudy>(&result)) return storedValuesOf(study->line, dayCount);
    return std::vector<float>(dayCount >= 0 ? static_cast<std::size_t>(dayCount) + 1 : 0, 0.0f);
}

}  // namespace vsl::chart
