// The key reader and the pause every screen of the data entry program uses.
#pragma once

#include "shared/services/machine.h"

namespace vsl::entry {

// Waits for the next key and gives it upper-cased: one character, or an extended key
// (a function key armed at that moment comes with functionKeyEvent set).
Key readKey(Machine& machine);

// Waits until the seconds clock has moved on by at least `seconds`; keys typed meanwhile
// stay in the keyboard buffer.
void pauseSeconds(Machine& machine, double seconds);

}  // namespace vsl::entry
