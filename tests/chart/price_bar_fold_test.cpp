// The bars gathered a column at a time against the same bars given to the batch one day at
// a time: the same pixels and the same lines drawn, in the same order, for charts of fewer
// days than columns, about as many and many times more, with days that jump within a
// column, bars the wrong way up, far prices and prices that are not numbers.
#include "chart/display/price_bar_fold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "chart/core/chart_scale.h"
#include "chart/display/column_parts.h"
#include "chart/display/day_columns.h"
#include "chart/display/straight_line_batch.h"
#include "tests/support/fake_frontend.h"

namespace vsl::chart {
namespace {

struct Screen {
    vsl::testing::FakeFrontend frontend;
    Machine machine{frontend};
    Screen() { machine.setGraphicsMode(); }
};

// Both pictures alike: every pixel, and every line kept for redrawing at another
// resolution, in order.
void expectSamePictures(const Machine& folded, const Machine& daily, const char* label, int days) {
    ASSERT_EQ(folded.display().frame(), daily.display().frame()) << label << ", " << days << " days";
    const auto& a = folded.display().drawings();
    const auto& b = daily.display().drawings();
    ASSERT_EQ(a.size(), b.size()) << label << ", " << days << " days";
    for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_TRUE(a[k].kind == b[k].kind && a[k].a == b[k].a && a[k].b == b[k].b && a[k].colour == b[k].colour &&
                    a[k].style == b[k].style && a[k].clip.x1 == b[k].clip.x1 && a[k].clip.y1 == b[k].clip.y1 &&
                    a[k].clip.x2 == b[k].clip.x2 && a[k].clip.y2 == b[k].clip.y2)
            << label << ", " << days << " days, line " << k;
    }
}

// A seeded walk: mostly small moves, now and then a jump that leaves a gap on the column,
// a bar the wrong way up, a far price or one that is not a number.
std::vector<PriceRecord> walk(int days, float start, float step, std::mt19937& random) {
    std::uniform_real_distribution<float> move(-step, step);
    std::uniform_int_distribution<int> rare(0, 300);
    std::vector<PriceRecord> series(static_cast<std::size_t>(days) + 1);
    float price = start;
    for (int i = 1; i <= days; ++i) {
        PriceRecord& day = series[static_cast<std::size_t>(i)];
        price += move(random);
        if (rare(random) == 0) price += 40 * step;
        if (rare(random) == 0) price -= 40 * step;
        day.high = price + std::abs(move(random));
        day.low = price - std::abs(move(random));
        day.open = price + move(random);
        day.close = price + move(random);
        day.volume = std::abs(price) * 1000;
        day.openInterest = rare(random) == 0 ? 0 : std::abs(price) * 10;
        switch (rare(random)) {
            case 1: std::swap(day.high, day.low); break;
            case 2: day.high = 1e30f; break;
            case 3: day.low = -3e30f; break;
            case 4: day.open = std::numeric_limits<float>::quiet_NaN(); break;
            case 5: day.close = std::numeric_limits<float>::infinity(); break;
            case 6: day.high = std::numeric_limits<float>::quiet_NaN(); break;
            case 7: day.volume = std::numeric_limits<float>::quiet_NaN(); break;
            case 8: day.volume = -5e6f; break;
            default: break;
        }
    }
    return series;
}

struct PaneCase {
    const char* label;
    Frame frame;
    float start, step;
};

const PaneCase kPanes[] = {
    {"price pane", Frame::of(Viewport{4, 48, 590, 232}, WorldWindow{0, 80, 567, 120, FrameDirection::Upward}), 100,
     0.4f},
    {"logarithmic price pane",
     Frame::of(Viewport{4, 48, 590, 232}, WorldWindow{0, 20, 567, 400, FrameDirection::Upward, true}), 100, 2},
    {"a pane running down", Frame::of(Viewport{4, 48, 300, 120}, WorldWindow{0, 0, 567, 50, FrameDirection::Downward}),
     25, 0.3f},
    {"a viewport reaching off the screen",
     Frame::of(Viewport{-20, 300, 700, 400}, WorldWindow{0, 0, 567, 100, FrameDirection::Upward}), 50, 1},
};

const int kDayCounts[] = {1, 2, 37, 150, 565, 566, 567, 600, 2000, 7500, 40000};

// The series' bars folded by stretches (cut short now and then as the chart cuts them
// where it looks for a key or draws a date label) against the same days given to the batch
// one at a time.
void expectFoldedAsDayByDay(const PaneCase& pane, const std::vector<PriceRecord>& series, std::mt19937& random) {
    std::uniform_int_distribution<int> breakEvery(1, 700);
    const int days = static_cast<int>(series.size()) - 1;
    ChartScale scale;
    scale.dayCount = days;
    scale.setBarSpacing();
    const FrameAxes axes(pane.frame);

    Screen daily;
    StraightLineBatch dayByDay(pane.frame);
    DayColumns barColumns(axes, scale, 0.0f, days), openColumns(axes, scale, -1.0f, days),
        closeColumns(axes, scale, 1.0f, days);
    for (int i = 1; i <= days; ++i) {
        const PriceRecord& day = series[static_cast<std::size_t>(i)];
        const int column = barColumns.at(i);
        dayByDay.verticalPixels(column, axes.row(day.high), axes.row(day.low));
        dayByDay.horizontalPixels(openColumns.at(i), column, axes.row(day.open));
        dayByDay.horizontalPixels(column, closeColumns.at(i), axes.row(day.close));
    }
    dayByDay.paint(daily.machine, 14);

    Screen folded;
    StraightLineBatch gathered(pane.frame);
    PriceBarFold fold(gathered, axes);
    DayColumns bars(axes, scale, 0.0f, days), opens(axes, scale, -1.0f, days), closes(axes, scale, 1.0f, days);
    for (int i = 1; i <= days;) {
        const int column = bars.at(i), openColumn = opens.at(i), closeColumn = closes.at(i);
        const int last = std::min({bars.runEnd(), opens.runEnd(), closes.runEnd(), i + breakEvery(random)});
        fold.add(std::span(&series[static_cast<std::size_t>(i)], static_cast<std::size_t>(last - i + 1)), column,
                 openColumn, closeColumn);
        i = last + 1;
    }
    fold.finish();
    gathered.paint(folded.machine, 14);
    expectSamePictures(folded.machine, daily.machine, pane.label, days);
}

TEST(PriceBarFold, GathersTheBarsOneDayAtATimeWouldDraw) {
    std::mt19937 random(20270103);
    for (const PaneCase& pane : kPanes) {
        for (const int days : kDayCounts)
            expectFoldedAsDayByDay(pane, walk(days, pane.start, pane.step, random), random);
    }
}

// Bars of one row or two, a few rows apart: a day's bar that leaves a row free between it
// and the run on its column starts a run of its own, one that touches the run or is next
// to it grows it.
TEST(PriceBarFold, BarsARowApartStartARunOfTheirOwn) {
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> rowMove(-3, 3);
    std::uniform_int_distribution<int> rowsHigh(0, 1);
    const PaneCase& pane = kPanes[0];
    const float rowHeight = 40.0f / 184.0f;  // the pane's prices over its rows
    for (const int days : {600, 7500, 40000}) {
        std::vector<PriceRecord> series(static_cast<std::size_t>(days) + 1);
        int row = 90;
        for (int i = 1; i <= days; ++i) {
            row = std::clamp(row + rowMove(random), 0, 184);
            PriceRecord& day = series[static_cast<std::size_t>(i)];
            day.low = 80 + rowHeight * static_cast<float>(row);
            day.high = day.low + rowHeight * static_cast<float>(rowsHigh(random));
            day.open = day.low;
            day.close = day.high;
        }
        expectFoldedAsDayByDay(pane, series, random);
    }
}

ChartScale scaleOf(int days) {
    ChartScale scale;
    scale.dayCount = days;
    scale.setBarSpacing();
    return scale;
}

// Parts are cut where a column of bars begins, near equal shares of the days; a tick's
// column still has days on both sides of a cut.
TEST(PriceBarFold, PartsStartWhereAColumnOfBarsStarts) {
    const FrameAxes axes(kPanes[0].frame);
    for (const int days : {1, 2, 37, 600, 7500, 40000, 262144}) {
        const ChartScale scale = scaleOf(days);
        const auto columnOf = [&](int day, float offset) { return axes.column(scale.barX(day) + offset); };
        for (const int firstDay : {1, 2}) {
            for (std::size_t parts = 1; parts <= 7; ++parts) {
                const std::vector<int> starts = columnPartStarts(axes, scale, firstDay, days, parts);
                ASSERT_EQ(starts.size(), parts + 1);
                EXPECT_EQ(starts.front(), firstDay);
                EXPECT_EQ(starts.back(), std::max(days + 1, firstDay));
                for (std::size_t part = 1; part < parts; ++part) {
                    const int start = starts[part];
                    ASSERT_LE(starts[part - 1], start) << days << " days, part " << part;
                    ASSERT_LE(start, days + 1);
                    const int share =
                        firstDay + (days - firstDay + 1) * static_cast<int>(part) / static_cast<int>(parts);
                    ASSERT_GE(start, share);
                    if (start <= days && start > firstDay) {
                        ASSERT_NE(columnOf(start - 1, 0.0f), columnOf(start, 0.0f)) << days << " days, part " << part;
                        // No earlier day past the share starts a column.
                        for (int day = std::max(share, firstDay + 1); day < start; ++day)
                            ASSERT_EQ(columnOf(day - 1, 0.0f), columnOf(day, 0.0f)) << days << " days, day " << day;
                    }
                }
                if (days == 40000 && parts == 4) {
                    // The days of an open tick's column on both sides of a cut: the case the
                    // joined horizontal pixels are for.
                    bool tickColumnSplit = false;
                    for (std::size_t part = 1; part < parts; ++part)
                        tickColumnSplit |= columnOf(starts[part] - 1, -1.0f) == columnOf(starts[part], -1.0f) ||
                                           columnOf(starts[part] - 1, 1.0f) == columnOf(starts[part], 1.0f);
                    EXPECT_TRUE(tickColumnSplit);
                }
            }
        }
    }
}

// The bars gathered in parts, each part on a thread into a batch of its own, against the
// same days gathered in one: the same pixels and the same lines drawn in the same order. A
// flat series and a staircase make every row's ticks one line across the part edges.
TEST(PriceBarFold, BarsGatheredInPartsAreTheBarsGatheredInOne) {
    std::mt19937 random(20270105);
    for (const PaneCase& pane : kPanes) {
        for (const int days : {2, 37, 600, 2000, 7500, 40000}) {
            std::vector<std::vector<PriceRecord>> serieses{walk(days, pane.start, pane.step, random)};
            std::vector<PriceRecord> flat(static_cast<std::size_t>(days) + 1), stairs = flat;
            for (int i = 1; i <= days; ++i) {
                PriceRecord& day = flat[static_cast<std::size_t>(i)];
                day.open = day.low = pane.start;
                day.high = day.close = pane.start + pane.step;
                PriceRecord& step = stairs[static_cast<std::size_t>(i)];
                step.open = step.high = step.low = step.close =
                    pane.start + pane.step * static_cast<float>(i * 8 / std::max(days, 8));
            }
            serieses.push_back(flat);
            serieses.push_back(stairs);
            const ChartScale scale = scaleOf(days);
            const FrameAxes axes(pane.frame);
            for (const std::vector<PriceRecord>& series : serieses) {
                Screen inOne;
                StraightLineBatch whole(pane.frame);
                foldPriceBars(series, axes, scale, 1, days, whole);
                whole.paint(inOne.machine, 14);
                for (const std::size_t parts : {2, 3, 4, 7}) {
                    Screen inParts;
                    StraightLineBatch joined(pane.frame);
                    gatherInColumnParts(joined, axes, scale, 1, days, parts,
                                        [&](int first, int last, StraightLineBatch& into) {
                                            foldPriceBars(series, axes, scale, first, last, into);
                                        });
                    joined.paint(inParts.machine, 14);
                    expectSamePictures(inParts.machine, inOne.machine, pane.label, days);
                }
            }
        }
    }
}

// A volume pane's column is one run from the base row to its days' farthest row.
TEST(PriceBarFold, AColumnsRowExtentDrawsItsVolumeBarsAsOneDayAtATime) {
    std::mt19937 random(20270104);
    for (const PaneCase& pane : kPanes) {
        for (const int days : kDayCounts) {
            const std::vector<PriceRecord> series = walk(days, pane.start, pane.step, random);
            ChartScale scale;
            scale.dayCount = days;
            scale.setBarSpacing();
            const Frame frame =
                Frame::of(pane.frame.viewport, WorldWindow{0, 0, 567, pane.start * 1500, FrameDirection::Upward});
            const FrameAxes axes(frame);
            const int baseRow = axes.row(0);
            for (float PriceRecord::*value : {&PriceRecord::volume, &PriceRecord::openInterest}) {
                Screen daily;
                StraightLineBatch dayByDay(frame);
                DayColumns columns(axes, scale, 0.0f, days);
                for (int i = 1; i <= days; ++i)
                    dayByDay.verticalPixels(columns.at(i), baseRow,
                                            axes.row(series[static_cast<std::size_t>(i)].*value));
                dayByDay.paint(daily.machine, 14);

                Screen folded;
                StraightLineBatch gathered(frame);
                DayColumns runs(axes, scale, 0.0f, days);
                for (int i = 1; i <= days;) {
                    const int column = runs.at(i), last = runs.runEnd();
                    const FrameAxes::RowExtent rows = axes.rowExtent(
                        std::span(&series[static_cast<std::size_t>(i)], static_cast<std::size_t>(last - i + 1)), value);
                    gathered.verticalPixels(column, std::min(baseRow, rows.top), std::max(baseRow, rows.bottom));
                    i = last + 1;
                }
                gathered.paint(folded.machine, 14);
                expectSamePictures(folded.machine, daily.machine, pane.label, days);
            }
        }
    }
}

}  // namespace
}  // namespace vsl::chart
