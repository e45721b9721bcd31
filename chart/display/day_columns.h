// The pixel column of each day's bar (world x = day x spacing, moved by an offset for the
// ticks beside it), for days taken in increasing order. A column is a monotonic function
// of the day (every step from the day number to the pixel keeps order), so the days that
// share one are a run: once a chart has more days than columns, each run's end is found
// by galloping from its first day, mapping a few days a column instead of every day, and
// every day gets the very column its own mapping gives.
#pragma once

#include <algorithm>

#include "chart/core/chart_scale.h"
#include "shared/services/frame_axes.h"

namespace vsl::chart {

class DayColumns {
public:
    DayColumns(const FrameAxes& axes, const ChartScale& scale, float offset, int lastDay)
        : axes_(axes), scale_(scale), offset_(offset), lastDay_(lastDay) {}

    int at(int day) {
        if (day > runEnd_) startRun(day);
        return column_;
    }
    // The last day on the column at() gave last.
    int runEnd() const { return runEnd_; }

private:
    int columnOf(int day) const { return axes_.column(scale_.barX(day) + offset_); }

    // Whether `day` is on column_; the first day found off it is kept, as the next run
    // starts there (on a chart of fewer days than columns, every day).
    bool onColumn(int day) {
        const int column = columnOf(day);
        if (column == column_) return true;
        nextDay_ = day;
        nextColumn_ = column;
        return false;
    }

    // The runs of one chart are all about as long (a column's share of the days, which is
    // seldom whole: runs of 13 and 14 days take turns), so the end is tried first where the
    // last run's length puts it and one day either side: two or three mappings a column.
    [[gnu::noinline]] void startRun(int day) {
        column_ = day == nextDay_ ? nextColumn_ : columnOf(day);
        int same = day;            // the last day known to be on the column
        int other = lastDay_ + 1;  // the first day known to be on another, or past the end
        const int guess = day + runLength_ - 1;
        if (runLength_ > 1 && guess <= lastDay_) {
            if (!onColumn(guess)) {
                other = guess;
                if (guess - 1 > day && onColumn(guess - 1)) same = guess - 1;  // one day shorter
            } else {
                same = guess;
                if (same == lastDay_ || !onColumn(same + 1)) {
                    other = same + 1;
                } else if (++same == lastDay_ || !onColumn(same + 1)) {  // one day longer
                    other = same + 1;
                }
            }
        }
        int step = 1;
        while (same + step < other && onColumn(same + step)) {
            same += step;
            step *= 2;
        }
        other = std::min(same + step, other);
        while (other - same > 1) {
            const int middle = same + (other - same) / 2;
            if (onColumn(middle)) {
                same = middle;
            } else {
                other = middle;
            }
        }
        runLength_ = same - day + 1;
        runEnd_ = same;
    }

    const FrameAxes& axes_;
    const ChartScale& scale_;
    float offset_;
    int lastDay_;
    int runEnd_ = 0;  // days up to here are on column_
    int runLength_ = 0;
    int column_ = 0;
    int nextDay_ = 0;
    int nextColumn_ = 0;
};

}  // namespace vsl::chart
