// The graphics screen's drawings (Display::drawings) drawn again on a grid of dots
// coarser or finer than the 640 x 350 frame, as a terminal's braille cells show them:
// a line stays a line of dots at any size, where sampling the frame would merge it
// with its neighbours or lose it.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/terminal/terminal_cells.h"
#include "shared/services/drawing_record.h"

namespace vsl {

// Colour indices (0 = unlit) of width x height dots, row by row.
struct DotPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> dots;

    DotPicture(int w, int h) : width(w), height(h), dots(static_cast<std::size_t>(w * h), 0) {}
    std::uint8_t at(int x, int y) const { return dots[static_cast<std::size_t>(y * width + x)]; }
};

// The dot along one side that screen pixel `pixel` of `length` falls in, of `dots`.
int dotOf(int pixel, int length, int dots);

// The drawings in order on a width x height grid. Unrecorded rectangles are left as they
// are (the caller shows the frame there). A short horizontal run that falls in the dot
// column of a line drawn before it moves one dot to its own side of that line, so an open
// or close tick stays beside its bar whenever the bar has a dot column of its own.
DotPicture rasteriseDrawings(const std::vector<DrawingRecord>& drawings, int width, int height);

// The braille character for the 2 x 4 dots whose top-left dot is (x, y): lit dots in the
// colour most of them have (the lowest index of a tie), through `palette`, on palette
// entry 0; a cell with no lit dot is a blank.
TerminalCell brailleCell(const DotPicture& picture, int x, int y, const std::uint8_t (&palette)[16]);

}  // namespace vsl
