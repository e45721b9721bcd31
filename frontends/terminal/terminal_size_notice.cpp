/*
 * Builds the message a too small terminal gets, as a grid of the terminal's own size. The text is
 * first wrapped into lines by width, then copied into cells from the top left. Lines beyond the
 * last row are dropped, and cells the text does not reach keep what the new grid gave them.
 */
#include "frontends/terminal/terminal_size_notice.h"

#include <algorithm>
#include <vector>

#include "shared/services/display.h"

namespace vsl {
namespace {

constexpr std::uint8_t kNoticeColour = 15;

// Lines of at most `width` characters, broken between words (a longer word is cut).
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    // At least 1, because with a limit of 0 the cutting loop below would erase nothing and never
    // end.
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    for (auto at = text.begin(); at != text.end();) {
        at = std::find_if_not(at, text.end(), space);
        if (at == text.end()) break;
        const auto end = std::find_if(at, text.end(), space);
        std::string word(at, end);
        at = end;
        // The line so far goes out first to keep the order. At width 4, "terminal" yields "term",
        // and "inal" carries on as an ordinary word.
        while (word.size() > limit) {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, limit));
            word.erase(0, limit);
        }
        // The 1 is the joining space: at width 10, "This" and "terminal" need 4 + 1 + 8 = 13, so a
        // new line starts.
        if (!line.empty() && line.size() + 1 + word.size() > limit) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

bool holdsTextScreen(int columns, int rows) { return columns >= kTextColumns && rows >= kTextRows; }

CellGrid terminalSizeNotice(const std::string& programName, int columns, int rows) {
    // A negative size becomes 0, and the loops below then write nothing.
    CellGrid grid(std::max(columns, 0), std::max(rows, 0));
    const std::string text = "This terminal is " + std::to_string(columns) + " x " + std::to_string(rows) + "; " +
                             programName + " needs at least " + std::to_string(kTextColumns) + " x " +
                             std::to_string(kTextRows) + ". Please make it larger.";
    const std::vector<std::string> lines = wrap(text, columns);
    for (int row = 0; row < grid.rows() && row < static_cast<int>(lines.size()); ++row) {
        const std::string& line = lines[static_cast<std::size_t>(row)];
        for (int column = 0; column < grid.columns() && column < static_cast<int>(line.size()); ++column)
            grid.at(row, column) =
                TerminalCell{static_cast<char32_t>(line[static_cast<std::size_t>(column)]), kNoticeColour, 0};
    }
    return grid;
}

}  // namespace vsl
