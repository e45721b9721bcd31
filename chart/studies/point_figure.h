// Point and figure on the closes: columns of rising boxes (X) and falling boxes (O), a new
// column only when the price turns by the reversal count of boxes. Input holds days 1..N
// (element k = day k + 1); the line is indexed by day (defined_days.h).
#pragma once

#include <span>
#include <vector>

#include "chart/studies/defined_days.h"

namespace vsl::chart {

// One column: boxes `bottom` to `top` (box k stands for the price k x box size).
struct FigureColumn {
    bool rising = true;  // X when rising, O when falling
    long long bottom = 0;
    long long top = 0;
    bool operator==(const FigureColumn&) const = default;
};

struct PointAndFigure {
    std::vector<FigureColumn> columns;  // left to right
    std::vector<int> columnFirstDays;   // the day each column started on (1 = the first day)
    // The current column's extreme on every day from the day the first column starts:
    // top x box in an X column, bottom x box in an O column.
    DayValues extremes;
};

// Starting with top = bottom = floor(close(1) / box) and no direction, each later close c:
// without a direction, c >= (top + 1) x box starts an X column up to floor(c / box) and
// c <= (bottom - 1) x box an O column down to ceil(c / box); in an X column c >=
// (top + 1) x box raises the top to floor(c / box), otherwise c <= (top - reversal) x box
// starts an O column from top - 1 down to ceil(c / box); an O column the same way round.
// Closes are counted in boxes, a count within single precision of a whole number being
// that number (a close of 26.3 on a box of 0.1 is box 263, not 262.99999...). A box size
// that is not above 0 or a reversal below 1 computes nothing.
PointAndFigure pointAndFigure(std::span<const float> closes, double box, int reversal);

// The box size offered for a chart showing prices `bottom` to `top`: 2 % of the range,
// rounded down to 1, 2 or 5 times a power of ten (a range of 0 offers 1).
double defaultBoxSize(double bottom, double top);

}  // namespace vsl::chart
