// The main screen: its frame and panels, the ticker entry with its function keys, the
// help page, the directory listing, and the return from every other screen.
#pragma once

#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/services/machine.h"

namespace vsl::entry {

// The help page, drawn once on display page 1 while page 0 stays in view.
void drawHelpPage(Machine& machine, const LodemarState& state);

// Draws the whole main screen with an empty ticker and arms F1, F2, F3, F7, F8 and F9.
Screen drawMainScreen(Machine& machine, LodemarState& state);
// Reads the ticker key by key until Enter, Esc or a function key.
Screen tickerEntry(Machine& machine, LodemarState& state);
// F1: the help page until a key is pressed.
Screen helpScreen(Machine& machine, LodemarState& state);
// F3: the data files, page by page, on display page 2.
Screen directoryScreen(Machine& machine, LodemarState& state);
// Forgets the grid, tidies the screen and draws the main screen again.
Screen returnToMainScreen(Machine& machine, LodemarState& state);

// F1, F2, F3, F7, F8 and F9: the keys that work while the main screen waits.
void setMainKeysArmed(Machine& machine, bool armed);

}  // namespace vsl::entry
