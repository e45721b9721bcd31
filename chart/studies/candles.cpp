#include "chart/studies/candles.h"

#include <cmath>

namespace vsl::chart {

DayValues candleBodies(std::span<const PriceRecord> days) {
    DayValues line = daysWithValuesFrom(days.size(), 1);
    for (std::size_t k = 0; k < days.size(); ++k)
        line[k + 1] = static_cast<float>(static_cast<double>(days[k].close) - days[k].open);
    return line;
}

CandleBody candleBodyOf(const PriceRecord& day) {
    if (day.close > day.open) return CandleBody::Rising;
    if (day.close < day.open) return CandleBody::Falling;
    return CandleBody::Level;
}

int candleBodyWidth(float spacingPixels) {
    // Candles whose centres are s pixels apart keep one free pixel between bodies of
    // width s - 1 (bodies cover whole pixels, so s is taken down to whole pixels first).
    const double room = std::floor(static_cast<double>(spacingPixels)) - 1;
    if (!(room >= 1)) return 1;
    const int width = room > 999 ? 999 : static_cast<int>(room);
    return width % 2 == 1 ? width : width - 1;
}

}  // namespace vsl::chart
