/*
 * Turns a window placement into one line of five numbers and back. Loading passes the file's text
 * to parseWindowPlacement, which accepts all five values or none; saving writes
 * windowPlacementText through an atomic replace. The two text functions must agree on the order of
 * the fields.
 */
#include "frontends/sdl/window_placement.h"

#include <charconv>
#include <vector>

#include "shared/atomic_file.h"
#include "shared/file_text.h"

namespace vsl {
namespace {

// Larger than any screen made; smaller than the smallest window the frontend allows.
constexpr int kLargestSide = 32768;
constexpr int kSmallestSide = 16;
constexpr std::size_t kLargestFile = 256;

// The words are views into text, so they are valid only as long as its characters are.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
        std::size_t end = at;
        while (end < text.size() && !(text[end] == ' ' || text[end] == '\t' || text[end] == '\r' || text[end] == '\n'))
            ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// from_chars skips no spaces and takes no plus sign; the end check turns away a word such as 12px,
// and a number too large for int fails too.
std::optional<int> wholeNumber(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowPlacement> parseWindowPlacement(std::string_view text) {
    const std::vector<std::string_view> words = wordsOf(text);
    if (words.size() != 5) return std::nullopt;
    int values[5] = {};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::optional<int> value = wholeNumber(words[i]);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    const WindowPlacement placement{values[0], values[1], values[2], values[3], values[4] == 1};
    // The comparison above reads 2 as false, so a flag other than 0 or 1 has to be turned away
    // here.
    if (values[4] != 0 && values[4] != 1) return std::nullopt;
    // Negative positions are allowed, since a screen left of or above the main one has them.
    if (placement.x < -kLargestSide || placement.x > kLargestSide || placement.y < -kLargestSide ||
        placement.y > kLargestSide)
        return std::nullopt;
    if (placement.width < kSmallestSide || placement.width > kLargestSide || placement.height < kSmallestSide ||
        placement.height > kLargestSide)
        return std::nullopt;
    return placement;
}

std::string windowPlacementText(const WindowPlacement& placement) {
    return std::to_string(placement.x) + " " + std::to_string(placement.y) + " " + std::to_string(placement.width) +
           " " + std::to_string(placement.height) + " " + (placement.fullScreen ? "1" : "0") + "\n";
}

std::optional<WindowPlacement> loadWindowPlacement(const std::filesystem::path& file) {
    const FileText read = readFileText(file, kLargestFile);
    if (read.status != FileText::Status::Read) return std::nullopt;
    return parseWindowPlacement(read.text);
}

bool saveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
    // Dropped: the caller learns only whether the write succeeded.
    std::string error;
    return replaceFileAtomically(file, windowPlacementText(placement), &error);
}

}  // namespace vsl
