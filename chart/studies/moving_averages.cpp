/*
 * Turns typed text into an average's period, price and label, and turns daily prices into the
 * averaged line. Both calculations first refuse a period that does not fit the prices, then write
 * a seed on the day numbered by the period and carry one running float forward a day at a time, so
 * each value builds on the rounding of those before it. movingAverage picks between them by kind
 * and adjusts the line's stored range for a negative displacement.
 */
#include "chart/studies/moving_averages.h"

#include <cmath>

#include "chart/studies/seed_weights.h"
#include "chart/studies/study_parameters.h"

namespace vsl::chart {

namespace {

// Matches these capitals only. A plain "20" ends in a digit and so takes the close, as does a
// lower-case "h".
PriceKind priceKindOfLetter(char letter) {
    switch (letter) {
        case 'O': return PriceKind::Open;
        case 'H': return PriceKind::High;
        case 'L': return PriceKind::Low;
        case 'A': return PriceKind::Typical;
        default: return PriceKind::Close;
    }
}

bool periodFits(std::span<const float> prices, int period) {
    // The first test matters for 0, which would pass the second and then divide the simple sum by
    // zero or read prices[n - 1] before the start.
    return period >= 1 && static_cast<std::size_t>(period) <= prices.size();
}

// A line for days 0..N starting at the seed day; the days before it hold 0 and the caller
// writes the seed day and every day after it.
StudyLine seededLine(std::size_t dayCount, int seedDay) {
    // A seed on the last day puts firstStoredDay one past it, a case movingAverage looks for.
    return StudyLine{unfilledDays(dayCount, static_cast<std::size_t>(seedDay)), seedDay, seedDay + 1};
}

struct ExponentialSeed {
    float alpha;
    float average;
};

// The smoothing factor and the seed W / T of the first n prices; the weights of the short
// periods come from the table, the others from their running product as they are needed.
ExponentialSeed exponentialSeed(std::span<const float> prices, std::size_t n) {
    // Day n has weight 1, so the sum starts with its price and the loops begin at the day before.
    // For n = 3 and prices 10, 20, 30 the weights are 1, 0.5, 0.25: 42.5 / 1.75 = 24.29.
    float weighted = prices[n - 1];
    if (n <= kTabledSeedPeriods) {
        const TabledSeed seed = tabledSeed(n);
        for (std::size_t k = 1; k < n; ++k) weighted = weighted + seed.weights[k - 1] * prices[n - 1 - k];
        return {seed.alpha, weighted / seed.total};
    }
    SeedWeights seedWeights(n);
    float weights = 1;
    for (std::size_t k = 1; k < n; ++k) {
        // One call per day, newest to oldest, since each weight follows from the previous one.
        const float weight = seedWeights.next();
        weighted = weighted + weight * prices[n - 1 - k];
        weights = weights + weight;
    }
    return {seedWeights.alpha(), weighted / weights};
}

StudyId studyIdOf(AverageKind kind) {
    switch (kind) {
        case AverageKind::Simple: return StudyId::SimpleAverage;
        case AverageKind::Exponential: return StudyId::ExponentialAverage;
        case AverageKind::Displaced: return StudyId::DisplacedAverage;
    }
    return StudyId::SimpleAverage;
}

}  // namespace

std::optional<AverageRequest> readAverageRequest(std::string_view typed, AverageKind kind, int dayCount) {
    const auto period = readStudyParameter(studyIdOf(kind), 0, typed, dayCount);
    if (!period) return std::nullopt;
    AverageRequest request;
    request.period = static_cast<int>(*period);
    // back() needs a non-empty text.
    if (!typed.empty()) request.price = priceKindOfLetter(typed.back());
    if (kind == AverageKind::Exponential) request.label = "E";
    if (kind == AverageKind::Displaced) request.label = "D";
    request.label += typed;
    return request;
}

float averageDisplacement(std::string_view typed) {
    return readStudyParameter(StudyId::DisplacedAverage, 1, typed, 0).value_or(0.0f);
}

StudyLine simpleMovingAverage(std::span<const float> prices, int period) {
    if (!periodFits(prices, period)) return {};
    const auto n = static_cast<std::size_t>(period);
    const float divisor = static_cast<float>(period);
    StudyLine line = seededLine(prices.size(), period);
    float* values = line.values.data();
    float sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += prices[k];
    values[n] = sum / divisor;
    // Day i is prices[i - 1]: the day leaving the window is prices[i - 1 - n].
    for (std::size_t i = n + 1; i <= prices.size(); ++i) {
        sum = sum - prices[i - 1 - n];
        sum = sum + prices[i - 1];
        values[i] = sum / divisor;
    }
    return line;
}

StudyLine exponentialMovingAverage(std::span<const float> prices, int period) {
    if (!periodFits(prices, period)) return {};
    const auto n = static_cast<std::size_t>(period);
    StudyLine line = seededLine(prices.size(), period);
    float* values = line.values.data();
    const auto [alpha, seed] = exponentialSeed(prices, n);
    float average = seed;
    values[n] = average;
    for (std::size_t i = n + 1; i <= prices.size(); ++i) {
        average = average + (prices[i - 1] - average) * alpha;
        values[i] = average;
    }
    return line;
}

StudyLine movingAverage(std::span<const float> prices, AverageKind kind, int period, float displacement) {
    StudyLine line = kind == AverageKind::Exponential ? exponentialMovingAverage(prices, period)
                                                      : simpleMovingAverage(prices, period);
    const float lastDay = static_cast<float>(prices.size());
    // The float sum is compared, not the sign, so a negative shift too small to change lastDay
    // counts as none. With 20 prices and period 20, firstStoredDay is 21 and a shift of -3 brings
    // it back to the last day.
    if (line.computed() && lastDay + displacement < lastDay && line.firstStoredDay > line.lastDay())
        line.firstStoredDay = line.lastDay();
    return line;
}

}  // namespace vsl::chart
