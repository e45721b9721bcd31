// The "Data" command: a vertical cursor on one day of the chart and that day's values on
// the two text rows above it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// A readout number in a short form: an exponent-form text keeps a mantissa of at most 5
// characters (" 1.234568E+07" reads " 1.23E+07", " 1.234E-03" reads " 1.23E-03"), and
// any text is cut to 13 characters.
std::string shortenedReadout(std::string_view numberText);

// The open interest readout: cut to 7 characters when longer, else padded to 8.
std::string openInterestReadout(std::string_view numberText);

enum class CursorMove { Back, Forward, BackNine, ForwardNine };

// The day the cursor moves to from day `day` of `dayCount`, wrapping at both ends: one
// day either way, nine back from day 10 on (else to the last day), nine forward while
// the day is below dayCount - 10 (else to day 1).
int movedCursorDay(int day, int dayCount, CursorMove move);

// What "Tech =" reads out: 0 the last study drawn, 1 to 3 the study shown in that study
// pane. Down steps to the next study pane that shows one (after the last, back to 0), Up
// the other way.
int steppedTechSource(const VistrelState& state, int source, bool down);
// The label before the value: "Tech = " for the last study drawn, else the pane's study
// in the same width ("RSI  = ").
std::string techLabel(const VistrelState& state, int source);

// The day whose bar is nearest screen column `x`, or nothing when `x` is outside the price
// pane (a click there is on no bar).
std::optional<int> dayAtPixel(const VistrelState& state, int x);

// The whole command: starts on the last day (or on `startDay`, 1 to the day count),
// steps with Left/Right and "4"/"6" and to a bar clicked in the price pane, Up and Down
// step "Tech =" through the study panes, Esc leaves with the cursor removed and row 2
// cleared.
void showDataCursor(Machine& machine, VistrelState& state, int startDay = 0);

}  // namespace vsl::chart
