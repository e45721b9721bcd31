#include "chart/core/chart_scale.h"

#include <cmath>
#include <limits>
#include <utility>

#include "shared/number_text.h"

namespace vsl::chart {

bool isBondTicker(std::string_view ticker) {
    return ticker.size() >= 3 && ticker.substr(0, 3) == "USB" && static_cast<unsigned char>(ticker.back()) <= '9';
}

float bondPrice(float value) {
    const float whole = std::floor(value / 100.0f);
    const float thirtySeconds = value - whole * 100.0f;
    return whole + thirtySeconds / 32.0f;
}

void ChartScale::resetExtremes() { setExtremes(DayExtremes{}); }

void ChartScale::intakeRecord(std::string_view ticker, PriceRecord& record) {
    if (isBondTicker(ticker)) toDecimalPrices(record);
    takeExtremes(record);
}

void ChartScale::toDecimalPrices(PriceRecord& record) {
    record.open = bondPrice(record.open);
    record.high = bondPrice(record.high);
    record.low = bondPrice(record.low);
    record.close = bondPrice(record.close);
}

ChartScale scaleOfBars(std::span<const PriceRecord> bars) {
    ChartScale scale;
    scale.resetExtremes();
    scale.dayCount = static_cast<int>(bars.size());
    for (const PriceRecord& bar : bars) scale.takeExtremes(bar);
    return scale;
}

float chartMargin(float range) {
    return static_cast<float>(roundHalfEven(static_cast<double>(range) * static_cast<double>(0.05f)));
}

PriceBounds usableBounds(float bottom, float top) {
    if (top < bottom) std::swap(top, bottom);
    if (!std::isfinite(top - bottom)) {
        constexpr float half = std::numeric_limits<float>::max() / 2;
        bottom = std::fmax(bottom, -half);
        top = std::fmin(top, half);
    }
    if (top == bottom) {
        float widening = std::fabs(top) * 0.05f;
        if (widening == 0 || top + widening == top) widening = 1;
        const float centre = top;
        bottom = centre - widening;
        top = centre + widening;
    }
    return PriceBounds{bottom, top};
}

void ChartScale::computeChartBounds() {
    if (logarithmic) {
        const PriceBounds bounds = usableBounds(lowest / 1.05f, highest * 1.05f);
        chartBottom = bounds.bottom;
        chartTop = bounds.top;
        return;
    }
    const float range = highest - lowest;
    const float margin = chartMargin(range);
    const PriceBounds bounds = usableBounds(lowest - margin, highest + margin);
    chartBottom = bounds.bottom;
    chartTop = bounds.top;
}

void ChartScale::setBarSpacing() { barSpacing = 566.0f / static_cast<float>(dayCount > 0 ? dayCount : 1); }

}  // namespace vsl::chart
