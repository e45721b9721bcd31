// The data entry program's state: the program-wide values every screen reads and
// writes. One object for the whole run; a test makes a fresh one.
#pragma once

#include <string>

#include "entry/grid_state.h"
#include "entry/screen_text.h"
#include "shared/host_path.h"
#include "shared/services/keys.h"
#include "shared/settings.h"

namespace vsl::entry {

struct LodemarState {
    std::string configDir;               // empty or ending in "\"
    ColorSet colours = kDefaultColours;  // items 1-10 from the colour file
    Settings settings;                   // as read; dataPath and extension used here
    std::string todayText;               // "mm/dd/yy", shown as "Date: "
    std::string ticker;                  // being typed, 0-8 characters
    Key lastKey;                         // the last key the main screen read
    std::string killName;                // the name last typed into the kill box
    std::string csvName;                 // the CSV file name last typed to import
    std::string csvTicker;               // the ticker last imported or exported
    std::string panelMessage;            // shown once on the next main screen's message panel
    GridState grid;

    int colour(std::size_t item) const { return colours[item]; }
    TextColours normal() const { return {colour(ColourItem::mainMenuText), colour(ColourItem::menuBackground)}; }
    TextColours highlight() const { return {colour(ColourItem::barText), colour(ColourItem::highlitedBars)}; }
    TextColours help() const { return {colour(ColourItem::helpScreenText), colour(ColourItem::helpBackground)}; }
    PathContext pathContext(const Machine& machine) const { return machinePathContext(machine, configDir); }
};

}  // namespace vsl::entry
