// Numbers for people to read on the screens this project added (the crosshair's readout,
// the added panes and listings), where the programs' own number text does not rule: a
// large value with K, M or B as the volume pane's labels are ("10.6M"), never more than
// seven significant digits (single precision holds no more), and never wider than its
// field. The programs' own readouts and listings keep their number text.
#pragma once

#include <string>

namespace vsl {

// `value` in at most `width` characters (4 or more): plain up to 999,999 (as many
// decimals as fit, trailing zeros dropped), beyond that, or when the plain form would not
// fit, in thousands, millions or billions with the suffix K, M or B. A value too large
// for the field even in billions, or not a number, is "*" repeated to the width.
std::string readableNumber(double value, int width);

}  // namespace vsl
