// A small text file that a chart reads whole from beside the price files (kept lines, study
// sets): whether it is there, its text, or why it cannot be taken.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

}  // namespace vsl::chart
