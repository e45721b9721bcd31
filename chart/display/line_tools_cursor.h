// The crosshair of the line tools: an 11 x 10 image drawn and removed by exclusive-or, so
// that drawing it twice leaves the chart as it was, and the moves that steer it.
#pragma once

#include <optional>

#include "chart/core/line_tools_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Where the crosshair's lower-left corner may go, and where it starts at every entry.
inline constexpr int kCursorLeftmost = 0;
inline constexpr int kCursorRightmost = 620;
inline constexpr int kCursorLowest = 9;
inline constexpr int kCursorHighest = 293;
inline constexpr LinePoint kCursorStart{300, 200};
inline constexpr int kCursorStartStep = 10;
// The diagonal keys move this many steps sideways for one step up or down.
inline constexpr int kDiagonalFactor = 2;

struct LineCursor {
    LinePoint corner = kCursorStart;  // lower-left corner of the crosshair image
    int step = kCursorStartStep;
    PixelBlock image;  // the arms in the cursor's colour, 0 elsewhere

    // The point the cursor designates: the open centre of the cross.
    LinePoint hotSpot() const { return {corner.x + 5, corner.y + 5}; }
    // The hot spot's screen pixel: column 1 + x, row 348 - y of the line-tool frame.
    PixelPoint hotSpotOnScreen() const { return {corner.x + 6, 343 - corner.y}; }
};

// Arms at height 5 over x 0-3 and 6-10 and at x 5 over heights 1-4 and 6-9 (row 0 of the
// block is height 9); the centre stays open so a dot under it shows.
PixelBlock crosshairImage(int colour);

// The keys that steer the cursor: the arrows one step, Home/End/PgUp/PgDn one step up or
// down and two sideways, "+" to the other end of the chart. Anything else: nothing.
enum class CursorKey { Up, Down, Left, Right, Home, End, PgUp, PgDn, Jump };
std::optional<CursorKey> cursorKeyOf(const Key& key);

// Where a key takes the corner, held to x 0-620 and y 9-293.
LinePoint movedCorner(LinePoint corner, CursorKey key, int step);

// Exclusive-or of the image at the cursor's place, in the line-tool frame (which stays
// selected): the first call draws the cursor, the second removes it.
void toggleCursor(Machine& machine, const LineCursor& cursor);

// Removes the cursor, moves its corner by the key and draws it there.
void moveCursor(Machine& machine, LineCursor& cursor, CursorKey key);

}  // namespace vsl::chart
