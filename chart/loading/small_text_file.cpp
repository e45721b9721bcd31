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

}  // namespace vsl::chart
