/*
 * Prints at a given row and column, prints suggested answers in a colour of their own, and pads
 * strings to a width.
 */
#include "chart/display/line_tools_text.h"

#include "chart/core/vistrel_state.h"

namespace vsl::chart {

void showText(Machine& machine, int row, int column, std::string_view text) {
    machine.locate(row, column);
    machine.print(text);
}

void printSuggestion(Machine& machine, const VistrelState& state, std::string_view text) {
    machine.setForeground(kSuggestionColour);
    machine.print(text);
    machine.setForeground(state.colour(ColourItem::mainMenuText));
}

std::string paddedTo(std::string_view text, std::size_t width) {
    std::string padded(text);
    // Longer text passes uncut, and the test keeps the unsigned subtraction from wrapping round.
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

}  // namespace vsl::chart
