// The arithmetic of the week grid: the working range around a file's days, the limits
// of paging, and how the highlighted cell moves. No screen and no file here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vsl::entry {

inline constexpr int kGridRows = 7;            // Monday .. Sunday
inline constexpr int kGridColumns = 6;         // open, high, low, close, volume, open interest
inline constexpr int kStorePadding = 8;        // store slots beyond each end of the working range
inline constexpr std::size_t kCellWidth = 10;  // characters of a value's cell

struct WorkingRange {
    int margin = 200;
    int workStart = 0;  // S: the first day a page may start on or after
    int workEnd = 0;    // E: the last day a page may start on or before
};

// 200 days beside the file's days (600 when the first day lies more than 3500 days after
// the last). S is the Monday of the week holding firstDay - margin, but firstDay - 2 x
// margin for a file of fewer than 500 records; E is the first Sunday after lastDay +
// margin. Both stay within the days a price record can hold.
WorkingRange workingRange(int firstDay, int lastDay, std::int64_t recordCount);

// The Monday of the page (Monday to Sunday) that shows `day`. Unlike weekStart, a Sunday
// gives the Monday six days before it: the page that ends with that Sunday.
int pageShowing(int day);

// A day a price record can hold (signed 16 bits).
bool isStorableDay(int day);

// The page offset after PgUp or PgDn: one week on, unless the page would then start
// before S or after E, when it stays.
int offsetAfterPageUp(int pageAnchor, int pageOffset, int workStart);
int offsetAfterPageDown(int pageAnchor, int pageOffset, int workEnd);

struct GridCursor {
    int row = 1;
    int col = 1;
    bool advance = false;  // an Enter happened: Right from the last column goes down a row
    bool operator==(const GridCursor&) const = default;
};

enum class CursorMove { Up, Down, Left, Right, Home, End };

// Up and Down wrap within the page; Left and Right wrap within the row; Right from the
// last column with `advance` set clears it and goes to the next row (wrapping too).
GridCursor movedCursor(GridCursor cursor, CursorMove move);

// Screen position of a cell: row + 9, column 11 x col + 2.
inline int cellScreenRow(int row) { return row + 9; }
inline int cellScreenColumn(int col) { return 11 * col + 2; }

}  // namespace vsl::entry
