// A small text file that a chart reads whole from beside the price files (kept lines, study
// sets): whether it is there, its text, or why it cannot be taken.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vsl::chart {

struct SmallTextFile {
    bool found = false;               // a file of that name exists
    std::optional<std::string> text;  // its bytes, when found and readable
    std::string problem;              // why not, when found and unreadable
};

// A missing file is not found and not a problem; anything but a regular file of at most
// `largest` bytes that reads whole is found with its problem.
SmallTextFile readSmallTextFile(const std::filesystem::path& hostFile, std::uintmax_t largest);

// The words of one line of such a file, separated by blanks and tabs.
std::vector<std::string_view> wordsOf(std::string_view line);

// A line of such a file that holds something: its number (the first line is 1), its text
// without the line end (LF or CR LF), and its words.
struct TextLine {
    int number = 0;
    std::string_view text;
    std::vector<std::string_view> words;
};

enum class TextLinesEnd { AllTaken, Stopped, NotText };

// Hands `take` each line of `text` in turn that holds something (blank lines and lines whose
// first word starts with '#' are passed over) until it returns false (Stopped) or the text
// ends (AllTaken); a line holding a NUL byte ends the walk there (NotText).
template <typename Take>
TextLinesEnd forEachTextLine(std::string_view text, Take&& take) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) return TextLinesEnd::NotText;
        std::vector<std::string_view> words = wordsOf(line);
        if (words.empty() || words[0].front() == '#') continue;
        if (!take(TextLine{number, line, std::move(words)})) return TextLinesEnd::Stopped;
    }
    return TextLinesEnd::AllTaken;
}

}  // namespace vsl::chart
