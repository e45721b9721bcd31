/*
 * Cuts pieces of text into lines, numbers them from 1 and passes them to the reader. Each piece
 * must begin where the last call stopped, so bytes not taken have to come again in front of the
 * next ones. Once the reader has refused, lines are only counted, because a later NUL is still
 * reported with its line.
 */
#include "shared/csv_line_feeder.h"

#include <algorithm>
#include <cstring>

#include "shared/csv_limits.h"

namespace vsl {

std::size_t CsvLineFeeder::feedLines(std::string_view text, bool atEnd, bool untilSettled) {
    if (nulLine_ != 0) return text.size();
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
        nulLine_ = lines_ + 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        return text.size();
    }
    if (reader_.refused()) {
        lines_ += std::count(text.begin(), text.end(), '\n');
        return text.size();
    }
    reader_.setQuotesPossible(std::memchr(text.data(), '"', text.size()) != nullptr);
    std::size_t at = 0;
    while (at < text.size()) {
        // Asked before each line, so the stop falls at a line's start.
        if (untilSettled && reader_.settled()) return at;
        const void* newline = std::memchr(text.data() + at, '\n', text.size() - at);
        if (newline == nullptr) break;
        const auto end = static_cast<std::size_t>(static_cast<const char*>(newline) - text.data());
        take(text.substr(at, end - at));
        at = end + 1;
        if (reader_.refused()) {
            lines_ += std::count(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '\n');
            return text.size();
        }
    }
    const std::size_t rest = text.size() - at;
    if (atEnd && rest > 0) {
        take(text.substr(at));
        return text.size();
    }
    // A line that has not ended within the longest length (and its CR) never will.
    if (rest > kLongestCsvLine + 1) {
        reader_.refuseLine("Line too long", lines_ + 1);
        return text.size();
    }
    return at;
}

void CsvLineFeeder::take(std::string_view line) {
    // The CR goes before the length is measured, so a line of exactly the longest length passes
    // with either line end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lines_;
    if (line.size() > kLongestCsvLine) {
        reader_.refuseLine("Line too long", lines_);
        return;
    }
    reader_.takeLine(line, lines_);
}

}  // namespace vsl
