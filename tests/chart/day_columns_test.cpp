// The bars' columns found by runs of days are the columns each day's own mapping gives,
// and each run ends on its column's last day, on charts with fewer days than columns,
// about as many, and many times more.
#include "chart/display/day_columns.h"

#include <gtest/gtest.h>

namespace vsl::chart {
namespace {

TEST(DayColumns, EveryDayGetsTheColumnOfItsOwnMapping) {
    const Frame frames[] = {Frame::of({4, 48, 590, 232}, {0, 100, 567, 200, FrameDirection::Upward}),
                            Frame::of({4, 248, 590, 330}, {0, 0, 567, 5000, FrameDirection::Upward}),
                            Frame::of({0, 0, 100, 10}, {0, 0, 567, 10, FrameDirection::Downward})};
    for (const Frame& frame : frames) {
        const FrameAxes axes(frame);
        for (int dayCount : {1, 2, 3, 150, 565, 566, 567, 1000, 7500, 262144}) {
            ChartScale scale;
            scale.dayCount = dayCount;
            scale.setBarSpacing();
            for (float offset : {-1.0f, 0.0f, 1.0f}) {
                DayColumns columns(axes, scale, offset, dayCount);
                for (int day = 1; day <= dayCount; ++day) {
                    const int expected = axes.column(scale.barX(day) + offset);
                    const bool runStarts = day == 1 || day > columns.runEnd();
                    ASSERT_EQ(columns.at(day), expected) << dayCount << " days, offset " << offset << ", day " << day;
                    if (!runStarts) continue;
                    // The run's end: the last day of the column.
                    const int end = columns.runEnd();
                    ASSERT_GE(end, day);
                    ASSERT_EQ(axes.column(scale.barX(end) + offset), expected) << dayCount << " days, day " << day;
                    if (end < dayCount) {
                        ASSERT_NE(axes.column(scale.barX(end + 1) + offset), expected)
                            << dayCount << " days, day " << day;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vsl::chart
