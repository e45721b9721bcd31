// Text placed at a row and column, in given colours. Every text of this program has its
// place, so nothing here ever wraps or scrolls: a text stops at column 80.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/services/machine.h"
#include "shared/services/text_rows.h"

namespace vsl::entry {

struct TextColours {
    int foreground = 15;
    int background = 1;
};

// Code page 437 line drawing characters of the frames and boxes.
namespace box {
inline constexpr char kTopLeft = static_cast<char>(201);  // double
inline constexpr char kTopRight = static_cast<char>(187);
inline constexpr char kBottomLeft = static_cast<char>(200);
inline constexpr char kBottomRight = static_cast<char>(188);
inline constexpr char kHorizontal = static_cast<char>(205);
inline constexpr char kVertical = static_cast<char>(186);
inline constexpr char kLeftTee = static_cast<char>(204);  // double rule across
inline constexpr char kRightTee = static_cast<char>(185);
inline constexpr char kLeftJoin = static_cast<char>(199);  // single rule across
inline constexpr char kRightJoin = static_cast<char>(182);
inline constexpr char kThinHorizontal = static_cast<char>(196);
inline constexpr char kThinVertical = static_cast<char>(179);
inline constexpr char kDownJoin = static_cast<char>(194);  // single divider from a rule
inline constexpr char kUpJoin = static_cast<char>(207);    // single divider on a double rule
}  // namespace box

// Text at (row, column) in the current colours, stopping at column 80.
using vsl::printWithinRowAt;
// The same in the given colours (which stay set afterwards).
void printWithinRowAt(Machine& machine, int row, int column, std::string_view text, TextColours colours);

// The text followed by blanks up to `width`; a longer text is kept whole.
std::string padded(std::string_view text, std::size_t width);
// The text cut or padded to exactly `width` characters.
std::string fitted(std::string_view text, std::size_t width);
// `left`, `count` times `fill`, `right`.
std::string ruleLine(char left, char fill, std::size_t count, char right);
// Words of the text in lines of at most `width` characters (a longer word is cut).
std::vector<std::string> wrappedLines(std::string_view text, std::size_t width);

}  // namespace vsl::entry
