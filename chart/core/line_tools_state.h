// What the line tools remember from one visit to the next: the anchor shared by Draw and
// Modifiable with the pending Draw, the two-point tools' first points, and the menu the
// tools go back to. Everything else lives only while the tools are open.
#pragma once

#include "chart/core/screen.h"

namespace vsl::chart {

// A point of the line-tool frame: x 0 to 637, y 0 to 303 upward, one unit per pixel
// (screen column 1 + x, screen row 348 - y).
struct LinePoint {
    int x = 0;
    int y = 0;
    bool operator==(const LinePoint&) const = default;
};

// A tool that takes a first point and is completed by a second press of its key.
struct PendingPoint {
    LinePoint first;
    bool pending = false;
};

// What a two-point tool did with a key: took its first point (or kept waiting for a second
// one far enough away), or drew its lines.
enum class ToolOutcome { Pending, Drawn };

struct LineToolsState {
    // The menu Esc goes back to; set by every opener.
    Screen returnTarget = Screen::LoopTop;
    // First point of a Draw or Modifiable line, once one has been placed on this chart.
    LinePoint anchor;
    bool anchorSet = false;
    // A Draw has its first point; lasts until the line is finished or Reset.
    bool drawPending = false;
    PendingPoint sector;
    // Bands between the two sector points, 2 to 9.
    int bandCount = 4;
    PendingPoint fib;
};

}  // namespace vsl::chart
