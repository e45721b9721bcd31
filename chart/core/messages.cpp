/*
 * Draws a framed message on the text screen and gives the chart screens their ways of waiting, all
 * through the machine passed in. The box is sized from its longest line and painted whole, frame
 * and blank inside, before the text goes over it; nothing under it is saved here.
 */
#include "chart/core/messages.h"

#include <algorithm>

#include "shared/number_text.h"

namespace vsl::chart {

namespace {
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kVertical = static_cast<char>(186);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);
}  // namespace

void showTextBox(Machine& machine, std::span<const std::string_view> lines, BoxLines alignment) {
    const bool centred = alignment == BoxLines::EachCentred;
    // The box must stay on the screen: at most 20 lines of at most 71 characters.
    const int n = std::min(static_cast<int>(lines.size()), 20);
    int longest = 0;
    for (int j = 0; j < n; ++j)
        longest = std::max(longest, static_cast<int>(lines[static_cast<std::size_t>(j)].size()));
    longest = std::min(longest, 71);
    const int width = longest + 6;
    // Three lines give top 9 and bottom 15, with text on rows 11 to 13; twenty lines give rows 1
    // to 24, the most that fit.
    const int top = static_cast<int>(intFloor((24.0 - (n + 2)) / 2));
    const int bottom = n + top + 3;
    // A longest line of 20 gives left 26 and right 54, so its text starts at column 30, three
    // blanks inside the frame.
    const int left = static_cast<int>(intFloor((79.0 - longest - 6) / 2));
    const int right = 80 - left;

    machine.locate(top, left);
    machine.print(std::string(1, kTopLeft) + std::string(width, kHorizontal) + kTopRight);
    const std::string inside = std::string(1, kVertical) + std::string(width, ' ') + kVertical;
    for (int row = top + 1; row <= bottom - 1; ++row) {
        machine.locate(row, left);
        machine.print(inside);
    }
    machine.locate(bottom, left);
    machine.printLine(std::string(1, kBottomLeft) + std::string(width, kHorizontal) + kBottomRight);

    for (int j = 0; j < n; ++j) {
        const std::string_view text = lines[static_cast<std::size_t>(j)].substr(0, 71);
        // A block measures every line by the longest, so all start in the same column; centred
        // lines each use their own length.
        const int length = centred ? static_cast<int>(text.size()) : longest;
        const int column = left + static_cast<int>(intFloor((right - left - length) / 2.0));
        machine.locate(top + 2 + j, column);
        machine.print(text);
    }
}

Key waitForKey(Machine& machine) { return machine.waitKey().upper(); }

void waitKeyOrTimeout(Machine& machine, double seconds) { (void)machine.waitKeyFor(seconds); }

void pauseThreeSeconds(Machine& machine) { machine.pause(3); }

}  // namespace vsl::chart
