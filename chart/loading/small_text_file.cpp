#include "chart/loading/small_text_file.h"

#include <system_error>

#include "shared/file_bytes.h"

namespace vsl::chart {

SmallTextFile readSmallTextFile(const std::filesystem::path& hostFile, std::uintmax_t largest) {
    SmallTextFile file;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(hostFile, error);
    if (!std::filesystem::exists(status)) return file;
    file.found = true;
    if (!std::filesystem::is_regular_file(status)) {
        file.problem = "not a file";
        return file;
    }
    const std::uintmax_t size = std::filesystem::file_size(hostFile, error);
    if (error || size > largest) {
        file.problem = error ? "cannot be read" : "too large";
        return file;
    }
    file.text = readFileBytes(hostFile, static_cast<std::size_t>(size));
    if (!file.text) file.problem = "cannot be read";
    return file;
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace vsl::chart
