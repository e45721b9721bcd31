// The colour selection (entry "C" of the go-elsewhere menu): the twelve colours of the
// colour file stepped through the 16 palette colours beside a sample of each, written
// back on Esc, after which the chart program starts over so every screen takes them.
#pragma once

#include <array>

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The labels in colour-file order, which is also the menu order.
inline constexpr std::array<const char*, 12> kColourLabels{
    "Main Menu Text",   "Menu Background",    "Highlited Bars",    "Bar Text",
    "Main Chart Color", "Chart Border Color", "First Tech Color",  "Second Tech Color",
    "Help Screen Text", "Help Background",    "Grid Lines/Prices", "Chart Background",
};

// Runs the menu until Esc, writes the colour file and returns Screen::Startup: the
// restart that reads the new colours, title box included. A colour file that is missing
// or unreadable is replaced by the defaults first (once: the repair never repeats within
// one call), and the menu opens with them.
Screen selectColours(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
