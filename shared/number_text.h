// The one way numbers become text and typed text becomes a number, for every screen,
// printout and file of both programs, plus the rounding rules they share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vsl {

// A leading blank for zero and positive values or "-" for negative ones, then the value
// rounded to 7 significant digits without trailing zeros, trailing point or a zero before
// the point (.5). Magnitudes of 10,000,000 and above, and those below 0.01, are written
// in exponent form: 1.234568E+07, 1.234E-03, 1E+07. Zero (either sign) is " 0".
// Values that are not finite read " NaN", " Inf" or "-Inf".
std::string numberText(float value);

// numberText followed by one blank: a number printed directly on the text screen.
std::string printedNumber(float value);

// The number written at the start of the text: optional leading blanks, a sign, digits,
// a point and digits, an exponent (E or D, optional sign, digits). Text that does not
// start with a number reads 0 ("20H" reads 20, "abc" reads 0). Magnitudes beyond the
// double range are held at the largest double of that sign.
double readNumber(std::string_view text);

// readNumber rounded to single precision, held within the single range so that a typed
// value never becomes an infinity.
float readSingle(std::string_view text);

// True when the whole text (blanks around it allowed) is one number in the form
// readNumber takes, with at least one digit: what a file reader accepts as a number item.
bool isNumberText(std::string_view text);

// The shortest text that std::from_chars reads back to the same single (the same bits:
// "-0" for minus zero): the fewest significant digits that do, written plainly (100.34,
// 22351900, 0.1) or in exponent form (1e-07, 3.4028235e+38), whichever is shorter, the
// plain form on a tie. Only for finite values.
std::string shortestText(float value);

// A count with a comma between groups of three digits: 1,047 and 1,000,000.
std::string countText(std::int64_t count);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);
// INT: the whole number at or below the value (-2.5 -> -3).
double intFloor(double value);
// FIX: the value with its fraction dropped (-2.5 -> -2).
double fixTrunc(double value);

}  // namespace vsl
