/*
 * Builds the padded, cut, ruled and wrapped strings the screens print, and adds a print that sets
 * its colours first. The string functions touch no machine and return new strings.
 */
#include "entry/screen_text.h"

#include <algorithm>

namespace vsl::entry {

void printWithinRowAt(Machine& machine, int row, int column, std::string_view text, TextColours colours) {
    machine.setColour(colours.foreground, colours.background);
    printWithinRowAt(machine, row, column, text);
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string fitted(std::string_view text, std::size_t width) { return padded(text.substr(0, width), width); }

std::string ruleLine(char left, char fill, std::size_t count, char right) {
    std::string out(1, left);
    out.append(count, fill);
    out += right;
    return out;
}

std::vector<std::string> wrappedLines(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        // Only blanks were left, so there is no further word.
        if (end == at) break;
        std::string word(text.substr(at, std::min(end - at, width)));
        at = end;
        // The 1 is the blank between two words: at width 10, "stock" and "split" would need 5 + 1
        // + 5 = 11 and so go on separate lines.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace vsl::entry
