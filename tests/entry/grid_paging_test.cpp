// The week grid's arithmetic: working range, paging limits and the moves of the cell.
#include "entry/grid_paging.h"

#include <gtest/gtest.h>

#include "shared/calendar.h"

namespace vsl::testing {
namespace {

using entry::CursorMove;
using entry::GridCursor;

int day(const char* text) { return *textToDay(text); }

// The page start PgUp stops at, pressed until it does, from the page the grid opens on.
int firstPageStart(const entry::WorkingRange& range, int lastDay) {
    const int anchor = weekStart(lastDay);
    int offset = 0;
    for (;;) {
        const int next = entry::offsetAfterPageUp(anchor, offset, range.workStart);
        if (next == offset) return anchor + offset;
        offset = next;
    }
}

int lastPageStart(const entry::WorkingRange& range, int lastDay) {
    const int anchor = weekStart(lastDay);
    int offset = 0;
    for (;;) {
        const int next = entry::offsetAfterPageDown(anchor, offset, range.workEnd);
        if (next == offset) return anchor + offset;
        offset = next;
    }
}

TEST(GridPaging, WorkingRangeAroundTheFilesDays) {
    const int first = day("01/02/89");  // a Monday
    const int last = day("06/29/90");   // a Friday
    const struct {
        const char* label;
        std::int64_t records;
        int workStart;
    } cases[] = {
        {"one record", 1, first - 400},
        {"499 records", 499, first - 400},             // 400 days before, not on a Monday
        {"500 records", 500, weekStart(first - 200)},  // the Monday of the week 200 days before
        {"1,260 records", 1260, weekStart(first - 200)},
    };
    for (const auto& c : cases) {
        const entry::WorkingRange range = entry::workingRange(first, last, c.records);
        EXPECT_EQ(range.margin, 200) << c.label;
        EXPECT_EQ(range.workStart, c.workStart) << c.label;
        EXPECT_EQ(range.workEnd, weekEndAfter(last + 200)) << c.label;
        EXPECT_EQ(weekday(range.workEnd), 0) << c.label;
    }
}

TEST(GridPaging, WorkingRangeStaysWithinStorableDays) {
    const entry::WorkingRange low = entry::workingRange(kLowestDay, kLowestDay + 10, 2);
    EXPECT_EQ(low.workStart, kLowestDay);
    const entry::WorkingRange high = entry::workingRange(kHighestDay - 10, kHighestDay, 20000);
    EXPECT_EQ(high.workEnd, kHighestDay);
    EXPECT_TRUE(entry::isStorableDay(kLowestDay));
    EXPECT_TRUE(entry::isStorableDay(kHighestDay));
    EXPECT_FALSE(entry::isStorableDay(kHighestDay + 1));
    EXPECT_FALSE(entry::isStorableDay(kLowestDay - 1));
}

TEST(GridPaging, PageUpStopsAtTheWorkingStart) {
    // 400 records: the first Monday on or after the day 400 days before the first day.
    const int first = day("03/15/89");
    const int last = day("06/28/90");
    const entry::WorkingRange small = entry::workingRange(first, last, 400);
    const int smallStart = firstPageStart(small, last);
    EXPECT_EQ(weekday(smallStart), 1);
    EXPECT_GE(smallStart, first - 400);
    EXPECT_LT(smallStart - 7, first - 400);

    // 600 records: the page that holds the day 200 days before the first day.
    const entry::WorkingRange large = entry::workingRange(first, last, 600);
    const int largeStart = firstPageStart(large, last);
    EXPECT_LE(largeStart, first - 200);
    EXPECT_GE(largeStart + 6, first - 200);

    // PgDn stops at the page that ends on E, a Sunday.
    EXPECT_EQ(lastPageStart(large, last) + 6, large.workEnd);
}

TEST(GridPaging, PagesMoveByWeeksWithinTheRange) {
    const int anchor = day("01/01/90");
    EXPECT_EQ(entry::offsetAfterPageUp(anchor, 0, anchor - 7), -7);  // exactly on S: allowed
    EXPECT_EQ(entry::offsetAfterPageUp(anchor, 0, anchor - 6), 0);
    EXPECT_EQ(entry::offsetAfterPageDown(anchor, 0, anchor + 7), 7);  // exactly on E: allowed
    EXPECT_EQ(entry::offsetAfterPageDown(anchor, 7, anchor + 13), 7);
}

TEST(GridPaging, CellMoves) {
    const struct {
        const char* label;
        GridCursor from;
        CursorMove move;
        GridCursor to;
    } cases[] = {
        {"up wraps to Sunday", {1, 3, false}, CursorMove::Up, {7, 3, false}},
        {"up", {4, 3, false}, CursorMove::Up, {3, 3, false}},
        {"down wraps to Monday", {7, 2, false}, CursorMove::Down, {1, 2, false}},
        {"left wraps to open interest", {2, 1, false}, CursorMove::Left, {2, 6, false}},
        {"right", {2, 5, false}, CursorMove::Right, {2, 6, false}},
        {"right wraps within the row", {2, 6, false}, CursorMove::Right, {2, 1, false}},
        {"after Enter, right from the last column goes down", {2, 6, true}, CursorMove::Right, {3, 1, false}},
        {"after Enter on Sunday, back to Monday of the page", {7, 6, true}, CursorMove::Right, {1, 1, false}},
        {"the Enter mark waits for the last column", {2, 3, true}, CursorMove::Right, {2, 4, true}},
        {"home", {5, 4, true}, CursorMove::Home, {1, 4, true}},
        {"end", {2, 4, false}, CursorMove::End, {7, 4, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(entry::movedCursor(c.from, c.move), c.to) << c.label;
}

}  // namespace
}  // namespace vsl::testing
