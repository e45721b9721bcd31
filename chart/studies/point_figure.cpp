#include "chart/studies/point_figure.h"

#include <algorithm>
#include <cmath>

namespace vsl::chart {

PointAndFigure pointAndFigure(std::span<const float> closes, double box, int reversal) {
    PointAndFigure study;
    study.extremes = daysWithoutValues(closes.size());
    if (!(box > 0) || !std::isfinite(box) || reversal < 1 || closes.empty()) return study;
    const auto boxBelow = [box](double price) { return static_cast<long long>(std::floor(price / box)); };
    const auto boxAbove = [box](double price) { return static_cast<long long>(std::ceil(price / box)); };
    const auto price = [box](long long boxNumber) { return static_cast<double>(boxNumber) * box; };
    // Box numbers beyond this many are not drawn by any screen; prices that would need
    // them (a box size far below the prices) compute nothing rather than overflow.
    constexpr double kLargestBox = 1e15;
    for (float close : closes)
        if (!(std::fabs(close / box) < kLargestBox)) return study;
    long long top = boxBelow(closes[0]);
    long long bottom = top;
    enum class Direction { None, Rising, Falling } direction = Direction::None;
    const auto startColumn = [&](bool rising) {
        study.columns.push_back({rising, bottom, top});
        direction = rising ? Direction::Rising : Direction::Falling;
    };
    for (std::size_t k = 1; k < closes.size(); ++k) {
        const double c = closes[k];
        switch (direction) {
            case Direction::None:
                if (c >= price(top + 1)) {
                    top = std::max(top + 1, boxBelow(c));
                    startColumn(true);
                } else if (c <= price(bottom - 1)) {
                    bottom = std::min(bottom - 1, boxAbove(c));
                    startColumn(false);
                }
                break;
            case Direction::Rising:
                if (c >= price(top + 1)) {
                    top = std::max(top + 1, boxBelow(c));
                    study.columns.back().top = top;
                } else if (c <= price(top - reversal)) {
                    top = top - 1;
                    bottom = std::min(top + 1 - reversal, boxAbove(c));
                    startColumn(false);
                }
                break;
            case Direction::Falling:
                if (c <= price(bottom - 1)) {
                    bottom = std::min(bottom - 1, boxAbove(c));
                    study.columns.back().bottom = bottom;
                } else if (c >= price(bottom + reversal)) {
                    bottom = bottom + 1;
                    top = std::max(bottom - 1 + reversal, boxBelow(c));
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
