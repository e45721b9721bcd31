// Wilder's directional movement: the smoothed upward and downward moves of the highs and
// lows as shares of the smoothed true range (+DI and -DI), and the average directional
// index (ADX) of how far they stand apart. Input holds days 1..N (element k = day
// k + 1); the lines are indexed by day (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"
#include "shared/price_file.h"

namespace vsl::chart {

struct DirectionalMovement {
    DayValues plusIndicator;   // +DI, days n + 1..N
    DayValues minusIndicator;  // -DI, days n + 1..N
    DayValues averageIndex;    // ADX, days 2n..N
    int firstDay = 0;          // n + 1; 0 when nothing was computed
    bool computed() const { return firstDay >= 1; }
};

// For each day t >= 2: up = high(t) - high(t - 1), down = low(t - 1) - low(t); +DM = up
// when up > down and up > 0, else 0; -DM = down when down > up and down > 0, else 0;
// TR = max(high - low, |high - close(t - 1)|, |low - close(t - 1)|). The smoothed sums
// start at day n + 1 as the plain sums of days 2..n + 1 and move on by S = S - S / n +
// value. +DI = 100 x S(+DM) / S(TR) and -DI likewise (0 when S(TR) is 0); DX = 100 x
// |+DI - -DI| / (+DI + -DI) (0 when the sum is 0); ADX starts at day 2n as the average of
// DX over days n + 1..2n and moves on by ADX = (ADX x (n - 1) + DX) / n. Computes when
// 1 <= n and 2n <= N (the index has a day); otherwise no value on any day. The daily
// steps are worked as S x ((n - 1) / n) + value and the index as n x ADX moved on the same
// way, both DI as S(DM) x (100 / S(TR)): the same arithmetic up to the last place of a
// double.
DirectionalMovement directionalMovement(std::span<const PriceRecord> days, int period);

}  // namespace vsl::chart
