#include "chart/studies/point_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vsl::chart {

PointAndFigure pointAndFigure(std::span<const float> closes, double box, int reversal) {
    PointAndFigure study;
    study.extremes = daysWithoutValues(closes.size());
    if (!(box > 0) || !std::isfinite(box) || reversal < 1 || closes.empty()) return study;
    // Box numbers beyond this many are not drawn by any screen; prices that would need
    // them (a box size far below the prices) compute nothing rather than overflow.
    constexpr double kLargestBox = 1e15;
    for (float close : closes)
        if (!(std::fabs(close / box) < kLargestBox)) return study;
    // A close in boxes. Closes and box sizes come in single precision, where 26.3 / 0.1 is
    // 262.99999...: a count that near a whole number is that number, so a close typed on a
    // box's price fills that box and meets the threshold it sits on.
    const auto boxes = [box](float close) {
        const double count = close / box;
        const double whole = std::round(count);
        constexpr double kSingleTolerance = 2 * std::numeric_limits<float>::epsilon();
        return std::fabs(count - whole) <= std::fabs(count) * kSingleTolerance ? whole : count;
    };
    const auto boxBelow = [](double count) { return static_cast<long long>(std::floor(count)); };
    const auto boxAbove = [](double count) { return static_cast<long long>(std::ceil(count)); };
    const auto level = [](long long boxNumber) { return static_cast<double>(boxNumber); };  // in boxes
    const auto price = [box](long long boxNumber) { return static_cast<double>(boxNumber) * box; };
    long long top = boxBelow(boxes(closes[0]));
    long long bottom = top;
    enum class Direction { None, Rising, Falling } direction = Direction::None;
    std::size_t at = 0;
    const auto startColumn = [&](bool rising) {
        study.columns.push_back({rising, bottom, top});
        study.columnFirstDays.push_back(static_cast<int>(at) + 1);
        direction = rising ? Direction::Rising : Direction::Falling;
    };
    for (std::size_t k = 1; k < closes.size(); ++k) {
        at = k;
        const double c = boxes(closes[k]);
        switch (direction) {
            case Direction::None:
                if (c >= level(top + 1)) {
                    top = boxBelow(c);
                    startColumn(true);
                } else if (c <= level(bottom - 1)) {
                    bottom = boxAbove(c);
                    startColumn(false);
                }
                break;
            case Direction::Rising:
                if (c >= level(top + 1)) {
                    top = boxBelow(c);
                    study.columns.back().top = top;
                } else if (c <= level(top - reversal)) {
                    top = top - 1;
                    bottom = boxAbove(c);
                    startColumn(false);
                }
                break;
            case Direction::Falling:
                if (c <= level(bottom - 1)) {
                    bottom = boxAbove(c);
                    study.columns.back().bottom = bottom;
                } else if (c >= level(bottom + reversal)) {
                    bottom = bottom + 1;
                    top = boxBelow(c);
                    startColumn(true);
                }
                break;
        }
        if (direction != Direction::None)
            study.extremes[k + 1] = static_cast<float>(direction == Direction::Rising ? price(top) : price(bottom));
    }
    return study;
}

double defaultBoxSize(double bottom, double top) {
    const double share = (top - bottom) * 0.02;
    if (!(share > 0) || !std::isfinite(share)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(share)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * power <= share) return step * power;
    return power / 2;  // a share a hair under the power of ten, whose logarithm rounded up
}

}  // namespace vsl::chart
