// "Change": the price range of the price pane typed by hand.
#pragma once

#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// Asks for a low and then a high price on row 1 and stores them as chartBottom and
// chartTop. A value of 0 (or text that is no number) is asked again, and so is a high
// equal to the low; Esc at the low ends the command, Esc at the high goes back to the low
// (the new low stays). Bounds the wrong way round are swapped, equal ones widened.
void enterExtremePrices(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
