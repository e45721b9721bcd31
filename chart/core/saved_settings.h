// The settings file as the chart program keeps it, and the setup screen's function keys,
// which the load and the autoprint disarm and arm again as they pass the setup screen.
#pragma once

#include <string>
#include <vector>

#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The chart program's own items after the nine: the tenth is 1 when studies use the
// file's whole history, the eleventh 1 for the logarithmic price scale. Anything else
// (missing, 0, text) is the default; items after the eleventh are kept as they are.
struct LaterChoices {
    bool studiesUseHistory = false;
    bool logPriceScale = false;
};
LaterChoices laterChoicesOf(const std::vector<std::string>& items);
// The items with the choices written in; the chart program's items that are defaults are
// left off the end, so a file of defaults stays nine items long.
std::vector<std::string> withLaterChoices(std::vector<std::string> items, LaterChoices choices);

// Writes the settings file from the program state (an end of "0" is saved, and kept, as
// empty). When it cannot be written, state.setupNotSaved says why, and so does the title
// box and row 2 under the next chart's menu. A --chart run writes nothing.
void saveSettings(Machine& machine, VistrelState& state);

// The setup screen's function keys F1, F2, F3, F4, F5, F6 and F10.
void setSetupKeysArmed(Machine& machine, bool armed);

}  // namespace vsl::chart
