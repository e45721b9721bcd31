// A whole file read into memory in one go, for the readers of text files (CSV prices)
// that take a file or nothing.
#pragma once

#include <filesystem>
#include <string>

namespace vsl {

struct FileText {
    enum class Status {
        Read,
        NotFound,    // no such file
        Unreadable,  // a folder, no permission, an input/output error
    };
    Status status = Status::NotFound;
    std::string text;   // the bytes, when Read
    std::string error;  // why, when Unreadable
};

FileText readFileText(const std::filesystem::path& file);

}  // namespace vsl
