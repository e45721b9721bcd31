#include "shared/link_outside.h"

#include <system_error>

namespace vsl {

bool linksOutsideItsFolder(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) return false;
    const std::filesystem::path folder =
        std::filesystem::canonical(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path(), error);
    if (error) return true;
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    if (error) return true;
    // Within the folder: the folder's path is a leading run of the target's parts.
    auto part = target.begin();
    for (const std::filesystem::path& folderPart : folder) {
        if (part == target.end() || *part != folderPart) return true;
        ++part;
    }
    return part == target.end();  // the folder itself is no file in it
}

std::string linkOutsideRefusal(const std::string& fileName) {
    return fileName + " is a link to a file outside the data folder: nothing was written.";
}

bool refusedAsLinkOutside(const std::filesystem::path& file, std::string* error) {
    if (!linksOutsideItsFolder(file)) return false;
    if (error) *error = linkOutsideRefusal(file.filename().string());
    return true;
}

}  // namespace vsl
