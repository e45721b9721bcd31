/*
 * Steps a line colour through 1 to 15 on one prompt row, repainting four sample blocks after each
 * key until the user settles on the colour shown.
 */
#include "chart/display/line_tools_colour.h"

#include <string>

#include "chart/core/messages.h"
#include "chart/display/line_tools_text.h"

namespace vsl::chart {

namespace {

constexpr char kFullBlock = static_cast<char>(219);

}  // namespace

int nextPickerColour(int colour, int delta) {
    colour += delta;
    if (colour > 15) return 1;
    if (colour < 1) return 15;
    return colour;
}

int pickLineColour(Machine& machine, int colour) {
    showText(machine, 2, 1, "Select new color with + or - key:  ");
    for (;;) {
        // Set on every pass before the blocks are written, so they show the colour Enter or Esc
        // would return.
        machine.setForeground(colour);
        showText(machine, 2, 36, std::string(4, kFullBlock));
        const Key key = waitForKey(machine);
        if (key.is(kEnter) || key.is(kEsc)) return colour;
        if (key.is('+')) colour = nextPickerColour(colour, 1);
        else if (key.is('-')) colour = nextPickerColour(colour, -1);
    }
}

}  // namespace vsl::chart
