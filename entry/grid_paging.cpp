/*
 * Works out day numbers and cell positions for the week grid from the arguments alone, keeping no
 * state. A page starts at pageAnchor + pageOffset, and paging shifts the offset by 7 within the
 * range that workingRange sets.
 */
#include "entry/grid_paging.h"

#include <algorithm>

#include "shared/calendar.h"

namespace vsl::entry {

WorkingRange workingRange(int firstDay, int lastDay, std::int64_t recordCount) {
    WorkingRange range;
    range.margin = firstDay - lastDay > 3500 ? 600 : 200;
    // A small file with firstDay 1000 and margin 200 starts at 600, on whatever weekday that is.
    range.workStart = recordCount < 500 ? firstDay - 2 * range.margin : weekStart(firstDay - range.margin);
    range.workEnd = weekEndAfter(lastDay + range.margin);
    // Days beyond what a record holds could be shown but never saved.
    range.workStart = std::clamp(range.workStart, kLowestDay, kHighestDay);
    range.workEnd = std::clamp(range.workEnd, kLowestDay, kHighestDay);
    return range;
}

int pageShowing(int day) { return weekStart(day) - (weekday(day) == 0 ? 7 : 0); }

bool isStorableDay(int day) { return day >= kLowestDay && day <= kHighestDay; }

int offsetAfterPageUp(int pageAnchor, int pageOffset, int workStart) {
    // The limit itself is allowed: anchor 1000, offset 0 and workStart 993 give -7, while
    // workStart 994 gives 0.
    return pageAnchor + pageOffset - 7 < workStart ? pageOffset : pageOffset - 7;
}

int offsetAfterPageDown(int pageAnchor, int pageOffset, int workEnd) {
    return pageAnchor + pageOffset + 7 > workEnd ? pageOffset : pageOffset + 7;
}

GridCursor movedCursor(GridCursor cursor, CursorMove move) {
    auto down = [](int row) { return row == kGridRows ? 1 : row + 1; };
    switch (move) {
        case CursorMove::Up: cursor.row = cursor.row == 1 ? kGridRows : cursor.row - 1; break;
        case CursorMove::Down: cursor.row = down(cursor.row); break;
        case CursorMove::Left: cursor.col = cursor.col == 1 ? kGridColumns : cursor.col - 1; break;
        case CursorMove::Right:
            // From row 7 an advancing Right lands in row 1, column 1. In other columns advance
            // stays set, so a later Right from the last column still goes down.
            if (cursor.advance && cursor.col == kGridColumns) {
                cursor.advance = false;
                cursor.row = down(cursor.row);
            }
            cursor.col = cursor.col == kGridColumns ? 1 : cursor.col + 1;
            break;
        case CursorMove::Home: cursor.row = 1; break;
        case CursorMove::End: cursor.row = kGridRows; break;
    }
    return cursor;
}

}  // namespace vsl::entry
